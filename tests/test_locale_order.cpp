// Many rows put in order a slice at a time, as the window's idle time does
// it: the first rows and the last stay readable at every step, and the end
// is the collator's order, whatever step the rest is finished at.
#include "platform/files/NameList.h"
#include "platform/text/CollationKeys.h"
#include "platform/text/LocaleOrder.h"
#include "tests/support/OrderingNames.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

constexpr int kRows = 6000; // enough to be ordered in steps
constexpr int kFirstRows = 40;
// Small slices: runs of 128 rows, merges of 1,024 rows a slice, so there are
// many runs, six merge passes and slices that stop inside a pair.
constexpr int kSliceRows = 16;

const QStringList& names()
{
    static const QStringList all = mixedNames(kRows);
    return all;
}

const QStringList& expected()
{
    static const QStringList all = collatorOrder(names());
    return all;
}

std::vector<uint32_t> listingOrder()
{
    std::vector<uint32_t> rows(static_cast<size_t>(kRows));
    std::iota(rows.begin(), rows.end(), 0u);
    return rows;
}

// The names in their listing order, being put in the locale's order.
struct SlicedOrder {
    const platform::NameList list = platform::NameList::fromTexts(names());
    platform::LocaleOrder order{list, listingOrder(), QLocale(QLocale::French, QLocale::France),
                                kFirstRows};

    QString rowText(int row) const { return names().at(int(order.at(row))); }
    QStringList ordered() const
    {
        QStringList texts;
        for (uint32_t name : order.order())
            texts.append(names().at(int(name)));
        return texts;
    }
};

TEST(LocaleOrderInSlices, TheFirstAndLastRowsStayReadableAtEverySlice)
{
    SlicedOrder o;
    ASSERT_FALSE(o.order.complete());
    int slices = 0;
    do {
        for (int row = 0; row < kFirstRows; ++row) {
            ASSERT_TRUE(o.order.placed(row)) << "slice " << slices;
            ASSERT_EQ(o.rowText(row), expected().at(row)) << "slice " << slices << ", row " << row;
        }
        ASSERT_TRUE(o.order.placed(kRows - 1));
        ASSERT_EQ(o.rowText(kRows - 1), expected().last()) << "slice " << slices;
        ++slices;
    } while (!o.order.advance(kSliceRows) && slices < 100000);

    EXPECT_TRUE(o.order.complete());
    // The keys alone take this many slices; the runs and merges come on top.
    EXPECT_GT(slices, (kRows - kFirstRows) / kSliceRows);
    EXPECT_EQ(firstDifference(o.ordered(), expected()), "");
}

// Finishing after a share, in thousandths, of the slices a complete order
// takes: with these sizes the keys take the first 82%, the runs the next 11%
// and the merges the rest; the shares around each boundary are there twice.
class LocaleOrderFinishedEarly : public ::testing::TestWithParam<int> {};

TEST_P(LocaleOrderFinishedEarly, FinishingAfterAnyNumberOfSlicesGivesTheCollatorOrder)
{
    int total = 0;
    {
        SlicedOrder counting;
        while (!counting.order.advance(kSliceRows))
            ++total;
    }
    SlicedOrder o;
    for (int slice = 0; slice < total * GetParam() / 1000; ++slice)
        ASSERT_FALSE(o.order.advance(kSliceRows));
    o.order.finish();
    EXPECT_TRUE(o.order.complete());
    EXPECT_EQ(firstDifference(o.ordered(), expected()), "");
    EXPECT_EQ(o.rowText(0), expected().first());
    EXPECT_EQ(o.rowText(kRows - 1), expected().last());
}

INSTANTIATE_TEST_SUITE_P(Thousandths, LocaleOrderFinishedEarly,
                         ::testing::Values(0, 1, 300, 824, 828, 880, 928, 932, 960, 980, 998));

// The first rows are chosen by key prefixes from ucol_nextSortKeyPart, the
// order by full keys from ucol_getSortKey: ICU does not promise that the two
// agree. This holds the prefixes to the full keys' order over texts chosen to
// part them: every BMP unit alone and around a common start (lone surrogates,
// noncharacters, ignorables, implicit weights), supplementary characters, and
// random mixes of expansions, contractions, combining marks in either order,
// Hangul, scripts that reorder, and the stand-ins of undecodable bytes.
std::vector<std::u16string> keyPrefixTrials()
{
    std::vector<std::u16string> texts;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        const char16_t unit = char16_t(c);
        texts.push_back({unit});
        texts.push_back({u'd', u'u', unit});
        texts.push_back({unit, u'a', u'b'});
    }
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += c < 0x30000 || c >= 0xE0000 ? 3 : 997) {
        const char16_t high = char16_t(0xD800 + ((c - 0x10000) >> 10));
        const char16_t low = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        texts.push_back({high, low});
        texts.push_back({u'e', high, low, u'e'});
    }
    // clang-format off
    std::vector<std::u16string> pieces = {
        u"a", u"A", u"e", u"E", u"é", u"e\u0301", u"\u0301", u"\u0323", u"\u0327", u"\u0308",
        u"\u031B", u"\u0345", u"æ", u"Æ", u"œ", u"ß", u"ss", u"ﬁ", u"Ǆ", u"㎏", u"Ⅻ", u"ｄ",
        u"\u1100", u"\u1161", u"\u11A8", u"가", u"힣", u"一", u"\u9FFF", u"\u3400", u"\u0E40",
        u"\u0E01", u"\u0F71", u"\u0F72", u"\u0F80", u"\u0915\u093C", u"\u0958", u"ا", u"ω",
        u"Ω", u"ю", u"\uFFFE", u"\uFFFF", u"\uFFFD", u"\U0001F600", u"\U00020000", u"\u00AD",
        u"\u200B", u"\u0001", u" ", u"  ", u"-", u"'", u"_", u"0", u"1", u"9", u"10", u"D", u"DU",
        u"du", u"Dupont", u"ch", u"ij", u"l·l"};
    // clang-format on
    // Units a literal cannot hold: a lone high surrogate, the stand-ins of undecodable bytes.
    for (char16_t unit : {char16_t(0xD800), char16_t(0xDC80), char16_t(0xDCFF)})
        pieces.push_back(std::u16string(1, unit));
    std::mt19937 random(21u);
    for (int i = 0; i < 300000; ++i) {
        std::u16string text;
        for (int n = 1 + int(random() % 8); n > 0; --n)
            text += pieces[random() % pieces.size()];
        texts.push_back(text);
    }
    return texts;
}

TEST(CollationKeyPrefixes, OrderLikeTheFullKeysOverTextsChosenToPartThem)
{
    const platform::CollationKeys collation(QLocale(QLocale::French, QLocale::France));
    const std::vector<std::u16string> texts = keyPrefixTrials();
    std::vector<uint64_t> prefixes;
    std::vector<uint8_t> keys;
    std::vector<size_t> keyStarts;
    for (const std::u16string& text : texts) {
        prefixes.push_back(collation.prefix(text.data(), int(text.size())));
        keyStarts.push_back(keys.size());
        collation.appendKey(text.data(), int(text.size()), keys);
    }
    const auto key = [&](size_t i) { return reinterpret_cast<const char*>(&keys[keyStarts[i]]); };
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int byKey = std::strcmp(key(a), key(b));
        return byKey != 0 ? byKey < 0 : prefixes[a] < prefixes[b];
    });
    ASSERT_GT(std::strlen(key(order.back())), 4u) << "no collator";
    const auto units = [&](size_t i) {
        std::string hex;
        for (char16_t unit : texts[i])
            hex += QString::asprintf("%04X ", unsigned(unit)).toStdString();
        return hex;
    };
    for (size_t i = 1; i < order.size(); ++i) {
        const size_t before = order[i - 1], after = order[i];
        const bool sameKey = std::strcmp(key(before), key(after)) == 0;
        ASSERT_TRUE(sameKey ? prefixes[before] == prefixes[after]
                            : prefixes[before] <= prefixes[after])
            << "the prefixes of " << units(before) << "and " << units(after)
            << "order otherwise than their full keys";
    }
}

} // namespace
