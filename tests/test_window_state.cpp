/*
 * Checks how a window's place and size, and the check states of its components, are saved to and
 * restored from an INI file named after the executable. Each fixture names a fake executable
 * inside a fixture folder, so the save and load routines read and write Search.INI there. Geometry
 * is stored under the Search section, keyed by the form's object name, as left:top:width:height.
 * Restores are checked against a fixed 800x560 work area. Check states go under their own section,
 * one key per component name, with 1 or 0 as the value.
 */
#include "utils/tovu_ini.h"

#include "platform/base/Exceptions.h"
#include "platform/widgets/FormBounds.h"
#include "platform/widgets/Screen.h"

#include "tests/support/WindowFixture.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A plain value compared field by field, so that EXPECT_EQ can report a mismatch through the
// operator<< below.
struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    // Prints in the stored left:top:width:height form, so a failing case reads like the INI value.
    return out << g.left << ':' << g.top << ':' << g.width << ':' << g.height;
}

Geometry geometryOf(QWidget* form)
{
    const platform::FormBounds bounds(form);
    return {bounds.left(), bounds.top(), bounds.width(), bounds.height()};
}

class WindowGeometry : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        nameExecutable(QStringLiteral("Search.exe"));
        // Every case uses the same work area: 800 wide and 560 high, with its top at 40. The cases
        // below correct only against its width and height, and a negative top becomes 0, not 40.
        platform::screenSeam::setWorkArea(QRect(0, 40, 800, 560));
        m_form.setObjectName("Form1");
        // The starting width matters: a left beyond the work area's right edge becomes 800 minus
        // this 300, which is 500.
        m_form.setGeometry(100, 100, 300, 200);
    }

    void storeGeometry(const QString& value)
    {
        IniWriteString("Search", "Form1", value, QString());
    }

    // The geometry a 300x200 window at 100,100 takes from a stored value.
    Geometry restoredFrom(const char* stored)
    {
        // Resets before each case, because the previous case moved the form and the correction
        // uses the current width.
        m_form.setGeometry(100, 100, 300, 200);
        storeGeometry(QString::fromUtf8(stored));
        LoadFormGeometry(&m_form, QString());
        return geometryOf(&m_form);
    }

    QWidget m_form;
};

} // namespace

TEST_F(WindowGeometry, SavesLeftTopWidthHeightUnderTheExecutableName)
{
    m_form.setGeometry(-5, 80, 354, 399);
    SaveFormGeometry(&m_form, QString());
    EXPECT_EQ(IniReadString("Search", "Form1", "", QString()), "-5:80:354:399");
    QFile file(inFolder("Search.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly one section, with CRLF line ends, and the negative left is kept as it
    // is.
    EXPECT_EQ(file.readAll(), QByteArray("[Search]\r\nForm1=-5:80:354:399\r\n"));
}

// A left of 800 stays, but 801 becomes 800-300=500. A negative top becomes 0, while a negative
// left or a top below the area stays. Width and height clip to 800 and 560, and parts after the
// fourth are ignored. Blanks, a plus sign and the $, x or 0x hexadecimal prefixes are accepted.
// Values are first clamped to -32768..32767, so 2147483647 becomes 32767, and then 500 as a left.
TEST_F(WindowGeometry, RestoreCorrectsAgainstTheWorkArea)
{
    const struct {
        const char* stored;
        Geometry expected;
    } cases[] = {
        {"120:80:354:399", {120, 80, 354, 399}},
        // The example: a 300-pixel window on an 800x560 work area.
        {"820:-20:900:700", {500, 0, 800, 560}},
        {"800:10:200:100", {800, 10, 200, 100}},
        {"801:10:200:100", {500, 10, 200, 100}},
        {"-40:-5:200:100", {-40, 0, 200, 100}},
        {"10:900:200:100", {10, 900, 200, 100}},
        {"10:10:800:560", {10, 10, 800, 560}},
        {"10:10:801:561", {10, 10, 800, 560}},
        {"1:2:300:400:5:6", {1, 2, 300, 400}},
        {" $10:x20:0x1F4:+300", {16, 32, 500, 300}},
        // The window system holds a place or size in 16 bits: a value beyond
        // never reaches Qt, whose sums of place and size would overflow.
        {"2147483647:2147483647:2147483647:2147483647", {500, 32767, 800, 560}},
        {"-2147483648:-2147483648:300:200", {-32768, 0, 300, 200}},
        {"-40000:40000:70000:70000", {-32768, 32767, 800, 560}},
    };
    // Streaming the stored string names the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(restoredFrom(c.stored), c.expected) << c.stored;
}

TEST_F(WindowGeometry, NoEntryReappliesTheCurrentGeometryCorrected)
{
    // With no stored entry the correction still applies: left 900 becomes 800-300=500, top -5
    // becomes 0 and height 700 becomes 560.
    m_form.setGeometry(900, -5, 300, 700);
    LoadFormGeometry(&m_form, QString());
    EXPECT_EQ(geometryOf(&m_form), (Geometry{500, 0, 300, 560}));
    // Loading never creates the file.
    EXPECT_FALSE(QFile::exists(inFolder("Search.INI")));
}

TEST_F(WindowGeometry, AWindowNeverPlacedIsLeftToTheWindowManager)
{
    QWidget fresh;
    fresh.setObjectName("Form1");
    // Qt sets WA_Moved once a widget is given a place, so the attribute still being clear shows
    // the restore set no place.
    LoadFormGeometry(&fresh, QString());
    EXPECT_FALSE(fresh.testAttribute(Qt::WA_Moved));
}

TEST_F(WindowGeometry, ANonIntegerPartStopsTheRestoreThere)
{
    storeGeometry("abc:20:400:300");
    try {
        LoadFormGeometry(&m_form, QString());
        FAIL() << "no error";
    } catch (const platform::EConvertError& error) {
        // The error quotes the offending part as it was read, in doubled quotes.
        EXPECT_EQ(error.message(), QStringLiteral("''abc'' n'est pas une valeur entière valide"));
    }
    // Nothing was applied, because the very first part failed.
    EXPECT_EQ(geometryOf(&m_form), (Geometry{100, 100, 300, 200}));

    // The empty middle part fails too, but the left before it was already applied and corrected:
    // 900 became 500.
    storeGeometry("900::400:300");
    EXPECT_THROW(LoadFormGeometry(&m_form, QString()), platform::EConvertError);
    EXPECT_EQ(geometryOf(&m_form), (Geometry{500, 100, 300, 200}));
}

// An empty string changes nothing and a lone 900 becomes 500. A trailing empty part after the last
// colon is ignored, unlike the empty middle part above.
TEST_F(WindowGeometry, FewerThanFourPartsLeaveTheOthersAsTheyAre)
{
    const struct {
        const char* stored;
        Geometry expected;
    } cases[] = {
        {"", {100, 100, 300, 200}},     {"900", {500, 100, 300, 200}},
        {"10:-3", {10, 0, 300, 200}},   {"10:20:900", {10, 20, 800, 200}},
        {"10:20:", {10, 20, 300, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(restoredFrom(c.stored), c.expected) << c.stored;
}

namespace {

// A form with every kind of component the check-state routines look at.
class CheckStates : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        // The name has no .exe here, yet the file is still Search.INI, as storedFile reads it.
        nameExecutable(QStringLiteral("Search"));
        m_form.setObjectName("Form1");
        auto* layout = new QVBoxLayout(&m_form);
        auto* panel = new QWidget(&m_form);
        layout->addWidget(panel);
        auto* panelLayout = new QVBoxLayout(panel);
        // chk_BOX and old_chk_x sit inside a nested panel, and chk_SECOND is added to the form
        // after it. This nesting fixes the component order the save test expects.
        m_box = addBox(panelLayout, "chk_BOX", true);
        m_oldBox = addBox(panelLayout, "old_chk_x", true);
        m_secondBox = addBox(layout, "chk_SECOND", false);
        m_radio = new QRadioButton(&m_form);
        // The name begins with chk, but a radio button is not one of the classes restored.
        m_radio->setObjectName("chk_x");
        m_radio->setChecked(true);
        layout->addWidget(m_radio);
        m_menu = addItem("chk_MENU", true);
        m_option = addItem("Chk_Option", false);
        // An action that is not checkable, so it has no tick to save or restore.
        m_plainAction = new QAction(&m_form);
        m_plainAction->setObjectName("chk_plain");
    }
    QCheckBox* addBox(QBoxLayout* layout, const char* name, bool checked)
    {
        // A layout's parentWidget is the widget it is set on, so boxes added through panelLayout
        // become children of the panel.
        auto* box = new QCheckBox(layout->parentWidget());
        box->setObjectName(name);
        box->setChecked(checked);
        layout->addWidget(box);
        return box;
    }

    QAction* addItem(const char* name, bool checked)
    {
        auto* item = new QAction(&m_form);
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(checked);
        return item;
    }

    QString storedFile() const
    {
        QFile file(inFolder("Search.INI"));
        // Returns an empty string when the file does not exist, which the exact comparison then
        // reports.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void store(const char* key, const char* value)
    {
        // Writes straight into the section the check-state routines use, without going through
        // SaveCheckStates.
        IniWriteString("CASES_A_COCHER", key, value, QString());
    }

    QWidget m_form;
    QCheckBox* m_box;
    QCheckBox* m_oldBox;
    QCheckBox* m_secondBox;
    QRadioButton* m_radio;
    QAction* m_menu;
    QAction* m_option;
    QAction* m_plainAction;
};

} // namespace

// Check boxes come first, in creation order through the nested panel, then checkable actions. The
// radio button and the non-checkable action are absent. Names are saved whatever their prefix.
TEST_F(CheckStates, SavesMenuItemsAndCheckBoxesInComponentOrder)
{
    SaveCheckStates(&m_form, QString());
    EXPECT_EQ(storedFile(), QStringLiteral("[CASES_A_COCHER]\r\n"
                                           "chk_BOX=1\r\n"
                                           "old_chk_x=1\r\n"
                                           "chk_SECOND=0\r\n"
                                           "chk_MENU=1\r\n"
                                           "Chk_Option=0\r\n"));
}

// Only keys beginning with a lowercase chk are restored, and the value 2 counts as ticked. The
// radio button and the non-checkable action ignore their stored values.
TEST_F(CheckStates, RestoresOnlyNamesBeginningWithChk)
{
    for (const char* key : {"chk_BOX", "old_chk_x", "chk_MENU", "chk_x"})
        store(key, "0");
    store("chk_SECOND", "2");
    store("Chk_Option", "1");
    store("chk_plain", "1");
    LoadCheckStates(&m_form, QString());

    EXPECT_FALSE(m_box->isChecked());
    EXPECT_TRUE(m_secondBox->isChecked());
    EXPECT_FALSE(m_menu->isChecked());
    EXPECT_TRUE(m_oldBox->isChecked()) << "saved, never restored";
    EXPECT_FALSE(m_option->isChecked()) << "saved, never restored";
    EXPECT_TRUE(m_radio->isChecked()) << "another class";
    EXPECT_FALSE(m_plainAction->isChecked()) << "an action without a tick";
}

TEST_F(CheckStates, AChangedCheckBoxRunsItsClickOnceInsideTheRestore)
{
    int clicks = 0;
    bool menuRestoredWhenClicked = true;
    bool boxRestoredWhenClicked = false;
    // Records what the handler sees in the middle of the restore: chk_BOX already unticked,
    // chk_MENU still ticked.
    QObject::connect(m_secondBox, &QCheckBox::toggled, [&] {
        ++clicks;
        boxRestoredWhenClicked = !m_box->isChecked();
        menuRestoredWhenClicked = !m_menu->isChecked();
    });
    int menuHandlerRuns = 0;
    // Restoring a menu item changes its tick without emitting triggered.
    QObject::connect(m_menu, &QAction::triggered, [&] { ++menuHandlerRuns; });

    store("chk_BOX", "0");
    store("chk_SECOND", "1");
    store("chk_MENU", "0");
    LoadCheckStates(&m_form, QString());

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(boxRestoredWhenClicked) << "earlier components come back first";
    EXPECT_FALSE(menuRestoredWhenClicked) << "menu items come after the controls";
    EXPECT_FALSE(m_menu->isChecked());
    EXPECT_EQ(menuHandlerRuns, 0);
}

TEST_F(CheckStates, UnchangedOrUnreadableStatesRunNothing)
{
    int clicks = 0;
    QObject::connect(m_box, &QCheckBox::toggled, [&] { ++clicks; });
    QObject::connect(m_secondBox, &QCheckBox::toggled, [&] { ++clicks; });

    // With no file at all nothing happens. Then an equal value and the unreadable oui leave both
    // boxes as they were.
    LoadCheckStates(&m_form, QString());
    store("chk_BOX", "1");
    store("chk_SECOND", "oui");
    LoadCheckStates(&m_form, QString());

    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(m_box->isChecked());
    EXPECT_FALSE(m_secondBox->isChecked());
}

TEST_F(CheckStates, AGreyedCheckBoxCountsAsUnticked)
{
    // The third, greyed state is saved as 0, the same as an unticked box.
    m_box->setTristate(true);
    m_box->setCheckState(Qt::PartiallyChecked);
    SaveCheckStates(&m_form, QString());
    EXPECT_EQ(IniReadString("CASES_A_COCHER", "chk_BOX", "", QString()), "0");
}
