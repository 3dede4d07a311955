#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace platform {

// Formats a date with the tool's date patterns: "dd" the two-digit day, "d"
// the day, "mm" the two-digit month, "m" the month, "yyyy" the four-digit
// year, "yy" its last two digits, "/" the locale's date separator; any other
// character stands for itself.
QString formatDate(const QString& pattern, const QDate& date,
                   const QLocale& locale = QLocale::system());

} // namespace platform
