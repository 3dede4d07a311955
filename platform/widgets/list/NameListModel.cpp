#include "platform/widgets/list/NameListModel.h"

#include "platform/files/FileNameText.h"

#include <numeric>

namespace platform {
namespace {

// A slice of the order's idle work: a few milliseconds of keys, short enough
// that a key typed meanwhile waits for nothing the user can notice.
constexpr int kRowsPerSlice = 4096;
// The first slice waits for a frame: the rows just ordered reach the screen first.
constexpr int kFirstSliceAfterMs = 16;
constexpr int kNextSliceAfterMs = 1;

} // namespace

NameListModel::NameListModel(QObject* parent) : QAbstractListModel(parent)
{
    // A timer, not a chain of posted events: between slices the event loop
    // waits, so the window's drawing reaches the screen (the display
    // connection is flushed when the loop waits) and typed keys come first.
    m_slice.setSingleShot(true);
    connect(&m_slice, &QTimer::timeout, this, &NameListModel::orderSlice);
}

NameListModel::~NameListModel() = default;

int NameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_names.size();
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole)
        return readableFileName(text(index.row()));
    return {};
}

QString NameListModel::text(int row) const
{
    if (row < 0 || row >= m_names.size())
        return {};
    return m_names.text(int(nameAt(row)));
}

QStringList NameListModel::texts() const
{
    finishOrder();
    QStringList all;
    all.reserve(m_names.size());
    for (uint32_t name : m_rows)
        all.append(m_names.text(int(name)));
    return all;
}

uint32_t NameListModel::nameAt(int row) const
{
    if (m_order && !m_order->placed(row))
        finishOrder();
    return m_order ? m_order->at(row) : m_rows[size_t(row)];
}

void NameListModel::finishOrder() const
{
    if (!m_order)
        return;
    m_order->finish();
    m_rows = m_order->order();
    m_order.reset();
}

void NameListModel::reset(NameList names)
{
    beginResetModel();
    m_order.reset();
    m_names = std::move(names);
    m_rows.resize(size_t(m_names.size()));
    std::iota(m_rows.begin(), m_rows.end(), 0u);
    endResetModel();
}

void NameListModel::sortInLocale(const QLocale& locale, int headRows)
{
    beginResetModel();
    finishOrder();
    m_order = std::make_unique<LocaleOrder>(m_names, std::move(m_rows), locale, headRows);
    m_rows.clear();
    if (m_order->complete())
        finishOrder();
    endResetModel();
    if (m_order)
        m_slice.start(kFirstSliceAfterMs);
}

void NameListModel::orderSlice()
{
    if (!m_order)
        return;
    if (m_order->advance(kRowsPerSlice))
        finishOrder();
    else
        m_slice.start(kNextSliceAfterMs);
}

} // namespace platform
