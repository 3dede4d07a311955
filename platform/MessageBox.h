#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace platform {

enum class DialogType { Warning, Error, Information, Confirmation, Custom };
enum class DialogButton { None, OK, Cancel, Close, Yes, No };

// Everything a modal message box is asked to show.
struct MessageRequest {
    DialogType type = DialogType::Custom;
    QString caption;
    QString text;
    QList<DialogButton> buttons;              // left to right
    DialogButton defaultButton = DialogButton::None;
    DialogButton escapeButton = DialogButton::None; // the answer to Escape and to the close button
};

// Shows a modal, screen-centred message box and returns the button pressed.
// Every box of the program goes through here, so the test seam sees them all.
DialogButton showMessage(const MessageRequest& request);

// Test seam: while enabled, no box is shown. Each request is recorded and
// answered from a queue; an empty queue answers with the default button.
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
void clear();

} // namespace messageSeam
} // namespace platform
