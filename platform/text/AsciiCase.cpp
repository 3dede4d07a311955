/*
 * Changes case and compares text, shifting only A-Z and a-z by the fixed distance between the two
 * ASCII ranges. Accented letters and every other character pass through unchanged.
 */
#include "platform/text/AsciiCase.h"

namespace platform {
namespace {

QChar upperAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

QChar lowerAscii(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

} // namespace

QString asciiLower(QString text)
{
    for (QChar& c : text)
        c = lowerAscii(c);
    return text;
}

QString asciiUpper(QString text)
{
    for (QChar& c : text)
        c = upperAscii(c);
    return text;
}

bool sameTextIgnoringAsciiCase(const QString& first, const QString& second)
{
    // Folding maps each unit to exactly one unit, so texts of different lengths can never match.
    if (first.size() != second.size())
        return false;
    for (qsizetype i = 0; i < first.size(); ++i)
        if (upperAscii(first.at(i)) != upperAscii(second.at(i)))
            return false;
    return true;
}

} // namespace platform
