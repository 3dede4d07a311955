#pragma once

#include <QLocale>
#include <cstdint>
#include <vector>

struct UCollator;

namespace platform {

// ICU sort keys for a locale's alphabetical order with case ignored, made
// with the same collator settings as a case-insensitive QCollator of that
// locale, so that comparing two keys byte by byte orders their texts exactly
// as QCollator::compare does. Unlike QCollatorSortKey, a key goes into a
// buffer the caller owns: no allocation per text.
class CollationKeys {
public:
    explicit CollationKeys(const QLocale& locale);
    ~CollationKeys();
    CollationKeys(const CollationKeys&) = delete;
    CollationKeys& operator=(const CollationKeys&) = delete;

    // The key's first 4 bytes as the high half of a big-endian number, zeros
    // past its end, computed from the first few characters only: a fraction
    // of a full key's cost. When two texts' prefixes differ, their full keys
    // compare the same way: ICU does not promise it for a partial key
    // (ucol_nextSortKeyPart) and a full one (ucol_getSortKey), so
    // tests/test_locale_order.cpp holds them to it over texts chosen to part them.
    uint64_t prefix(const char16_t* text, int length) const;

    // Appends the key, its terminating zero included, to keys. A key holds no
    // other zero byte.
    void appendKey(const char16_t* text, int length, std::vector<uint8_t>& keys) const;

    // The first 8 bytes of a complete key as a big-endian number: its prefix
    // with twice the bytes.
    static uint64_t prefixOfKey(const uint8_t* key);

private:
    UCollator* m_collator = nullptr;
};

} // namespace platform
