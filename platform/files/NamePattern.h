#pragma once

#include <QString>
#include <vector>

namespace platform {

// A file-name pattern with the wildcards "*" (any run of characters, none
// included) and "?" (any one character). Letters of either case match each
// other, accented ones included (Unicode simple case folding).
//
// Names are matched as the UTF-8 bytes the file system holds, so a listing
// can reject most names without decoding them.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern);

    // name: a NUL-terminated UTF-8 file name.
    bool matches(const char* name) const;

private:
    bool matchesAscii(const unsigned char* name) const;
    bool matchesDecoded(const unsigned char* name) const;

    std::vector<char32_t> m_folded; // pattern with wildcards as the markers below
    // The folded first character when the pattern starts with one, else a marker.
    char32_t m_first;
    // Whether the name's bytes can be matched without decoding them: with
    // stars and ASCII characters only, and none that a non-ASCII character
    // folds to, a multi-byte character can only ever fall into a star.
    bool m_bytesSuffice = false;
    // A name containing '/' cannot exist in a folder; such a pattern matches nothing.
    bool m_matchesNothing = false;
    mutable std::vector<char32_t> m_buffer;
};

} // namespace platform
