#include "platform/widgets/list/ListBox.h"

#include "platform/base/Exceptions.h"
#include "platform/files/FileNameText.h"
#include "platform/text/CollationLocale.h"
#include "platform/widgets/list/NameListModel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace platform {
namespace {

// The current row carries the focus mark whether or not the list has the
// keyboard focus: the commands of the pop-up menu and the window's shortcuts
// act on it from wherever the focus is.
class CurrentRowMark : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        if (view && index == view->currentIndex())
            option->state |= QStyle::State_HasFocus;
    }
};

} // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent), m_model(new NameListModel(this))
{
    setModel(m_model);
    setItemDelegate(new CurrentRowMark(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A drag of a row is the list's own: Qt neither shows where a drop would
    // go nor moves rows. The list as a whole takes the drag, frame and scroll
    // bars included, so the drag stays in one place from edge to edge.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(false);
}

int ListBox::count() const
{
    return m_model->rowCount();
}

QString ListBox::item(int row) const
{
    QString text = m_model->text(row);
    if (hasUndecodableBytes(text))
        throw EUnreadableName(unreadableNameText(text));
    return text;
}

QStringList ListBox::items() const
{
    return m_model->texts();
}

void ListBox::clear()
{
    m_model->reset({});
}

void ListBox::setItems(const QStringList& rows)
{
    setItems(NameList::fromTexts(rows));
}

void ListBox::setItems(NameList rows)
{
    m_model->reset(std::move(rows));
    if (m_sorted)
        sortRows();
}

void ListBox::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (m_sorted)
        sortRows();
}

bool ListBox::sortPending() const
{
    return m_model->sortPending();
}

void ListBox::sortRows()
{
    // Twice the rows the view can show at most (rows are at least a line of
    // text high), so that the first page and the next are ready at once.
    const int rowsShown = viewport()->height() / std::max(1, fontMetrics().height()) + 1;
    m_model->sortInLocale(collationLocale(), std::max(kLeastFirstRows, 2 * rowsShown));
}

int ListBox::itemIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setItemIndex(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) {
        setCurrentIndex({});
        return;
    }
    const auto flags =
        multiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
}

bool ListBox::multiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListBox::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
    if (multi)
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

void ListBox::select(int row)
{
    if (row < 0 || row >= count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(row));
    if (multiSelect())
        selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select);
    else
        setItemIndex(row);
}

int ListBox::itemAtPos(QPoint pos, bool existing) const
{
    if (!viewport()->rect().contains(pos))
        return -1;
    const QModelIndex index = indexAt(pos);
    if (index.isValid())
        return index.row();
    return existing ? -1 : count();
}

QRect ListBox::itemRect(int row) const
{
    const int rows = count();
    if (row < 0 || row > rows)
        return {};
    if (row == rows && rows > 0) {
        const QRect last = itemRect(rows - 1);
        return last.translated(0, last.height());
    }
    // An empty list's first row would stand at the top.
    QRect rect = row < rows ? visualRect(model()->index(row, 0)) : QRect();
    rect.setLeft(0);
    rect.setWidth(viewport()->width());
    return rect;
}

bool ListBox::event(QEvent* event)
{
    if (handleRowDragEvent(event))
        return true;
    // A list's accessible description does not fall back to its hint.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    // A menu asked for by the mouse comes through the viewport; one asked for
    // from the keyboard comes here, and opens where the commands will act.
    if (event->type() == QEvent::ContextMenu && contextMenuPolicy() == Qt::CustomContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        emit customContextMenuRequested(keyboardMenuPoint());
        return true;
    }
    return QListView::event(event);
}

QPoint ListBox::keyboardMenuPoint() const
{
    const QRect row = visualRect(currentIndex()).intersected(viewport()->rect());
    return row.isEmpty() ? QPoint() : row.center();
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // The right button only asks for the pop-up menu; the menu's commands act
    // on the current row, so the button must not move it.
    if (event->button() == Qt::RightButton)
        return;
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit click();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QListView::mouseReleaseEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit dblClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    if (itemIndex() != before)
        emit click();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const
{
    // A click beside the rows of a single-selection list leaves its current
    // row, and that row's mark, where they are.
    if (!multiSelect() && !index.isValid() && event &&
        dynamic_cast<const QMouseEvent*>(event) != nullptr)
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl+click or Ctrl+Space would take the mark off the current row of a
    // single-selection list, which the commands still act on; a list box in
    // single selection never shows its current row unmarked.
    if (!multiSelect() &&
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

} // namespace platform
