#include "platform/text/LocalTime.h"

#include <optional>

namespace platform {
namespace {

// The format without its time-zone fields, and the blanks and brackets
// around them ("HH:mm:ss t" and "H:mm:ss (t)" give "HH:mm:ss" and "H:mm:ss").
QString withoutTimeZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    result.replace(QLatin1String("()"), QString());
    return result.trimmed();
}

std::optional<QDateTime>& nowOverride()
{
    static std::optional<QDateTime> moment;
    return moment;
}

} // namespace

QDateTime localNow()
{
    return nowOverride() ? *nowOverride() : QDateTime::currentDateTime();
}

namespace clockSeam {
void setNow(const QDateTime& moment)
{
    nowOverride() = moment;
}
void reset()
{
    nowOverride().reset();
}
} // namespace clockSeam

QString shortDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::ShortFormat);
}

QString longTimeText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace platform
