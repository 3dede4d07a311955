/*
 * Converts text to a signed 32-bit integer digit by digit, using a 64-bit accumulator that is
 * checked against a limit after each digit. strToInt wraps the same reading and throws
 * EConvertError naming the text when it fails.
 */
#include "platform/text/IntegerText.h"

#include "platform/base/Exceptions.h"

namespace platform {
namespace {

int digitValue(QChar ch, int base)
{
    const char16_t c = ch.unicode();
    int value = base;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    // Starting at base makes any other character fail, and so does a hexadecimal letter in a
    // decimal text: 'a' in base 10 gives 10, so -1.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint32> tryStrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing after the sign or prefix, as in "-" or "0x", is no number; "0" alone stays decimal.
    if (i >= text.size())
        return std::nullopt;

    // Decimal stops at the signed range, hexadecimal at 32 bits.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the product far below 64 bits: "-2147483648" reaches
        // 0x80000000 and passes, "2147483648" fails.
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<quint32>(magnitude);
    // Unsigned negation: 0x80000000 stays the same bits, the minimum; "-$1" gives 0xFFFFFFFF,
    // which is -1.
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

qint32 strToInt(const QString& text)
{
    if (const std::optional<qint32> value = tryStrToInt(text))
        return *value;
    throw EConvertError(QStringLiteral("''%1'' n'est pas une valeur entière valide").arg(text));
}

} // namespace platform
