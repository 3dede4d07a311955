#include "platform/LocaleOrder.h"

#include "platform/FileNameText.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Below this many rows, ordering everything at once costs less than the steps.
constexpr int kWholeSortBelow = 4096;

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
    std::sort(m_entries.begin(), headEnd,
              [this](const Entry& a, const Entry& b) { return less(a, b); });
    m_headSize = int(headEnd - m_entries.begin());
    m_nextKey = size_t(m_headSize);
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
    if (m_nextKey == m_entries.size()) {
        sortAll();
        return true;
    }
    const size_t end = std::min(m_entries.size(), m_nextKey + size_t(std::max(rows, 1)));
    for (; m_nextKey < end; ++m_nextKey)
        if (m_entries[m_nextKey].key == kNoKey)
            computeKey(m_entries[m_nextKey]);
    return false;
}

void LocaleOrder::finish()
{
    if (m_complete)
        return;
    for (; m_nextKey < m_entries.size(); ++m_nextKey)
        if (m_entries[m_nextKey].key == kNoKey)
            computeKey(m_entries[m_nextKey]);
    sortAll();
}

void LocaleOrder::sortAll()
{
    // The whole set, head included, so the order rests on the full keys alone.
    std::sort(m_entries.begin(), m_entries.end(),
              [this](const Entry& a, const Entry& b) { return less(a, b); });
    m_complete = true;
}

std::vector<uint32_t> LocaleOrder::order() const
{
    std::vector<uint32_t> names(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        names[i] = m_rows[m_entries[i].position];
    return names;
}

} // namespace platform
