#include "platform/text/LocaleOrder.h"

#include "platform/files/FileNameText.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Below this many rows, ordering everything at once costs less than the steps.
constexpr int kWholeSortBelow = 4096;
// A slice's work per row of keys: comparing two entries costs a fraction of
// a key, merging them a fraction of sorting them.
constexpr size_t kRunRowsPerKeyRow = 8;
constexpr size_t kMergeRowsPerKeyRow = 64;

} // namespace

LocaleOrder::LocaleOrder(const NameList& names, std::vector<uint32_t> rows, const QLocale& locale,
                         int headRows)
    : m_names(names), m_rows(std::move(rows)), m_collation(locale)
{
    m_entries.resize(m_rows.size());
    // A key takes about as many bytes as its name's text. Reserved, not
    // touched: only the pages the keys fill become resident.
    m_keys.reserve(names.byteCount() * 3 / 2 + m_rows.size() * 8);
    if (m_rows.size() < size_t(kWholeSortBelow) || size_t(std::max(headRows, 0)) >= m_rows.size()) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_entries[i] = {0, kNoKey, uint32_t(i)};
        finish();
        return;
    }
    sortHead(headRows);
}

int LocaleOrder::decode(uint32_t position)
{
    // The text of NameList::text(), into a buffer that serves every row.
    const QByteArrayView name = m_names.bytes(int(m_rows[position]));
    if (m_text.size() < size_t(name.size()) + 1)
        m_text.resize(size_t(name.size()) + 1);
    return int(decodeFileNameInto(name.data(), m_text.data()));
}

void LocaleOrder::computeKey(Entry& entry)
{
    const int length = decode(entry.position);
    entry.key = uint32_t(m_keys.size());
    m_collation.appendKey(m_text.data(), length, m_keys);
    entry.prefix = CollationKeys::prefixOfKey(m_keys.data() + entry.key);
}

bool LocaleOrder::less(const Entry& a, const Entry& b) const
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    // Equal prefixes that end in a zero byte hold the whole keys.
    if (a.prefix & 0xFF) {
        const int rest = std::strcmp(reinterpret_cast<const char*>(m_keys.data() + a.key + 8),
                                     reinterpret_cast<const char*>(m_keys.data() + b.key + 8));
        if (rest != 0)
            return rest < 0;
    }
    return a.position < b.position;
}

auto LocaleOrder::byKey() const
{
    return [this](const Entry& a, const Entry& b) { return less(a, b); };
}

void LocaleOrder::sortHead(int headRows)
{
    // Every row's prefix costs a fraction of its full key; the rows whose
    // prefix is at most the headRows-th smallest are the only ones that can
    // come first, and only they get full keys now.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int length = decode(uint32_t(i));
        m_entries[i] = {m_collation.prefix(m_text.data(), length), kNoKey, uint32_t(i)};
    }
    const size_t wanted = std::min(size_t(std::max(headRows, 1)), m_entries.size());
    const auto byPrefix = [](const Entry& a, const Entry& b) { return a.prefix < b.prefix; };
    std::nth_element(m_entries.begin(), m_entries.begin() + long(wanted - 1), m_entries.end(),
                     byPrefix);
    const uint64_t last = m_entries[wanted - 1].prefix;
    const auto headEnd = std::partition(m_entries.begin(), m_entries.end(),
                                        [last](const Entry& e) { return e.prefix <= last; });
    for (auto it = m_entries.begin(); it != headEnd; ++it)
        computeKey(*it);
    std::sort(m_entries.begin(), headEnd, byKey());
    m_nextKey = size_t(headEnd - m_entries.begin());
    m_head.reserve(m_nextKey);
    for (auto it = m_entries.begin(); it != headEnd; ++it)
        m_head.push_back(m_rows[it->position]);
    findLast();
}

void LocaleOrder::findLast()
{
    if (m_nextKey == m_entries.size()) {
        m_last = m_entries.back();
        return;
    }
    // Past the head, only the rows with the greatest prefix can come last.
    const auto rest = m_entries.begin() + long(m_nextKey);
    const uint64_t greatest =
        std::max_element(rest, m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.prefix < b.prefix;
        })->prefix;
    const Entry* last = nullptr;
    for (auto it = rest; it != m_entries.end(); ++it) {
        if (it->prefix != greatest)
            continue;
        computeKey(*it);
        if (!last || less(*last, *it))
            last = &*it;
    }
    m_last = *last;
}

bool LocaleOrder::advance(int rows)
{
    if (m_complete)
        return true;
    const size_t slice = size_t(std::max(rows, 1));
    if (m_nextKey < m_entries.size()) {
        const size_t end = std::min(m_entries.size(), m_nextKey + slice);
        for (; m_nextKey < end; ++m_nextKey)
            if (m_entries[m_nextKey].key == kNoKey)
                computeKey(m_entries[m_nextKey]);
    } else if (m_runsSorted < m_entries.size()) {
        sortRun(slice * kRunRowsPerKeyRow);
    } else {
        merge(slice * kMergeRowsPerKeyRow);
    }
    return m_complete;
}

void LocaleOrder::sortRun(size_t rows)
{
    // The whole set, head included, so the order rests on the full keys alone.
    if (m_runRows == 0)
        m_runRows = rows;
    const size_t end = std::min(m_entries.size(), m_runsSorted + m_runRows);
    std::sort(m_entries.begin() + long(m_runsSorted), m_entries.begin() + long(end), byKey());
    m_runsSorted = end;
    if (m_runsSorted == m_entries.size() && m_runRows >= m_entries.size())
        markComplete();
}

void LocaleOrder::merge(size_t rows)
{
    // Pairs of neighbouring runs, one pass after the other. A slice can stop
    // inside a pair; finish() then ends that pair first.
    const size_t count = m_entries.size();
    for (size_t merged = 0; m_runRows < count && merged < rows;) {
        const size_t middle = std::min(count, m_mergeStart + m_runRows);
        const size_t end = std::min(count, middle + m_runRows);
        if (middle < end) {
            if (!m_pairOpen)
                openPair(middle, end);
            merged += mergeSome(rows - merged);
            if (m_pairOpen)
                return;
        }
        m_mergeStart = end;
        if (m_mergeStart == count) {
            m_mergeStart = 0;
            m_runRows *= 2;
        }
    }
    if (m_runRows >= count)
        markComplete();
}

void LocaleOrder::openPair(size_t middle, size_t end)
{
    // The first run waits in a buffer while the merge fills its place from
    // the front: the merge never writes past the second run's next row.
    m_firstRun.assign(m_entries.begin() + long(m_mergeStart), m_entries.begin() + long(middle));
    m_left = 0;
    m_right = middle;
    m_out = m_mergeStart;
    m_pairEnd = end;
    m_pairOpen = true;
}

size_t LocaleOrder::mergeSome(size_t rows)
{
    const auto less = byKey();
    const size_t first = m_out;
    const size_t stop = std::min(m_pairEnd, m_out + rows);
    while (m_out < stop && m_left < m_firstRun.size()) {
        if (m_right < m_pairEnd && less(m_entries[m_right], m_firstRun[m_left]))
            m_entries[m_out++] = m_entries[m_right++];
        else
            m_entries[m_out++] = m_firstRun[m_left++];
    }
    // Once the first run is out, the rest of the second stands in its place.
    if (m_left == m_firstRun.size()) {
        m_pairOpen = false;
        m_firstRun.clear();
    }
    return m_out - first;
}

void LocaleOrder::finish()
{
    if (m_complete)
        return;
    for (; m_nextKey < m_entries.size(); ++m_nextKey)
        if (m_entries[m_nextKey].key == kNoKey)
            computeKey(m_entries[m_nextKey]);
    if (m_pairOpen)
        mergeSome(m_pairEnd);
    // Whatever the runs and merges did so far, one sort of the whole set.
    std::sort(m_entries.begin(), m_entries.end(), byKey());
    markComplete();
}

void LocaleOrder::markComplete()
{
    m_complete = true;
    m_head = {};
    m_firstRun = {};
}

std::vector<uint32_t> LocaleOrder::order() const
{
    std::vector<uint32_t> names(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        names[i] = m_rows[m_entries[i].position];
    return names;
}

} // namespace platform
