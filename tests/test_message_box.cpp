/*
 * Tests that platform::showMessage treats a yes/no confirmation alike whether the real QMessageBox
 * or the message seam answers it: Escape and the close button leave it open, Enter picks the
 * default button, and the box belongs to the program's window even when no window is active. The
 * real-box tests disable the seam and post a zero-delay timer that acts on the active modal widget
 * once showMessage's modal loop is running. The seam tests queue their gestures with escapeNext,
 * closeNext and pressNext before the call, and read back the recorded requests with shown().
 */
#include "platform/runtime/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/MessageSeamFixture.h"

using platform::DialogButton;
using platform::DialogType;
namespace seam = platform::messageSeam;

namespace {

// A question whose two answers are both choices: neither Escape nor the close
// button may decide it.
platform::MessageRequest yesNoQuestion()
{
    platform::MessageRequest request;
    request.type = DialogType::Confirmation;
    request.caption = QStringLiteral("Confirmer");
    request.text = QStringLiteral("Remplacer le dossier ?");
    request.buttons = {DialogButton::Yes, DialogButton::No};
    // No is the default, so Enter answers No in both the real box and the seam, as the third test
    // checks.
    request.defaultButton = DialogButton::No;
    return request;
}

class MessageBox : public MessageSeamAtRest {};

} // namespace

TEST_F(MessageBox, RealBoxWithoutEscapeButtonIgnoresEscapeAndTheCloseButton)
{
    seam::disable();
    bool stayedOpen = false;
    // A zero-delay timer fires only inside the modal loop that showMessage starts, so the box is
    // already the active modal widget when the lambda runs.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Read after both Escape and close(): if either had closed the box, stayedOpen would be
        // false.
        stayedOpen = box->isVisible();
        // The Yes button is found by its French caption, so the real box's answer comes from this
        // click.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Oui"))
                button->click();
    });
    EXPECT_EQ(platform::showMessage(yesNoQuestion()), DialogButton::Yes);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(MessageBox, SeamIgnoresEscapeAndTheCloseButtonWhereTheRealBoxDoes)
{
    seam::escapeNext();
    seam::closeNext();
    seam::pressNext(DialogButton::Yes);
    EXPECT_EQ(platform::showMessage(yesNoQuestion()), DialogButton::Yes);

    seam::escapeNext();
    // Only an Escape is queued here, and Escape is ignored, so the answer is the default button
    // No.
    EXPECT_EQ(platform::showMessage(yesNoQuestion()), DialogButton::No); // then Enter
    // Both requests are recorded, including the first one that Escape and close could not end.
    EXPECT_EQ(seam::shown().size(), 2);
}

TEST_F(MessageBox, EnterChoosesTheDefaultButtonInTheRealBoxAndTheSeam)
{
    seam::disable();
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(platform::showMessage(yesNoQuestion()), DialogButton::No);
    seam::enable();
    EXPECT_EQ(platform::showMessage(yesNoQuestion()), DialogButton::No);
}

TEST_F(MessageBox, ABoxRaisedWhileAnotherProgramIsActiveBelongsToTheProgramsWindow)
{
    seam::disable();
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // With no active window, the box cannot take its owner from the active window, yet the test
    // expects the shown window as its parent.
    QApplication::setActiveWindow(nullptr); // the user is in a file manager
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            owner = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    platform::showMessage(yesNoQuestion());
    EXPECT_EQ(owner, &window);
}
