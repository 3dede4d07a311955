#pragma once

#include "platform/files/NameList.h"
#include "platform/text/CollationKeys.h"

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
// - advance() does the rest a slice at a time: the full keys of the other
//   rows, then runs of rows sorted one by one, then merges of runs, each
//   slice short enough that a typed key never waits long for it; finish()
//   does what is left in one go.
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
        return m_complete || row < int(m_head.size()) || row == int(m_entries.size()) - 1;
    }
    // The name index of a placed row.
    uint32_t at(int row) const
    {
        if (m_complete)
            return m_rows[m_entries[size_t(row)].position];
        return row < int(m_head.size()) ? m_head[size_t(row)] : m_rows[m_last.position];
    }

    // One slice of the rest, scaled by rows: the keys of that many rows, or
    // one run of 8 times as many sorted, or 64 times as many rows merged.
    // Returns complete().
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
    auto byKey() const; // less() as a comparison object for the algorithms
    void sortRun(size_t rows);
    void merge(size_t rows);
    void openPair(size_t middle, size_t end);
    size_t mergeSome(size_t rows); // returns the rows merged
    void markComplete();

    const NameList& m_names;
    std::vector<uint32_t> m_rows;
    CollationKeys m_collation;
    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_keys; // every full key, one after the other
    std::vector<char16_t> m_text;
    // While the order is incomplete: the first rows' name indexes, and the
    // last row; m_entries is then being sorted and tells neither.
    std::vector<uint32_t> m_head;
    Entry m_last{};
    size_t m_nextKey = 0;    // the first entry past the head whose key is still to compute
    size_t m_runsSorted = 0; // the entries sorted in runs of m_runRows
    size_t m_runRows = 0;    // the length of the sorted runs, doubled by each merge pass
    size_t m_mergeStart = 0; // the first run of the pair being merged
    // The pair being merged: its first run, set apart, and where the merge stands.
    bool m_pairOpen = false;
    std::vector<Entry> m_firstRun;
    size_t m_left = 0;  // the first run's next row, in m_firstRun
    size_t m_right = 0; // the second run's next row
    size_t m_out = 0;   // where the next merged row goes
    size_t m_pairEnd = 0;
    bool m_complete = false;
};

} // namespace platform
