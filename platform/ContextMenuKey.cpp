#include "platform/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

bool isShiftF10(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

} // namespace

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    // Only the key as the focused control first receives it: a key it leaves
    // unused travels on to its parents through this filter again.
    if (!isShiftF10(event) || watched != QApplication::focusWidget() ||
        QApplication::activePopupWidget())
        return false;
    QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
    if (!window)
        return false;
    // The same request the desktop makes for the menu key: the window hands it
    // to the focused control, which opens its menu where it shows the caret or
    // the current row.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(),
                              static_cast<QKeyEvent*>(event)->modifiers());
    QCoreApplication::sendEvent(window, &request);
    return true;
}

} // namespace platform
