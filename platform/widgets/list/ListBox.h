#pragma once

#include "platform/files/NameList.h"
#include "platform/widgets/list/ListCanvas.h"

#include <QListView>
#include <QStringList>

class QMimeData;

namespace platform {

class NameListModel;

// Where a drag of a row stands when it reaches the list.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The result list: a view over a model of names in one block with uniform
// rows, so a million rows fill and scroll quickly. Offers what the window
// needs of a list box: rows, a current row, an optional sorted mode (the
// user's locale, case ignored) and single or multiple selection. A sorted fill
// orders the rows the view shows first and the rest while the window is idle;
// every row asked for comes from the complete order.
// Changing the current row from code raises no click. A right click never
// moves the current row, and in single selection the current row always
// stays highlighted. The current row carries the focus mark in both modes,
// whether or not the list has the focus. A pop-up menu asked for from the
// keyboard opens at the current row.
class ListBox : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    int count() const;
    // The text of a row, for a command to act on. A row whose name is not
    // valid UTF-8 (see decodeFileName) raises EUnreadableName: its text,
    // spelt back, could name another entry. Rows show such names with U+FFFD.
    QString item(int row) const;
    // Every row's text as listed, stand-ins included: not for commands.
    QStringList items() const;
    void clear();
    void setItems(const QStringList& rows);
    void setItems(NameList rows);

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    // Whether part of the sorted order is still to be worked out while idle.
    bool sortPending() const;

    // The current row, -1 for none.
    int itemIndex() const;
    void setItemIndex(int row);

    // Multiple selection (extended: Shift and Ctrl widen it). The rows, the
    // top row and the current row stay across a switch; back in single
    // selection the current row is the one selected row.
    bool multiSelect() const;
    void setMultiSelect(bool multi);

    // Selects the row, in multiple selection beside the rows already selected;
    // raises EListError for a row that does not exist.
    void select(int row);

    // Positions in the client area, the rows' own area without the frame and
    // the scroll bars. The row under the point, counting from the top visible
    // row: -1 outside the client area; below the last row, -1 when existing
    // is set, the row count otherwise.
    int itemAtPos(QPoint pos, bool existing) const;
    // A row's rectangle, as wide as the client area; for the row count, the
    // last row's moved down by one row; an empty rectangle for any other row.
    QRect itemRect(int row) const;

    // What code draws over the rows.
    ListCanvas& canvas() { return m_canvas; }

    // The data of a drag of one of this list's rows: of a private type, which
    // only this list takes.
    QMimeData* createRowDragData() const;

signals:
    // A click by the user: the mouse on a row, or the keyboard moving the current row.
    void click();
    // A double click anywhere on the list.
    void dblClick();
    // A drag of one of the list's own rows over the list, whose point is in
    // client coordinates. A leave comes right before the drop, whose accept
    // flag then decides whether the drop comes.
    void dragOver(int x, int y, platform::TDragState state, bool& accept);
    void dragDrop(int x, int y);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // The drag of a row: pressing the left button on a row and moving past
    // the desktop's drag distance drags that row.
    bool handleRowDragMouse(QEvent* event);
    void startRowDrag(int row);
    // Drags over the whole list, frame and scroll bars included.
    bool handleRowDragEvent(QEvent* event);
    bool isOwnRowDrag(const QMimeData* mime) const;
    bool dragOverAccepted(QPoint pos, TDragState state);
    // Where a pop-up menu opened from the keyboard appears, in viewport coordinates.
    QPoint keyboardMenuPoint() const;

    static constexpr int kLeastFirstRows = 64;
    void sortRows();

    NameListModel* m_model;
    bool m_sorted = false;
    ListCanvas m_canvas{viewport()};
    int m_pressedRow = -1;
    QPoint m_pressPosition;
    bool m_releaseEndsDrag = false;
    bool m_ownDragInside = false;
    QPoint m_lastDragPosition;
};

} // namespace platform
