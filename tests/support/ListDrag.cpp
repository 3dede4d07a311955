/*
 * Test helpers that place points in a list's client coordinates and drive drags on the list. Drag
 * events are built and sent directly; when the list starts a real drag from mouse input, the drag
 * seam's carrier takes the place of the desktop and sends that drag's enter, move and drop events
 * to the given point.
 */
#include "ListDrag.h"

#include "platform/widgets/list/DragExec.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

QPoint overRow(const platform::ListBox& list, int row)
{
    return list.itemRect(row).center();
}

QPoint belowLastRow(const platform::ListBox& list)
{
    // Asks for the rectangle of row index count, one past the last row.
    return list.itemRect(list.count()).center();
}

QPoint overFrame(const platform::ListBox& list)
{
    // x of -1 lies just left of the client area, at the height of the first row.
    return {-1, overRow(list, 0).y()};
}

QPoint overScrollBar(const platform::ListBox& list)
{
    const QScrollBar* bar = list.verticalScrollBar();
    // The scroll bar is not inside the viewport, so its center is mapped through global
    // coordinates into the viewport's coordinates.
    return list.viewport()->mapFromGlobal(bar->mapToGlobal(bar->rect().center()));
}

QList<int> selectedRows(const platform::ListBox& list)
{
    QList<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes())
        rows.append(index.row());
    // Sorted so the result does not depend on the order in which the selection model lists
    // indexes.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool sendDragEvent(platform::ListBox& list, QEvent::Type type, QPoint client, const QMimeData* data)
{
    // Events go to the list widget itself, so the point is moved from viewport coordinates to the
    // list's coordinates.
    const QPoint at = list.viewport()->mapTo(&list, client);
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(at, Qt::MoveAction, data, Qt::LeftButton,
                                                  Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(at, Qt::MoveAction, data, Qt::LeftButton,
                                                 Qt::NoModifier);
    else
        event =
            std::make_unique<QDropEvent>(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, event.get());
    return event->isAccepted();
}

bool sendDragLeave(platform::ListBox& list)
{
    QDragLeaveEvent leave;
    return QApplication::sendEvent(&list, &leave);
}

void dropRowAt(platform::ListBox& list, QPoint client)
{
    // The data comes from the list's own row drag and is freed once the drop has been sent.
    const std::unique_ptr<QMimeData> data(list.createRowDragData());
    sendDragEvent(list, QEvent::DragEnter, client, data.get());
    sendDragEvent(list, QEvent::DragMove, client, data.get());
    sendDragEvent(list, QEvent::Drop, client, data.get());
}

bool dragRowTo(platform::ListBox& list, int row, QPoint client)
{
    bool started = false;
    // The carrier runs in place of executing the drag: it delivers enter, move and drop
    // synchronously with the drag's own data, then answers move when the drop was accepted and
    // ignore otherwise.
    platform::dragSeam::setCarrier([&](QDrag& drag) {
        started = true;
        sendDragEvent(list, QEvent::DragEnter, client, drag.mimeData());
        sendDragEvent(list, QEvent::DragMove, client, drag.mimeData());
        return sendDragEvent(list, QEvent::Drop, client, drag.mimeData()) ? Qt::MoveAction
                                                                          : Qt::IgnoreAction;
    });
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, overRow(list, row));
    QTest::mouseMove(list.viewport(), client);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, client);
    // Puts the default carrier back so later tests do not use this capture.
    platform::dragSeam::reset();
    return started;
}
