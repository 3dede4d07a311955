#pragma once

#include "platform/widgets/list/ListBox.h"

#include <QEvent>
#include <QList>
#include <QPoint>

class QMimeData;

// Points of a list in its client coordinates (the rows' own area).
QPoint overRow(const platform::ListBox& list, int row);
QPoint belowLastRow(const platform::ListBox& list);
QPoint overFrame(const platform::ListBox& list);
// The list must show its vertical scroll bar.
QPoint overScrollBar(const platform::ListBox& list);

QList<int> selectedRows(const platform::ListBox& list);

// One event of a drag as the desktop hands it to the list, the point in the
// list's client coordinates; the result tells whether the event was accepted.
bool sendDragEvent(platform::ListBox& list, QEvent::Type type, QPoint client,
                   const QMimeData* data);
bool sendDragLeave(platform::ListBox& list);

// The drag of one of the list's rows coming to the list and dropped at the point.
void dropRowAt(platform::ListBox& list, QPoint client);

// What the user does to drag a row: the left button pressed on the row, the
// mouse moved past the drag distance to the point, then released. The drag
// the list starts, if any, is carried to that point and dropped there, as the
// desktop would; the result tells whether the list started one.
bool dragRowTo(platform::ListBox& list, int row, QPoint client);
