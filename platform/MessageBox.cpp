/*
 * Routes every message box either to a test seam or to a real QMessageBox. The seam's enabled
 * flag, its queue of scripted answers and its record of requests live in one static state that all
 * messageSeam functions share. While the seam is enabled, each request is recorded and then
 * answered from the front of the queue. The real box builds its buttons from the request with
 * French labels, centres itself on the primary screen and maps the clicked button back to a
 * DialogButton.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace platform {
namespace {

struct SeamState {
    bool enabled = false;
    QList<messageSeam::Answer> answers;
    QList<MessageRequest> shown;
};

SeamState& seam()
{
    // The state is created on first use and lasts for the whole program; only clear() empties it.
    static SeamState state;
    return state;
}

DialogButton answerFromSeam(const MessageRequest& request)
{
    seam().shown.append(request);
    // With no scripted answer left, the default button is returned, which is None if the request
    // set no default.
    if (seam().answers.isEmpty())
        return request.defaultButton;
    const messageSeam::Answer answer = seam().answers.takeFirst();
    if (answer.gesture == messageSeam::Gesture::Press)
        return answer.button;
    // Escape and the close button both give the escape button, as the real box does.
    return request.escapeButton;
}

QMessageBox::Icon iconFor(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QMessageBox::Warning;
    case DialogType::Error:
        return QMessageBox::Critical;
    case DialogType::Information:
        return QMessageBox::Information;
    case DialogType::Confirmation:
        return QMessageBox::Question;
    case DialogType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString buttonText(DialogButton button)
{
    switch (button) {
    case DialogButton::OK:
        return QStringLiteral("OK");
    case DialogButton::Cancel:
        return QStringLiteral("Annuler");
    case DialogButton::Close:
        return QStringLiteral("Fermer");
    case DialogButton::Yes:
        return QStringLiteral("Oui");
    case DialogButton::No:
        return QStringLiteral("Non");
    case DialogButton::None:
        break;
    }
    return {};
}

QMessageBox::ButtonRole roleFor(DialogButton button)
{
    switch (button) {
    case DialogButton::OK:
    case DialogButton::Yes:
        return QMessageBox::AcceptRole;
    case DialogButton::No:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::RejectRole;
    }
}

DialogButton showForReal(const MessageRequest& request)
{
    QMessageBox box(iconFor(request.type), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text shows characters such as "<b>" in a file name literally instead of reading them
    // as markup.
    box.setTextFormat(Qt::PlainText);
    QList<QPair<QPushButton*, DialogButton>> pushButtons;
    for (DialogButton button : request.buttons) {
        QPushButton* push = box.addButton(buttonText(button), roleFor(button));
        pushButtons.append({push, button});
        if (button == request.defaultButton)
            box.setDefaultButton(push);
        if (button == request.escapeButton)
            box.setEscapeButton(push);
    }
    // The size must be final before centring: on a 1920x1040 screen a 400x150 box goes to
    // (760,445).
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
    for (const auto& [push, button] : pushButtons)
        if (box.clickedButton() == push)
            return button;
    // If none of the added buttons was clicked, the answer is the escape button, the same answer
    // the seam gives.
    return request.escapeButton;
}

} // namespace

DialogButton showMessage(const MessageRequest& request)
{
    if (seam().enabled)
        return answerFromSeam(request);
    return showForReal(request);
}

namespace messageSeam {

void enable() { seam().enabled = true; }
void disable() { seam().enabled = false; }
bool enabled() { return seam().enabled; }
void pressNext(DialogButton button) { seam().answers.append({Gesture::Press, button}); }
void escapeNext() { seam().answers.append({Gesture::Escape, DialogButton::None}); }
void closeNext() { seam().answers.append({Gesture::CloseButton, DialogButton::None}); }
const QList<MessageRequest>& shown() { return seam().shown; }
// Empties the queue and the record but leaves the seam enabled or disabled as it was.
void clear()
{
    seam().answers.clear();
    seam().shown.clear();
}

} // namespace messageSeam
} // namespace platform
