#include "platform/AltLetterKey.h"

#include <QKeyEvent>

namespace platform {

bool AltLetterKey::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Ctrl+Alt is how some keyboards reach their third-level characters.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key->text().isEmpty() && key->text().front().isPrint();
}

} // namespace platform
