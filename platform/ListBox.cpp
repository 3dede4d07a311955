/*
 * Shows rows of text in a list view backed by a private string model that the list owns. Every
 * change to the rows goes through the model's reset or append, so the view always gets the
 * matching model signals. A reset drops the current row and the selection, while an append keeps
 * them. Sorted mode re-sorts the whole list in the user's locale with case ignored. The current
 * row only raises click() when the user moves it with the mouse or the keyboard, because
 * setItemIndex() never goes through those event handlers.
 */
#include "platform/ListBox.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <algorithm>
#include <numeric>

namespace platform {

class StringListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list has rows only at the top level, so any valid parent reports no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The size check turns away an index that is left over from before a reset and now points
        // past the end.
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        // Display, accessibility and edit all get the same text; every other role gets an empty
        // value, so the view uses its defaults.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole)
            return m_rows.at(index.row());
        return {};
    }

    const QStringList& rows() const { return m_rows; }

    void reset(QStringList rows)
    {
        // A reset makes views drop their current index and selection, so after clear() or
        // setItems() itemIndex() returns -1.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    void append(const QString& text)
    {
        const int row = int(m_rows.size());
        // Only the new last row is announced, so the view keeps its current row and selection.
        beginInsertRows({}, row, row);
        m_rows.append(text);
        endInsertRows();
    }

private:
    QStringList m_rows;
};

namespace {

// The user's locale for sorting. Under the C locale a collator compares code
// points and cares about case, which puts "École" after "Zoé"; the languages'
// common root order stands in for it.
QLocale collationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

// Sorts in the user's locale ignoring case; each row's sort key is computed once.
QStringList sortedForLocale(const QStringList& rows)
{
    QCollator collator(collationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const QString& row : rows)
        keys.push_back(collator.sortKey(row));
    // The indexes are sorted rather than the strings, and stable_sort keeps equal keys in input
    // order: "abc" then "ABC" stays as given.
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.append(rows.at(i));
    return sorted;
}

} // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent), m_model(new StringListModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    // Edit text is offered, but the view never opens an editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBox::count() const { return m_model->rowCount(); }

// value() gives an empty string for a row out of range, such as -1 or count().
QString ListBox::item(int row) const { return m_model->rows().value(row); }

QStringList ListBox::items() const { return m_model->rows(); }

void ListBox::clear() { m_model->reset({}); }

void ListBox::addItem(const QString& text)
{
    // In sorted mode each addition re-sorts and resets the whole list, losing the current row;
    // filling a sorted list with setItems() sorts only once.
    if (m_sorted)
        setItems(items() << text);
    else
        m_model->append(text);
}

void ListBox::setItems(QStringList rows)
{
    m_model->reset(m_sorted ? sortedForLocale(rows) : std::move(rows));
}

void ListBox::setSorted(bool sorted)
{
    // Turning sorting off keeps the rows in their sorted order and does not bring back the order
    // in which they were added.
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (m_sorted)
        m_model->reset(sortedForLocale(m_model->rows()));
}

int ListBox::itemIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setItemIndex(int row)
{
    // A row out of range, such as -1, gives an invalid index, which clears the current row.
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) {
        setCurrentIndex({});
        return;
    }
    // With extended selection, NoUpdate moves only the focus row and leaves the user's selection
    // alone; with single selection, the row is also selected.
    const auto flags = multiSelect() ? QItemSelectionModel::NoUpdate
                                     : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
}

bool ListBox::multiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void ListBox::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
}

bool ListBox::event(QEvent* event)
{
    // A list's accessible description does not fall back to its hint.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QListView::event(event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    // The base handler runs first, so the current row has already changed when click handlers read
    // it; a press below the last row raises nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit click();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit dblClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // If a key leaves the row where it was, such as Up on the first row, no click is raised.
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    if (itemIndex() != before)
        emit click();
}

} // namespace platform
