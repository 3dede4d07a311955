#pragma once

#include "platform/widgets/list/ListBox.h"

#include <QString>

using platform::dsDragEnter;
using platform::dsDragLeave;
using platform::dsDragMove;
using platform::TDragState;

// The drop bar: one for the whole program. Drawn tells whether a bar is on
// the screen now; Row is the row along whose top edge it was last drawn, and
// may be the row count (the bar under the last row).
extern bool DropBarDrawn;
extern int DropBarRow;

// The whole of a list's drag-over event, for a row dragged within the list:
// accepts the drag and keeps a drop bar along the top edge of the row under
// the mouse. A source other than the list is left alone, accept untouched.
void DrawListDropBar(platform::ListBox& listBox, const QObject* source, int x, int y,
                     TDragState state, bool& accept);

// The first step of a list's drop: the source's current row is the dragged
// row, the row just above the drop bar the target. True when both are named;
// both rows are then selected and the list is in multiple selection. With a
// source other than the list, only the dragged text is named.
bool GetListDropTarget(platform::ListBox& listBox, const platform::ListBox& source, int x, int y,
                       QString& draggedText, QString& targetText);
