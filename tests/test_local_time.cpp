/*
 * Checks shortDateText and longTimeText for one fixed date and time: for each of four locales the
 * texts must be that locale's short date and long time, with no time zone. With no locale given,
 * they must be the French forms.
 */
#include "platform/text/LocalTime.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// The locale is given by name, as QLocale takes it, and the expected texts are UTF-8 because the
// Persian row uses non-Latin digits.
struct Forms {
    const char* locale;
    const char* date; // 13 December 2024
    const char* time; // 14:05:09
};

void PrintTo(const Forms& forms, std::ostream* out)
{
    *out << forms.locale;
}

class LocalTime : public ::testing::TestWithParam<Forms> {};

// The journals are keyed by these texts, so they must be the user's regional
// forms and never carry a time zone.
TEST_P(LocalTime, ShortDateAndLongTimeWithoutTimeZone)
{
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    EXPECT_EQ(platform::shortDateText(QDate(2024, 12, 13), locale),
              QString::fromUtf8(GetParam().date));
    EXPECT_EQ(platform::longTimeText(QTime(14, 5, 9), locale), QString::fromUtf8(GetParam().time));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalTime,
                         ::testing::Values(Forms{"fr_FR", "13/12/2024", "14:05:09"},
                                           Forms{"de_DE", "13.12.24", "14:05:09"},
                                           Forms{"en_US", "12/13/24", "2:05:09 PM"},
                                           Forms{"fa_IR", "۲۰۲۴/۱۲/۱۳", "۱۴:۰۵:۰۹"}));

TEST(LocalTimeOfTheUser, FrenchDesktopWritesTheJournalForms)
{
    // With no locale argument the texts follow the user's locale, so this check holds only where
    // the run's locale gives the French forms.
    EXPECT_EQ(platform::shortDateText(QDate(2024, 12, 13)), QStringLiteral("13/12/2024"));
    EXPECT_EQ(platform::longTimeText(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
}

} // namespace
