#include "utils/tovu_DRAG.h"

bool DropBarDrawn = false;
int DropBarRow = 0;

namespace {

// The bar along the row's top edge. The bar inverts what lies under it, so
// drawing it again where it stands takes it away.
void toggleBarAt(platform::ListBox& listBox, int row)
{
    const QRect rect = listBox.itemRect(row);
    platform::ListCanvas& canvas = listBox.canvas();
    canvas.setPenWidth(2);
    canvas.moveTo(rect.left(), rect.top());
    canvas.lineTo(rect.left() + rect.width(), rect.top());
}

} // namespace

void DrawListDropBar(platform::ListBox& listBox, const QObject* source, int x, int y,
                     TDragState state, bool& accept)
{
    if (source != &listBox)
        return;
    accept = true;
    switch (state) {
    case dsDragMove: {
        const int row = listBox.itemAtPos({x, y}, false);
        if (DropBarDrawn)
            toggleBarAt(listBox, DropBarRow);
        toggleBarAt(listBox, row);
        DropBarRow = row;
        DropBarDrawn = true;
        break;
    }
    case dsDragLeave:
        if (DropBarDrawn)
            toggleBarAt(listBox, DropBarRow);
        DropBarDrawn = false;
        break;
    case dsDragEnter:
        break;
    }
}

bool GetListDropTarget(platform::ListBox& listBox, const platform::ListBox& source, int x, int y,
                       QString& draggedText, QString& targetText)
{
    const int dragged = source.itemIndex();
    if (dragged == -1)
        return false;
    draggedText = source.item(dragged);
    if (&source != &listBox)
        return true;
    // The bar runs along the top edge of the row under the mouse: the target
    // is the row above it.
    const int target = listBox.itemAtPos({x, y}, false) - 1;
    if (target < 0)
        return false;
    targetText = listBox.item(target);
    listBox.setMultiSelect(true);
    listBox.select(dragged);
    listBox.select(target);
    return true;
}
