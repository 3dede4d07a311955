#include "platform/text/CollationKeys.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

namespace platform {
namespace {

constexpr int kPrefixBytes = 8;
// ICU's cost grows with the characters it reads: half the bytes, half the time.
constexpr int kPartialBytes = 4;

uint64_t bigEndian(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < kPrefixBytes; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

CollationKeys::CollationKeys(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name =
        locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    m_collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        m_collator = nullptr;
        return;
    }
    // What QCollator sets for a case-insensitive comparison: canonical
    // equivalents compare equal, case is ignored (accents are not), digits
    // compare one by one and punctuation counts.
    const UColAttribute attributes[] = {UCOL_NORMALIZATION_MODE, UCOL_STRENGTH,
                                        UCOL_NUMERIC_COLLATION, UCOL_ALTERNATE_HANDLING};
    const UColAttributeValue values[] = {UCOL_ON, UCOL_SECONDARY, UCOL_OFF, UCOL_NON_IGNORABLE};
    for (size_t i = 0; i < std::size(attributes); ++i) {
        status = U_ZERO_ERROR;
        ucol_setAttribute(m_collator, attributes[i], values[i], &status);
    }
}

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

uint64_t CollationKeys::prefix(const char16_t* text, int length) const
{
    uint8_t bytes[kPrefixBytes] = {};
    if (m_collator) {
        UCharIterator iterator;
        uiter_setString(&iterator, text, length);
        uint32_t state[2] = {0, 0};
        UErrorCode status = U_ZERO_ERROR;
        ucol_nextSortKeyPart(m_collator, &iterator, state, bytes, kPartialBytes, &status);
    }
    return bigEndian(bytes);
}

void CollationKeys::appendKey(const char16_t* text, int length, std::vector<uint8_t>& keys) const
{
    if (!m_collator) {
        keys.push_back(0);
        return;
    }
    // A name's key nearly always fits here; the rare longer one is made twice.
    uint8_t key[512];
    const int needed = ucol_getSortKey(m_collator, text, length, key, int(sizeof key));
    if (needed <= int(sizeof key)) {
        keys.insert(keys.end(), key, key + needed);
        return;
    }
    const size_t start = keys.size();
    keys.resize(start + size_t(needed));
    ucol_getSortKey(m_collator, text, length, keys.data() + start, needed);
}

uint64_t CollationKeys::prefixOfKey(const uint8_t* key)
{
    uint8_t bytes[kPrefixBytes] = {};
    for (int i = 0; i < kPrefixBytes && key[i]; ++i)
        bytes[i] = key[i];
    return bigEndian(bytes);
}

} // namespace platform
