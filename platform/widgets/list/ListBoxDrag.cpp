// The list box's drag of a row within itself, and what code draws over it.
#include "platform/widgets/list/ListBox.h"

#include "platform/widgets/list/DragExec.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace platform {
namespace {

const QString kRowDragType = QStringLiteral("application/x-brisolt-list-row");

// Names one list of one running program, so another window or another
// instance of the program never takes the drag for its own.
QByteArray rowDragToken(const ListBox* list)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '/' +
           QByteArray::number(quintptr(list), 16);
}

} // namespace

QMimeData* ListBox::createRowDragData() const
{
    auto* mime = new QMimeData;
    mime->setData(kRowDragType, rowDragToken(this));
    return mime;
}

bool ListBox::isOwnRowDrag(const QMimeData* mime) const
{
    return mime && mime->hasFormat(kRowDragType) && mime->data(kRowDragType) == rowDragToken(this);
}

bool ListBox::viewportEvent(QEvent* event)
{
    if (handleRowDragMouse(event))
        return true;
    const bool handled = QListView::viewportEvent(event);
    if (event->type() == QEvent::Paint && !m_canvas.isBlank()) {
        QPainter painter(viewport());
        m_canvas.paint(painter);
    }
    return handled;
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // Scrolling carries the pixels along, those of the lines drawn over the
    // rows too, while the lines stay where they were drawn: paint afresh.
    if (!m_canvas.isBlank())
        viewport()->update();
}

bool ListBox::handleRowDragMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_releaseEndsDrag = false;
        m_pressPosition = press->position().toPoint();
        m_pressedRow = press->button() == Qt::LeftButton ? indexAt(m_pressPosition).row() : -1;
        return false;
    }
    case QEvent::MouseMove: {
        if (m_pressedRow < 0)
            return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton)) {
            m_pressedRow = -1;
            return false;
        }
        if ((move->position().toPoint() - m_pressPosition).manhattanLength() >=
            QApplication::startDragDistance())
            startRowDrag(std::exchange(m_pressedRow, -1));
        // Until the drag starts, moving selects nothing.
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedRow = -1;
        // The release that ended a drag is the drag's own; as a click it would
        // change the selection the drop has just made.
        return std::exchange(m_releaseEndsDrag, false);
    default:
        return false;
    }
}

void ListBox::startRowDrag(int row)
{
    // The dragged row is the row the press started on, even where the press
    // left the current row elsewhere.
    if (itemIndex() != row)
        setItemIndex(row);
    auto* drag = new QDrag(this);
    drag->setMimeData(createRowDragData());
    execDrag(*drag, Qt::MoveAction);
    setState(NoState);
    m_releaseEndsDrag = true;
}

bool ListBox::dragOverAccepted(QPoint pos, TDragState state)
{
    m_lastDragPosition = pos;
    bool accept = true;
    emit dragOver(pos.x(), pos.y(), state, accept);
    return accept;
}

bool ListBox::handleRowDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* over = static_cast<QDragMoveEvent*>(event);
        if (!isOwnRowDrag(over->mimeData())) {
            // Left to the window, which takes files dropped from the desktop.
            over->ignore();
            return false;
        }
        const bool entering = event->type() == QEvent::DragEnter;
        m_ownDragInside = true;
        const QPoint pos = viewport()->mapFrom(this, over->position().toPoint());
        if (dragOverAccepted(pos, entering ? dsDragEnter : dsDragMove))
            over->acceptProposedAction();
        else
            over->ignore();
        return true;
    }
    case QEvent::DragLeave:
        if (!std::exchange(m_ownDragInside, false))
            return false;
        dragOverAccepted(m_lastDragPosition, dsDragLeave);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!std::exchange(m_ownDragInside, false) || !isOwnRowDrag(drop->mimeData())) {
            drop->ignore();
            return false;
        }
        // As the drag leaves the list before its drop, the list's drawing is
        // taken away first, and the leave decides whether the drop happens.
        const QPoint pos = viewport()->mapFrom(this, drop->position().toPoint());
        if (!dragOverAccepted(pos, dsDragLeave)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        emit dragDrop(pos.x(), pos.y());
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
