#pragma once

#include "platform/CollationKeys.h"
#include "platform/NameList.h"

#include <QLocale>
#include <cstdint>
#include <vector>

namespace platform {

// Puts rows of a NameList in the locale's alphabetical order, case ignored;
// rows whose names compare equal keep their order. The work comes in two
// steps so that a window can show the first rows at once:
// - the constructor orders the first rows (those a view shows) from each
//   name's short key prefix, computing full keys for the few rows that the
//   prefixes cannot tell apart, and finds the last row the same way (a list
//   view with rows of one size measures its rows on the last one);
// - advance() computes the full keys of the other rows a slice at a time,
//   then sorts them all; finish() does what is left in one go.
// The names must outlive the order.
class LocaleOrder {
public:
    // rows: indexes into names, in their current order. With headRows at
    // least the number of rows, everything is ordered at once.
    LocaleOrder(const NameList& names, std::vector<uint32_t> rows, const QLocale& locale,
                int headRows);

    bool complete() const { return m_complete; }
    // Whether a row is already known in its final place: the first rows and
    // the last one, or any once complete.
    bool placed(int row) const
    {
        return m_complete || row < m_headSize || row == int(m_entries.size()) - 1;
    }
    // The name index of a placed row.
    uint32_t at(int row) const
    {
        const bool last = !m_complete && row >= m_headSize;
        return m_rows[last ? m_last.position : m_entries[size_t(row)].position];
    }

    // Computes the keys of up to rows more rows (the final sort counts as a
    // slice of its own); returns complete().
    bool advance(int rows);
    void finish();

    // The name indexes in order; only once complete.
    std::vector<uint32_t> order() const;

private:
    struct Entry {
        uint64_t prefix;   // the key's first bytes
        uint32_t key;      // where the full key starts in m_keys, or kNoKey
        uint32_t position; // the row's place before sorting: ties keep it
    };
    static constexpr uint32_t kNoKey = UINT32_MAX;

    int decode(uint32_t position); // into m_text; returns the length
    void sortHead(int headRows);
    void findLast();
    void computeKey(Entry& entry);
    bool less(const Entry& a, const Entry& b) const;
    void sortAll();

    const NameList& m_names;
    std::vector<uint32_t> m_rows;
    CollationKeys m_collation;
    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_keys; // every full key, one after the other
    std::vector<char16_t> m_text;
    int m_headSize = 0;
    Entry m_last{};       // the last row, while the rows past the head are not in order
    size_t m_nextKey = 0; // the first entry past the head whose key is still to compute
    bool m_complete = false;
};

} // namespace platform
