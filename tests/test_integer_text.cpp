/*
 * Tests platform::tryStrToInt and strToInt on a table of inputs, covering signs, three hex
 * prefixes, the 32-bit limits and rejected text, and check the EConvertError message for an
 * unreadable string.
 */
#include "platform/base/Exceptions.h"
#include "platform/text/IntegerText.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// "$FFFFFFFF" fits in 32 bits and wraps to -1, but "$100000000" and "2147483648" overflow and give
// nullopt. Leading spaces are accepted, while trailing spaces or a tab are not.
TEST(IntegerText, ReadsWhatThePlatformConversionReads)
{
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"120", 120},
        {"-20", -20},
        {"+7", 7},
        {"  42", 42},
        {"$1F", 31},
        {"x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<qint32>::min()},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"\t3", std::nullopt},
        {"++1", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::tryStrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The expected message doubles the quotes around the rejected text.
TEST(IntegerText, AnUnreadableTextRaisesConvertError)
{
    try {
        platform::strToInt(QStringLiteral("12a"));
        FAIL() << "no error";
    } catch (const platform::EConvertError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("''12a'' n'est pas une valeur entière valide"));
    }
}

} // namespace
