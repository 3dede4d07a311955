#include "platform/widgets/FileDropTarget.h"

#include "platform/widgets/DirectoryEdit.h"
#include "platform/widgets/FileDrag.h"

#include <QApplication>
#include <QDropEvent>

namespace platform {

FileDropTarget::FileDropTarget(QWidget* window) : QObject(window), m_window(window)
{
    // Over a control that does not take drags, the drag goes to the window.
    m_window->setAcceptDrops(true);
    // A control that does take drags sees them first; filtering for the whole
    // application reaches those of this window whatever their number.
    qApp->installEventFilter(this);
}

bool FileDropTarget::covers(const QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const DirectoryEdit*>(w))
            return false;
    return true;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    if (!covers(watched))
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const QStringList paths = localPathsOf(drag->mimeData());
    if (paths.isEmpty())
        return false;
    // A file drag that offers no copy is refused here too, rather than left
    // to a control that would take the paths as text.
    if (!acceptAsCopy(drag))
        return true;
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, paths] { emit drop(paths); }, Qt::QueuedConnection);
    return true;
}

} // namespace platform
