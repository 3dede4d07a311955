#include "platform/files/NamePattern.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

class NamePatternCases : public ::testing::TestWithParam<Case> {};

TEST_P(NamePatternCases, MatchesAsTheFileSystemSearchDoes)
{
    const Case& c = GetParam();
    const platform::NamePattern pattern(QString::fromUtf8(c.pattern));
    EXPECT_EQ(pattern.matches(c.name), c.matches) << c.pattern << " / " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamePatternCases,
    ::testing::Values(
        // Begins-with and contains, case ignored for ASCII letters.
        Case{"du*", "DUPONT Jean", true}, Case{"du*", "Durand", true},
        Case{"du*", "ADUPONT", false}, Case{"*on*", "ONFRAY", true}, Case{"*on*", "DUPONT", true},
        Case{"*on*", "Léon", true}, Case{"*on*", "Martin", false},
        // Accented letters of either case match each other, wherever they stand.
        Case{"él*", "ÉLODIE Marie", true}, Case{"ÉL*", "élodie", true}, Case{"*é*", "BÉNÉ", true},
        Case{"el*", "ÉLODIE", false},
        // Non-ASCII letters that fold to ASCII: the Kelvin sign and the long s.
        Case{"ka*",
             "\xE2\x84\xAA"
             "arl",
             true},
        Case{"\xE2\x84\xAA"
             "a*",
             "KARL", true},
        Case{"sa*",
             "\xC5\xBF"
             "am",
             true},
        Case{"*k*", "\xE2\x84\xAA", true}, Case{"*s*", "ba\xC5\xBF", true},
        // ASCII patterns meet accented names without mistaking their bytes.
        Case{"*e*", "H\xC3\xA9l\xC3\xA8ne", true},
        Case{"*e*",
             "\xC3\x89L\xC3\x89"
             "A",
             false},
        Case{"*lo*", "\xC3\x89LODIE", true}, Case{"du*", "DU\xC3\x89", true},
        // Wildcards.
        Case{"* Paul*", "DUPONT Paul", true}, Case{"* Paul*", "MARTIN Paul 1950", true},
        Case{"* Paul*", "PAULIN Jean", false}, Case{"d?pont*", "Dupont", true},
        Case{"d?pont*", "Dpont", false}, Case{"??*", "ab", true}, Case{"??*", "a", false},
        Case{"?l*", "élise", true}, Case{"*a*b*c*", "xaybzc", true},
        Case{"*a*b*c*", "xaycb", false}, Case{"**x", "abx", true}, Case{"a*", "", false},
        // Blanks are characters like any other.
        Case{"  *", "  BLANC", true}, Case{"  *", " BLANC", false},
        // A malformed UTF-8 name is matched as far as it reads; it never crashes.
        Case{"ab*", "ab\xC3", true}, Case{"*\xC3\xA9*", "x\xC3", false},
        // No entry of a folder has '/' in its name.
        Case{"du/*", "du", false}));

} // namespace
