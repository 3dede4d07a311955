#include "platform/files/NamePattern.h"

#include "platform/files/FileNameText.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <bitset>
#include <cstring>

namespace platform {
namespace {

// Outside the Unicode range, so no character is mistaken for a wildcard.
constexpr char32_t kAnyRun = 0xFFFFFFFF;
constexpr char32_t kAnyOne = 0xFFFFFFFE;

char32_t foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : c;
}

char32_t foldUnicode(char32_t c)
{
    return c < 0x80 ? foldAscii(c) : QChar::toCaseFolded(c);
}

// The ASCII characters that some other character folds to (the Kelvin sign
// to k, the long s to s). Cased letters all lie in the first two planes.
bool foldedIntoFromBeyondAscii(char32_t c)
{
    static const std::bitset<0x80> targets = [] {
        std::bitset<0x80> found;
        for (char32_t other = 0x80; other < 0x20000; ++other)
            if (const char32_t folded = QChar::toCaseFolded(other); folded < 0x80)
                found.set(folded);
        return found;
    }();
    return c < 0x80 && targets.test(c);
}

// Classic wildcard matching with one backtracking point (the last "*" seen):
// linear for the usual patterns, and never recursive.
template <typename Char, typename Fold>
bool wildcardMatch(const std::vector<char32_t>& pattern, const Char* name, size_t length, Fold fold)
{
    size_t p = 0, n = 0;
    size_t starP = size_t(-1), starN = 0;
    while (n < length) {
        if (p < pattern.size() && pattern[p] == kAnyRun) {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != size_t(-1)) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

} // namespace

NamePattern::NamePattern(const QString& pattern)
{
    m_matchesNothing = pattern.contains(QLatin1Char('/'));
    for (char32_t c : pattern.toUcs4()) {
        if (c == '*') {
            if (m_folded.empty() || m_folded.back() != kAnyRun)
                m_folded.push_back(kAnyRun);
        } else if (c == '?') {
            m_folded.push_back(kAnyOne);
        } else {
            m_folded.push_back(foldUnicode(c));
        }
    }
    m_first = m_folded.empty() ? kAnyRun : m_folded.front();
    m_bytesSuffice = std::all_of(m_folded.begin(), m_folded.end(), [](char32_t c) {
        return c == kAnyRun || (c < 0x80 && !foldedIntoFromBeyondAscii(c));
    });
}

bool NamePattern::matches(const char* name) const
{
    if (m_matchesNothing)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    // An ASCII character folds to ASCII only: when the name starts with one
    // and the pattern starts with another letter, the name is out without
    // decoding it. Non-ASCII first bytes go the full way (the Kelvin sign folds to k).
    if (m_first != kAnyRun && m_first != kAnyOne && bytes[0] < 0x80 &&
        foldAscii(bytes[0]) != m_first)
        return false;
    if (m_bytesSuffice)
        return matchesAscii(bytes);
    for (const unsigned char* s = bytes; *s; ++s)
        if (*s >= 0x80)
            return matchesDecoded(bytes);
    return matchesAscii(bytes);
}

bool NamePattern::matchesAscii(const unsigned char* name) const
{
    return wildcardMatch(m_folded, name, std::strlen(reinterpret_cast<const char*>(name)),
                         foldAscii);
}

bool NamePattern::matchesDecoded(const unsigned char* name) const
{
    m_buffer.clear();
    while (*name)
        m_buffer.push_back(foldUnicode(decodeFileNameCharacter(name)));
    return wildcardMatch(m_folded, m_buffer.data(), m_buffer.size(), [](char32_t c) { return c; });
}

} // namespace platform
