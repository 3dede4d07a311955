/*
 * Tests the ShowInfo, ShowNotice and AskConfirmation routines along two paths. The first path goes
 * through the message seam, which records each request and answers from a queue of presses. The
 * second shows the real QMessageBox and closes it with simulated clicks, keys or a close request,
 * from a timer that fires once the box is modal. One table of routine, closing gesture and
 * expected answer drives both paths, so the two must agree. Other tests check, for each type, the
 * buttons, the default and escape buttons, the caption and the icon. Further tests check the real
 * box's button order, focus, centring, line breaks and wrapping.
 */
#include "platform/runtime/MessageBox.h"
#include "utils/tovu_Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/MessageSeamFixture.h"

using platform::DialogButton;
using platform::DialogType;
namespace seam = platform::messageSeam;

namespace {

enum class Gesture { PressOK, PressAnnuler, Enter, Escape, CloseButton };

// Gives a readable name for failure messages. The empty return after the switch covers a value
// outside the listed ones.
const char* gestureName(Gesture gesture)
{
    switch (gesture) {
    case Gesture::PressOK:
        return "OK";
    case Gesture::PressAnnuler:
        return "Annuler";
    case Gesture::Enter:
        return "Enter";
    case Gesture::Escape:
        return "Escape";
    case Gesture::CloseButton:
        return "close button";
    }
    return "";
}

// One routine as a call that gives its answer; ShowInfo's answer is the fact that it returned.
struct Routine {
    const char* name;
    std::function<bool()> call;
};

const Routine showInfo{"ShowInfo", [] {
                           ShowInfo(QStringLiteral("Copie impossible"));
                           return true;
                       }};
const Routine showNotice{
    "ShowNotice", [] { return ShowNotice(QStringLiteral("La liste est vide !"), mtWarning); }};
const Routine askConfirmation{
    "AskConfirmation",
    [] { return AskConfirmation(QStringLiteral("Déplacer les fichiers ?"), mtConfirmation); }};

// answer is what the routine must return once gesture has closed its box. In the table, only
// AskConfirmation ever returns false: for Annuler, Escape and the close button.
struct AnswerCase {
    const Routine* routine;
    Gesture gesture;
    bool answer;
};

// What each routine answers to each way of closing its box.
const AnswerCase answerCases[] = {
    {&showInfo, Gesture::PressOK, true},
    {&showInfo, Gesture::Enter, true},
    {&showInfo, Gesture::Escape, true},
    {&showInfo, Gesture::CloseButton, true},
    {&showNotice, Gesture::PressOK, true},
    {&showNotice, Gesture::Enter, true},
    {&showNotice, Gesture::Escape, true},
    {&showNotice, Gesture::CloseButton, true},
    {&askConfirmation, Gesture::PressOK, true},
    {&askConfirmation, Gesture::Enter, true},
    {&askConfirmation, Gesture::PressAnnuler, false},
    {&askConfirmation, Gesture::Escape, false},
    {&askConfirmation, Gesture::CloseButton, false},
};

class Dialogs : public MessageSeamAtRest {};

// Turns a gesture into the seam's queued answer for the next request, mirroring what closeAsUser
// does to the real box.
void queueInSeam(Gesture gesture)
{
    switch (gesture) {
    case Gesture::PressOK:
        seam::pressNext(DialogButton::OK);
        break;
    case Gesture::PressAnnuler:
        seam::pressNext(DialogButton::Cancel);
        break;
    case Gesture::Enter:
        break; // an empty queue answers with the default button
    case Gesture::Escape:
        seam::escapeNext();
        break;
    case Gesture::CloseButton:
        seam::closeNext();
        break;
    }
}

// Looks a box button up by its visible caption. Returns null when no caption matches, or when the
// match is not a QPushButton.
QPushButton* buttonCaptioned(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == caption)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// Runs the routine with the real box shown; once the box is open, `inspect`
// looks at it and closes it as the user would.
bool withRealBox(const Routine& routine, const std::function<void(QMessageBox*)>& inspect)
{
    // The seam is switched off so that the routine shows the real box. It is switched back on
    // after the call returns, and the routine's answer is passed on unchanged.
    seam::disable();
    bool inspected = false;
    // A zero-delay timer runs only once the event loop spins, which happens inside the box's modal
    // loop started by routine.call(). By then activeModalWidget is the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        EXPECT_NE(box, nullptr) << "no modal box is open";
        if (!box)
            return;
        inspected = true;
        inspect(box);
        // If inspect left the box open, done(0) ends its modal loop, so routine.call() returns
        // instead of blocking the test.
        if (box->isVisible()) {
            ADD_FAILURE() << "the box stayed open";
            box->done(0);
        }
    });
    const bool answer = routine.call();
    seam::enable();
    // Fails when the timer never ran, or when it found no modal box and returned before setting
    // inspected.
    EXPECT_TRUE(inspected);
    return answer;
}

// Closes the real box as each gesture would. Enter and Escape are sent as key clicks, so the box's
// own default and escape buttons decide the answer.
void closeAsUser(QMessageBox* box, Gesture gesture)
{
    switch (gesture) {
    case Gesture::PressOK:
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("OK")), Qt::LeftButton);
        break;
    case Gesture::PressAnnuler:
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("Annuler")), Qt::LeftButton);
        break;
    case Gesture::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Gesture::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Gesture::CloseButton:
        box->close(); // what the title bar's close button asks of the window
        break;
    }
}

} // namespace

// Each case starts from a cleared seam, so shown() holds exactly the one request the routine made.
TEST_F(Dialogs, AnswersThroughTheSeam)
{
    for (const AnswerCase& c : answerCases) {
        seam::clear();
        queueInSeam(c.gesture);
        EXPECT_EQ(c.routine->call(), c.answer) << c.routine->name << ", " << gestureName(c.gesture);
        EXPECT_EQ(seam::shown().size(), 1) << c.routine->name << ", " << gestureName(c.gesture);
    }
}

// Uses the same table as the seam test, so each routine must answer alike whether its box is
// recorded or real.
TEST_F(Dialogs, AnswersOfTheRealBox)
{
    for (const AnswerCase& c : answerCases) {
        const bool answer =
            withRealBox(*c.routine, [&](QMessageBox* box) { closeAsUser(box, c.gesture); });
        EXPECT_EQ(answer, c.answer) << c.routine->name << ", " << gestureName(c.gesture);
    }
}

// With the seam on, nothing appears on screen. shown() lists requests in call order: index 0 is
// ShowInfo's request and index 1 is ShowNotice's.
TEST_F(Dialogs, OneButtonBoxesShowOKAsDefaultAndEscape)
{
    ShowInfo(QStringLiteral("Copie impossible"));
    ShowNotice(QStringLiteral("La liste est vide !"), mtWarning);
    ASSERT_EQ(seam::shown().size(), 2);
    for (const platform::MessageRequest& shown : seam::shown()) {
        EXPECT_EQ(shown.buttons, QList<DialogButton>{DialogButton::OK});
        EXPECT_EQ(shown.defaultButton, DialogButton::OK);
        EXPECT_EQ(shown.escapeButton, DialogButton::OK);
    }
    EXPECT_EQ(seam::shown()[0].type, DialogType::Information);
    EXPECT_EQ(seam::shown()[0].caption, QStringLiteral("Informations"));
    EXPECT_EQ(seam::shown()[0].text, QStringLiteral("Copie impossible"));
    EXPECT_EQ(seam::shown()[1].type, DialogType::Warning);
    EXPECT_EQ(seam::shown()[1].caption, QStringLiteral("Avertissement"));
    EXPECT_EQ(seam::shown()[1].text, QStringLiteral("La liste est vide !"));
}

// Escape is queued only so that the call returns at once. This test checks the request, not the
// answer.
TEST_F(Dialogs, ConfirmationShowsOKThenAnnulerWithOKDefaultAndAnnulerForEscape)
{
    seam::escapeNext();
    AskConfirmation(QStringLiteral("Déplacer ?"), mtConfirmation);
    ASSERT_EQ(seam::shown().size(), 1);
    const platform::MessageRequest& shown = seam::shown().front();
    EXPECT_EQ(shown.type, DialogType::Confirmation);
    EXPECT_EQ(shown.caption, QStringLiteral("Confirmer"));
    EXPECT_EQ(shown.buttons, (QList<DialogButton>{DialogButton::OK, DialogButton::Cancel}));
    EXPECT_EQ(shown.defaultButton, DialogButton::OK);
    EXPECT_EQ(shown.escapeButton, DialogButton::Cancel);
}

// Each type is checked twice: first in the seam's request, then in the real box's window title and
// icon. mtCustom gets no icon.
TEST_F(Dialogs, CaptionAndIconFollowTheType)
{
    struct TypeCase {
        TMsgDlgType type;
        DialogType shownType;
        QString caption;
        QMessageBox::Icon icon;
    };
    const TypeCase cases[] = {
        {mtWarning, DialogType::Warning, QStringLiteral("Avertissement"), QMessageBox::Warning},
        {mtError, DialogType::Error, QStringLiteral("Erreur"), QMessageBox::Critical},
        {mtInformation, DialogType::Information, QStringLiteral("Informations"),
         QMessageBox::Information},
        {mtConfirmation, DialogType::Confirmation, QStringLiteral("Confirmer"),
         QMessageBox::Question},
        {mtCustom, DialogType::Custom, QStringLiteral("Brisolt"), QMessageBox::NoIcon},
    };
    for (const TypeCase& c : cases) {
        seam::clear();
        ShowNotice(QStringLiteral("texte"), c.type);
        ASSERT_EQ(seam::shown().size(), 1);
        EXPECT_EQ(seam::shown().front().type, c.shownType) << c.caption.toStdString();
        EXPECT_EQ(seam::shown().front().caption, c.caption);

        // The lambda captures c by reference, so when withRealBox calls it, the box shows the
        // current row's type.
        const Routine notice{"ShowNotice",
                             [&] { return ShowNotice(QStringLiteral("texte"), c.type); }};
        withRealBox(notice, [&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), c.caption);
            EXPECT_EQ(box->icon(), c.icon) << c.caption.toStdString();
            box->close();
        });
    }
}

TEST_F(Dialogs, RealConfirmationBoxShowsOKLeftOfAnnulerWithTheFocusOnOK)
{
    withRealBox(askConfirmation, [](QMessageBox* box) {
        QPushButton* ok = buttonCaptioned(box, QStringLiteral("OK"));
        QPushButton* annuler = buttonCaptioned(box, QStringLiteral("Annuler"));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(annuler, nullptr);
        EXPECT_EQ(box->buttons().size(), 2);
        // mapTo(box, QPoint()) gives each button's left edge in box coordinates, so OK must lie
        // left of Annuler.
        EXPECT_LT(ok->mapTo(box, QPoint()).x(), annuler->mapTo(box, QPoint()).x());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(box->focusWidget(), ok);
        box->close();
    });
}

TEST_F(Dialogs, RealBoxIsCentredOnTheScreen)
{
    withRealBox(showNotice, [](QMessageBox* box) {
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        const QPoint boxCentre = box->frameGeometry().center();
        // Allows one pixel in total between the centre of the screen's available area and the
        // centre of the box frame.
        EXPECT_LE((screenCentre - boxCentre).manhattanLength(), 1)
            << "box centre " << boxCentre.x() << "," << boxCentre.y();
        box->close();
    });
}

TEST_F(Dialogs, CarriageReturnLineFeedPairsBreakLines)
{
    const Routine notice{
        "ShowNotice", [] {
            // The text holds carriage return/line feed pairs, with an empty line between two of
            // them. The box must show plain line feeds and keep the empty third line.
            return ShowNotice(QStringLiteral("Première\r\nDeuxième\r\n\r\nQuatrième"), mtWarning);
        }};
    withRealBox(notice, [](QMessageBox* box) {
        EXPECT_EQ(box->text().split(QLatin1Char('\n')),
                  (QStringList{QStringLiteral("Première"), QStringLiteral("Deuxième"), QString(),
                               QStringLiteral("Quatrième")}));
        EXPECT_FALSE(box->text().contains(QLatin1Char('\r')));
        box->close();
    });
}

TEST_F(Dialogs, LongLinesWrapInsideTheScreen)
{
    // Twelve copies of one sentence make a single long line with no break of its own.
    const QString longLine =
        QStringLiteral("Le dossier DURAND Paul 1950 ne peut pas être déplacé. ").repeated(12);
    const Routine notice{"ShowNotice", [&] { return ShowNotice(longLine, mtWarning); }};
    withRealBox(notice, [](QMessageBox* box) {
        // qt_msgbox_label is the object name QMessageBox gives its text label.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
        // A label taller than three text lines shows that the text really wrapped, not just that
        // wrapping is switched on.
        EXPECT_GT(label->height(), 3 * label->fontMetrics().height());
        box->close();
    });
}
