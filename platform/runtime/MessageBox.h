#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

enum class DialogType { Warning, Error, Information, Confirmation, Custom };
enum class DialogButton { None, OK, Cancel, Close, Yes, No };

// Everything a modal message box is asked to show.
struct MessageRequest {
    DialogType type = DialogType::Custom;
    QString caption;
    QString text;
    QList<DialogButton> buttons; // left to right
    DialogButton defaultButton = DialogButton::None;
    DialogButton escapeButton = DialogButton::None; // the answer to Escape and to the close button
};

// A box as the program's one-call dialogs show it: the type's French caption
// ("Avertissement", "Erreur", "Informations", "Confirmer"; the application's
// title for Custom) and icon, OK the default button, and Escape and the close
// button answering Annuler when it is shown, OK otherwise.
MessageRequest messageDialog(DialogType type, const QString& text, QList<DialogButton> buttons);

// The plain box: the application's title as caption, no icon, OK.
void showPlainMessage(const QString& text);

// Shows a modal, screen-centred message box and returns the button pressed.
// Each CR LF pair of the text starts a new line; long lines wrap.
// Every box of the program goes through here, so the test seam sees them all.
DialogButton showMessage(const MessageRequest& request);

// Test seam: while enabled, no box is shown. Each request is recorded and
// answered from a queue; an empty queue answers with the default button (Enter).
// Escape and the close button answer exactly as the real box would; where the
// box would ignore them (no escape button), the seam goes on to the next answer.
// Pressing a button the box does not show is a broken test and aborts.
namespace messageSeam {

enum class Gesture { Press, Escape, CloseButton };

struct Answer {
    Gesture gesture = Gesture::Press;
    DialogButton button = DialogButton::None;
};

void enable();
void disable();
bool enabled();
void pressNext(DialogButton button);
void escapeNext();
void closeNext();
const QList<MessageRequest>& shown();
// Calls watcher with each request as its box would open, while the program
// waits on it: the moment to look at what the user would see meanwhile.
void watch(std::function<void(const MessageRequest&)> watcher);
// Empties record and queue, and stops watching.
void clear();

} // namespace messageSeam
} // namespace platform
