/*
 * Tests the Options sub-menu of the list's pop-up menu (stay on top, folder panel, log), the
 * images its entries show in the menu's gutter, the panel's close button, the settings and
 * journals written at the close, the help entries and the Quitter command. The fixture puts the
 * executable in a temporary folder, so Brisolt.INI, the history and the journals are files of that
 * folder. start() opens a fresh window and focuses the list. choose() then acts as the user does:
 * it sends a context-menu request to the list's viewport and clicks the entries. Each option's
 * image index is read from an "imageIndex" property, and boxes from the message seam's records.
 */
#include "app/Unit1.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/style/StyleManager.h"
#include "platform/widgets/CaptionPanel.h"
#include "support/FileTree.h"
#include "support/QtPrinting.h"
#include "support/RecordingOpener.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/Journals.h"
#include "tests/support/WindowFixture.h"

#include <functional>
#include <memory>

namespace {

int imageIndex(const QAction* item)
{
    // Reads a dynamic property; a missing property converts to 0, so the -1 the tests expect comes
    // from the form itself.
    return item->property("imageIndex").toInt();
}

// The window of a program whose executable lies in a temporary folder, so
// its settings, history and journals are files of that folder.
class Options : public ExecutableFolder {
protected:
    void TearDown() override
    {
        // The window is destroyed first, so the style reset and the base teardown run with no
        // window open.
        m_form.reset();
        QApplication::setStyle(QStringLiteral("Fusion")); // a test may have set the program's look
        ExecutableFolder::TearDown();
    }

    TForm1& start()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        // The list holds the focus, because the shortcut tests type their keys into it.
        m_form->ListBox1->setFocus();
        return *m_form;
    }

    // What the user does: opens the list's pop-up menu (the right click's
    // context-menu request), clicks the sub-menu's entry in it, when there is
    // one, then the entry.
    void choose(QAction* entry, QMenu* subMenu = nullptr) const
    {
        QMenu* menu = m_form->PopupMenu1;
        QWidget* viewport = m_form->ListBox1->viewport();
        // A mouse-reason request at (10, 10) of the viewport with its global position; sendEvent
        // delivers it at once, so the menu is open before the wait.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10),
                                  viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &request);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        if (subMenu) {
            // Clicking the sub-menu's own action in the parent menu opens the sub-menu, and the
            // entry is then clicked there.
            pointAndClick(menu, subMenu->menuAction());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(subMenu));
            menu = subMenu;
        }
        pointAndClick(menu, entry);
        // Checks the top-level pop-up menu, so a click inside a sub-menu must close the whole
        // chain.
        EXPECT_FALSE(m_form->PopupMenu1->isVisible()) << "the menu closes on the click";
    }

    static void pointAndClick(QMenu* menu, QAction* entry)
    {
        const QPoint centre = menu->actionGeometry(entry).center();
        // The pointer is moved first so the menu makes the entry active before it is clicked.
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    }

    std::unique_ptr<TForm1> m_form;
};

// One option of the Options sub-menu, what it does while ticked and unticked,
// and its own image.
struct OptionCase {
    const char* name;
    // A pointer to member picks the option's action from whichever window the test creates.
    QAction* TForm1::*option;
    // The image index expected while the option is ticked by a click.
    int image;
    std::function<bool(const TForm1&)> inEffect;
};

bool onTop(const TForm1& form)
{
    // Both the widget's flags and its native window's flags must carry the hint, so a hint that
    // never reaches the window fails.
    return form.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

class OptionClicks : public Options, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionClicks, EachClickAppliesTheTickAtOnceAndShowsTheImageWhileTicked)
{
    const OptionCase& c = GetParam();
    TForm1& form = start();
    QAction* option = form.*c.option;
    // The tick state from the layout and settings; the loop clicks twice, first to the opposite
    // state and then back.
    const bool laidOut = option->isChecked();
    ASSERT_EQ(c.inEffect(form), laidOut);

    for (const bool ticked : {!laidOut, laidOut}) {
        choose(option, form.Options1);
        EXPECT_EQ(option->isChecked(), ticked);
        EXPECT_EQ(c.inEffect(form), ticked) << "ticked: " << ticked;
        // A click that ticks sets the option's image, and a click that unticks sets -1 with no
        // icon.
        EXPECT_EQ(imageIndex(option), ticked ? c.image : -1);
        EXPECT_EQ(option->icon().isNull(), !ticked);
    }
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

// The empty prefix and the name generator make each test's name the option's name.
INSTANTIATE_TEST_SUITE_P(
    , OptionClicks,
    ::testing::Values(OptionCase{"StayOnTop", &TForm1::chk_StayOnTop, 1, onTop},
                      OptionCase{
                          "Panel", &TForm1::chk_DOSSIER, 2,
                          [](const TForm1& form) { return form.panel_dossier->isVisible(); }},
                      // Read only at the close: nothing else shows it meanwhile.
                      OptionCase{"Log", &TForm1::chk_LOG, 13,
                                 [](const TForm1& form) { return form.chk_LOG->isChecked(); }}),
    [](const ::testing::TestParamInfo<OptionCase>& test) { return std::string(test.param.name); });

TEST_F(Options, TheShortcutsFromTheListWorkAsTheClicks)
{
    TForm1& form = start();
    // Alt+A and Alt+D typed into the list toggle stay on top and the panel, as clicks on the
    // entries do.
    QTest::keyClick(form.ListBox1, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(onTop(form));
    EXPECT_EQ(imageIndex(form.chk_StayOnTop), 1);
    QTest::keyClick(form.ListBox1, Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), -1);
}

TEST_F(Options, StayOnTopKeepsTheSameWindowInItsPlace)
{
    TForm1& form = start();
    const QWindow* handle = form.windowHandle();
    const QPlatformWindow* native = handle->handle();
    const WId id = form.winId();
    const QRect place = form.geometry();
    // Widget, native window, id, geometry and flags are recorded so that two toggles can be
    // checked to keep the same window. QWidget::setWindowFlags on a shown window hides it, so the
    // visibility and exposure checks fail if the option goes that way.
    const Qt::WindowFlags frame = form.windowFlags();
    for (int click = 0; click < 2; ++click) {
        form.chk_StayOnTop->trigger();
        Qt::WindowFlags others = form.windowFlags();
        // setFlag clears the hint in the copy and returns it, so only the other flags are compared
        // with those at the start.
        EXPECT_EQ(others.setFlag(Qt::WindowStaysOnTopHint, false), frame)
            << "the frame's buttons stay";
        EXPECT_EQ(form.windowHandle(), handle);
        EXPECT_EQ(form.windowHandle()->handle(), native);
        EXPECT_EQ(form.winId(), id);
        EXPECT_EQ(form.geometry(), place);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.windowHandle()->isExposed());
    }
}

TEST_F(Options, StayOnTopDoesNotActivateTheWindow)
{
    TForm1& form = start();
    QWidget other;
    other.show();
    // Another window is made active first, so the check below shows that toggling stay on top
    // leaves the activation with it.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.chk_StayOnTop->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(onTop(form));
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

TEST_F(Options, HidingThePanelGivesItsHeightToTheList)
{
    TForm1& form = start();
    const int listHeight = form.panel_liste->height();
    const int panelHeight = form.panel_dossier->height();
    ASSERT_GT(panelHeight, 0);
    form.chk_DOSSIER->trigger();
    // Runs the layout at once, so the heights read next are the new ones.
    form.layout()->activate();
    EXPECT_EQ(form.panel_liste->height(), listHeight + panelHeight);
    // With the panel hidden, the entry panel moves up to the top of the window.
    EXPECT_EQ(form.PANEL_SAISIE->y(), 0);
    form.chk_DOSSIER->trigger();
    form.layout()->activate();
    EXPECT_EQ(form.panel_liste->height(), listHeight);
}

TEST_F(Options, RestoredTicksKeepTheLayoutImagesUntilClicked)
{
    // Stay on top ticked, the panel and the log unticked; the images checked below are the
    // layout's, not those a click would set.
    store(inFolder("Brisolt.INI"),
          "[CASES_A_COCHER]\r\nchk_StayOnTop=1\r\nchk_DOSSIER=0\r\nchk_LOG=0\r\n");
    TForm1& form = start();
    EXPECT_TRUE(onTop(form));
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_FALSE(form.chk_LOG->isChecked());
    EXPECT_EQ(imageIndex(form.chk_StayOnTop), 1);
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), 2);
    EXPECT_EQ(imageIndex(form.chk_LOG), 13);
    for (QAction* option : {form.chk_StayOnTop, form.chk_DOSSIER, form.chk_LOG})
        EXPECT_FALSE(option->icon().isNull()) << option->objectName().toStdString();
}

TEST_F(Options, ATickedOptionShowsItsImageFramedUnderTheVisualStyle)
{
    ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
    TForm1& form = start();
    form.Options1->popup(form.ListBox1->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Options1));
    const QRect entry = form.Options1->actionGeometry(form.chk_DOSSIER);
    // The frame is pale blue behind the image, not the blue of a pressed button.
    auto framePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(0xcf, 0xe0, 0xf7);
        return count;
    };
    const QImage ticked = form.Options1->grab(entry).toImage();
    EXPECT_GT(framePixels(ticked), 20);
    // A tick cleared from code keeps the image index, but the capture below must show the frame
    // gone.
    form.chk_DOSSIER->setChecked(false); // from code: the image stays
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), 2);
    const QImage unticked = form.Options1->grab(entry).toImage();
    EXPECT_NE(unticked, ticked);
    EXPECT_EQ(framePixels(unticked), 0);
}

// What an option's gutter (the column left of its caption) shows in each
// state the clicks and the panel's close button can leave it in.
struct GutterCase {
    const char* name;
    std::function<void(TForm1&)> reach;
    bool ticked;
    int image;
    bool showsImage;
    bool framed;
};

void PrintTo(const GutterCase& gutter, std::ostream* out)
{
    *out << gutter.name;
}

class OptionGutter : public Options, public ::testing::WithParamInterface<GutterCase> {};

TEST_P(OptionGutter, ShowsTheImageFramedWhenTickedAloneWhenNotAndNothingWithout)
{
    const GutterCase& g = GetParam();
    ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
    TForm1& form = start();
    ASSERT_TRUE(form.chk_LOG->isChecked());
    g.reach(form);
    ASSERT_EQ(form.chk_LOG->isChecked(), g.ticked);
    ASSERT_EQ(imageIndex(form.chk_LOG), g.image);

    form.Options1->popup(form.ListBox1->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Options1));
    const QRect entry = form.Options1->actionGeometry(form.chk_LOG);
    // The gutter, short of the entry's caption and of the menu's border.
    const QRect gutter(entry.left() + 2, entry.top() + 1, 24, entry.height() - 2);
    const QImage pixels = form.Options1->grab(gutter).toImage();
    int drawn = 0;
    int frame = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor colour = pixels.pixelColor(x, y);
            // Any pixel other than white counts as drawn, so an empty gutter must be all white
            // under this style.
            drawn += colour != QColor(Qt::white);
            frame += colour == QColor(0xcf, 0xe0, 0xf7);
        }
    if (g.showsImage)
        EXPECT_GT(drawn, 20) << "the image";
    else
        EXPECT_EQ(drawn, 0) << "an empty gutter, no check box";
    if (g.framed)
        EXPECT_GT(frame, 20) << "the pale frame";
    else
        EXPECT_EQ(frame, 0) << "no frame";
}

// The log starts ticked with image 13. Unticking it from code keeps image 13 without the frame,
// and a click leaves image -1 and an empty gutter.
INSTANTIATE_TEST_SUITE_P(
    States, OptionGutter,
    ::testing::Values(GutterCase{"ticked with its image", [](TForm1&) {}, true, 13, true, true},
                      GutterCase{"unticked from code, image kept",
                                 [](TForm1& form) { form.chk_LOG->setChecked(false); }, false, 13,
                                 true, false},
                      GutterCase{"unticked by a click, no image",
                                 [](TForm1& form) { form.chk_LOG->trigger(); }, false, -1, false,
                                 false}));

TEST_F(Options, ThePanelCloseButtonHidesItAndUnticksTheOption)
{
    TForm1& form = start();
    // The panel's caption close button is looked up by its object name.
    auto* closeButton = form.panel_dossier->findChild<QToolButton*>("captionCloseButton");
    ASSERT_NE(closeButton, nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_FALSE(form.chk_DOSSIER->isChecked());
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), 2) << "a tick cleared from code keeps the image";

    // The first choice ticks the option and shows the panel again, keeping image 2; the second
    // unticks it by a click, so the image becomes -1.
    choose(form.chk_DOSSIER, form.Options1);
    EXPECT_TRUE(form.panel_dossier->isVisible());
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), 2);
    choose(form.chk_DOSSIER, form.Options1);
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), -1);
}

TEST_F(Options, APanelClosedStaysHiddenAtTheNextStart)
{
    {
        TForm1& form = start();
        QTest::mouseClick(form.panel_dossier->findChild<QToolButton*>("captionCloseButton"),
                          Qt::LeftButton);
        // The close writes the settings, and the next start() replaces this window and reads them
        // back.
        form.close();
    }
    TForm1& form = start();
    EXPECT_FALSE(form.chk_DOSSIER->isChecked());
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_EQ(imageIndex(form.chk_DOSSIER), 2);
}

TEST_F(Options, JournalsAreTidiedAtTheCloseOnlyWhileLogIsTicked)
{
    const struct {
        int clicks;
        QByteArray journal;
    } cases[] = {{0, tidyJournal}, {1, untidyJournal}, {2, tidyJournal}};
    for (const auto& c : cases) {
        // Removed in each case, so the settings a previous case wrote at its close do not set the
        // log's starting tick.
        QFile::remove(inFolder("Brisolt.INI"));
        store(inFolder("_JOURNAL.LOG"), untidyJournal);
        store(inFolder("_DOSSIERS.LOG"), untidyJournal);
        TForm1& form = start();
        for (int click = 0; click < c.clicks; ++click)
            choose(form.chk_LOG, form.Options1);
        EXPECT_EQ(stored(inFolder("_JOURNAL.LOG")), untidyJournal)
            << "nothing happens before the close";
        form.close();
        EXPECT_EQ(stored(inFolder("_JOURNAL.LOG")), c.journal) << c.clicks << " click(s)";
        EXPECT_EQ(stored(inFolder("_DOSSIERS.LOG")), c.journal) << c.clicks << " click(s)";
    }
}

TEST_F(Options, TheHelpOnNestingIsAnInformationBox)
{
    TForm1& form = start();
    // N5 is the help entry, reached through the N4 sub-menu.
    choose(form.N5, form.N4);
    ASSERT_EQ(platform::messageSeam::shown().size(), 1);
    const platform::MessageRequest& box = platform::messageSeam::shown().first();
    EXPECT_EQ(box.type, platform::DialogType::Information);
    EXPECT_EQ(box.caption, QStringLiteral("Informations"));
    EXPECT_EQ(box.buttons, QList<platform::DialogButton>{platform::DialogButton::OK});
    EXPECT_EQ(box.text,
              QStringLiteral("Le déplacement sert à imbriquer les dossiers du même patient\r\n\r\n"
                             "Pour déplacer un dossier dans un autre\r\n\r\n"
                             "Sélectionner le \"premier dossier\" à la souris et glisser la "
                             "barre sous le nom du \"dossier de destination\""));
}

TEST_F(Options, TheRevisionNotesGoToTheOpenerEvenWhenMissing)
{
    RecordingOpener opener;
    TForm1& form = start();
    // The notes are absent, yet the opener must still receive their path.
    ASSERT_FALSE(QFile::exists(inFolder("_REVISIONS.TXT")));
    choose(form.Rvisiions1, form.N4);
    EXPECT_EQ(opener.waitForCalls(1), QList<QStringList>{{inFolder("_REVISIONS.TXT")}});
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

TEST_F(Options, NoOpenerShowsNothing)
{
    // With no opener found, the command must show no box and must leave the window open.
    NoOpenerOnPath noOpener;
    TForm1& form = start();
    choose(form.Rvisiions1, form.N4);
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

// A run that leaves something in every file the close writes: settings, a
// history longer than it keeps, and journals that need tidying.
class QuitAndCloseBox : public Options {
protected:
    FileTree runClosedBy(const std::function<void(TForm1&)>& closeWindow)
    {
        // Rebuilt so the two runs of one test start from the same files.
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        QByteArray history;
        // 23 names, more than the history keeps, so the close must trim it.
        for (int i = 1; i <= 23; ++i)
            history += "NOM" + QByteArray::number(i) + "\r\n";
        build(m_root.path(), {{"liste.txt", history},
                              {"_JOURNAL.LOG", untidyJournal},
                              {"_DOSSIERS.LOG", untidyJournal},
                              {"Brisolt.INI", "[CASES_A_COCHER]\r\nchk_DEBUT=0\r\n"}});
        TForm1& form = start();
        // A set geometry, a data folder and the panel unticked by a click, so the close has
        // settings to write that differ from the file's.
        form.setGeometry(100, 90, 400, 420);
        form.JvDirectory_DATA->setText(QStringLiteral("/srv/patients"));
        choose(form.chk_DOSSIER, form.Options1);
        closeWindow(form);
        EXPECT_FALSE(form.isVisible());
        return snapshot(m_root.path());
    }
};

TEST_F(QuitAndCloseBox, QuitterWritesWhatTheCloseBoxWrites)
{
    const FileTree byCloseBox = runClosedBy([](TForm1& form) { form.windowHandle()->close(); });
    const FileTree byQuitter = runClosedBy([this](TForm1& form) { choose(form.Quitter1); });
    // The whole folder tree, settings, history and journals, must match whichever way the window
    // closed.
    EXPECT_EQ(byQuitter, byCloseBox);
    EXPECT_EQ(byQuitter.value("_JOURNAL.LOG"), tidyJournal);
    // 23 lines in, 20 kept at the close.
    EXPECT_EQ(byQuitter.value("liste.txt").count("\r\n"), 20);
    EXPECT_TRUE(byQuitter.value("Brisolt.INI").contains("chk_DOSSIER=0"));
}

TEST_F(Options, QuitterEndsTheProgram)
{
    TForm1& form = start();
    // Ctrl+Q from the list, delivered once the application's loop runs.
    // The close posts the quit it asks for; once that has been delivered, a
    // program still running is ended with another code, so the test never hangs.
    QMetaObject::invokeMethod(
        &form,
        [&form] {
            // Ctrl+Q closes the window, and sendPostedEvents delivers the quit the close posts
            // before the exit(1) call is queued behind it.
            QTest::keyClick(form.ListBox1, Qt::Key_Q, Qt::ControlModifier);
            QCoreApplication::sendPostedEvents();
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // 0 only when the program's own quit ended the loop before the queued exit(1).
    EXPECT_EQ(QApplication::exec(), 0);
    // Drops the exit(1) call if it is still queued, so it cannot end a later event loop.
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
