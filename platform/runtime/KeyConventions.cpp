#include "platform/runtime/KeyConventions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

bool isShiftF10(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

bool isAltLetter(const QKeyEvent& key)
{
    // Ctrl+Alt is how some keyboards reach their third-level characters.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key.text().isEmpty() && key.text().front().isPrint();
}

// The same request the desktop makes for the menu key: the window hands it
// to the focused control, which opens its menu where it shows the caret or
// the current row.
bool askForTheMenu(QObject* watched, const QKeyEvent& key)
{
    // Only the key as the focused control first receives it: a key it leaves
    // unused travels on to its parents through this filter again.
    if (watched != QApplication::focusWidget() || QApplication::activePopupWidget())
        return false;
    QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
    if (!window)
        return false;
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(), key.modifiers());
    QCoreApplication::sendEvent(window, &request);
    return true;
}

} // namespace

bool KeyConventions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<const QKeyEvent*>(event);
    if (isShiftF10(key))
        return askForTheMenu(watched, key);
    return isAltLetter(key);
}

} // namespace platform
