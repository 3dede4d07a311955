/*
 * Checks that formatDate uses the locale's date separator wherever the pattern has a slash, while
 * the pattern keeps the field order and padding.
 */
#include "platform/text/DateFormat.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(DateFormat, UsesTheLocaleDateSeparator)
{
    const QDate date(2022, 2, 3);
    EXPECT_EQ(
        platform::formatDate(QStringLiteral("dd/mm/yyyy"), date, QLocale(QStringLiteral("fr_FR"))),
        QStringLiteral("03/02/2022"));
    EXPECT_EQ(
        platform::formatDate(QStringLiteral("dd/mm/yyyy"), date, QLocale(QStringLiteral("de_DE"))),
        QStringLiteral("03.02.2022"));
    // nl_NL uses a dash: "yyyy/mm/dd" gives "2022-02-03". Here mm is the month.
    EXPECT_EQ(
        platform::formatDate(QStringLiteral("yyyy/mm/dd"), date, QLocale(QStringLiteral("nl_NL"))),
        QStringLiteral("2022-02-03"));
    // Single letters give unpadded fields: d and m turn into 3 and 2, and yy into 22.
    EXPECT_EQ(
        platform::formatDate(QStringLiteral("d/m/yy"), date, QLocale(QStringLiteral("fr_FR"))),
        QStringLiteral("3/2/22"));
}

} // namespace
