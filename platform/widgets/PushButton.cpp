#include "platform/widgets/PushButton.h"

#include <QKeyEvent>

namespace platform {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt clicks on Enter only in a dialog; Enter with Shift, Ctrl or Alt is
    // left alone, as the desktop leaves it.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
