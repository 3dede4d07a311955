#pragma once

#include "platform/files/NameList.h"
#include "platform/text/LocaleOrder.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QTimer>
#include <memory>
#include <vector>

namespace platform {

// The rows of a list: names kept in one block, each row's text made only when
// a view or a caller asks for it. Putting the rows in the locale's order shows
// the first rows at once and orders the rest in slices while the event loop is
// idle; whoever asks for a row past the ordered part (a view scrolled to the
// end, a command, items()) gets the whole order finished first, so every
// caller sees a complete, sorted list. reset() drops any unfinished order:
// the new rows stand as given until they are sorted in their turn.
class NameListModel : public QAbstractListModel {
public:
    explicit NameListModel(QObject* parent = nullptr);
    ~NameListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString text(int row) const;
    QStringList texts() const;

    void reset(NameList names);
    // headRows: how many rows a view shows at most, ordered before anything else.
    void sortInLocale(const QLocale& locale, int headRows);
    bool sortPending() const { return m_order != nullptr; }

private:
    uint32_t nameAt(int row) const;
    void finishOrder() const;
    void orderSlice();

    NameList m_names;
    // Row to name index, while no order is pending.
    mutable std::vector<uint32_t> m_rows;
    mutable std::unique_ptr<LocaleOrder> m_order;
    QTimer m_slice;
};

} // namespace platform
