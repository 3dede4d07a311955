/*
 * Picks the locale that lists sort in, and sorts strings by collator keys computed once each; it
 * orders the indexes with a stable sort, so equal keys keep their input order.
 */
#include "platform/LocaleSort.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <vector>

namespace platform {

QLocale collationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

QStringList sortedForLocale(QStringList rows, const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    // Going over a const view keeps the shared list from detaching before its rows are moved out.
    for (const QString& row : std::as_const(rows))
        keys.push_back(collator.sortKey(row));
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(rows.size());
    // Moving the rows spares a reference count update per row.
    for (int i : order)
        sorted.append(std::move(rows[i]));
    return sorted;
}

} // namespace platform
