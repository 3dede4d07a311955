/*
 * Upper-cases only the ASCII letters a-z and leaves every other character as it is. It also
 * compares two strings as equal under that folding, position by position.
 */
#include "platform/AsciiCase.h"

namespace platform {
namespace {

QChar upperAscii(QChar c)
{
    // Shifts by the fixed distance from 'a' to 'A', so 'e' becomes 'E', while 'é' stays 'é'.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

} // namespace

QString upperCaseAscii(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = upperAscii(c);
    return upper;
}

bool sameTextIgnoringAsciiCase(const QString& first, const QString& second)
{
    // Different lengths never match; otherwise "abc" matches "ABC", but "é" does not match "É".
    if (first.size() != second.size())
        return false;
    for (qsizetype i = 0; i < first.size(); ++i)
        if (upperAscii(first.at(i)) != upperAscii(second.at(i)))
            return false;
    return true;
}

} // namespace platform
