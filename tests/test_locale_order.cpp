// Many rows put in order a slice at a time, as the window's idle time does
// it: the first rows and the last stay readable at every step, and the end
// is the collator's order, whatever step the rest is finished at.
#include "platform/LocaleOrder.h"
#include "platform/NameList.h"
#include "tests/support/OrderingNames.h"

#include <gtest/gtest.h>
#include <numeric>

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

} // namespace
