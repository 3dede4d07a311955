/*
 * Formats a date in one pass over the pattern. Each run of one letter, counted without regard to
 * case, becomes a day, month or year field when its length fits. A "/" becomes the first unquoted
 * non-letter of the locale's short format, and anything else is copied.
 */
#include "platform/text/DateFormat.h"

namespace platform {
namespace {

// Counts the characters from `from` on that equal the one there, ignoring case, so "DDd" gives 3.
int runLength(const QString& text, int from)
{
    int end = from;
    while (end < text.size() && text.at(end).toLower() == text.at(from).toLower())
        ++end;
    return end - from;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The locale's date separator, as its short date format shows it ("/" for
// fr_FR, "." for de_DE).
QString dateSeparator(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return QStringLiteral("/");
}

} // namespace

QString formatDate(const QString& pattern, const QDate& date, const QLocale& locale)
{
    QString result;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        const int run = runLength(pattern, i);
        // A run too long for its field is copied one character at a time, and the rest is read
        // again: "ddd" on the 5th gives "d05".
        if (c == QLatin1Char('d') && run <= 2) {
            result += run == 2 ? twoDigits(date.day()) : QString::number(date.day());
            i += run;
        } else if (c == QLatin1Char('m') && run <= 2) {
            result += run == 2 ? twoDigits(date.month()) : QString::number(date.month());
            i += run;
        } else if (c == QLatin1Char('y') && (run == 4 || run == 2)) {
            // The year is padded to four digits. "yy" keeps year % 100, so 2024 gives "24".
            result += run == 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                               : twoDigits(date.year() % 100);
            i += run;
        } else if (c == QLatin1Char('/')) {
            result += dateSeparator(locale);
            ++i;
        } else {
            result += pattern.at(i);
            ++i;
        }
    }
    return result;
}

} // namespace platform
