#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace platform {

// A date in the short date form of the user's regional settings
// ("13/12/2024" in fr_FR).
QString shortDateText(const QDate& date, const QLocale& locale = QLocale::system());

// A time in the long time form of the user's regional settings, without the
// time zone that Qt's long form adds ("14:05:09" in fr_FR).
QString longTimeText(const QTime& time, const QLocale& locale = QLocale::system());

// The wall clock in local time.
QDateTime localNow();

// Test seam: a stand-in clock that stands still at a chosen moment, so a test
// controls which second and which day an entry is written on.
namespace clockSeam {
void setNow(const QDateTime& moment);
void reset();
} // namespace clockSeam

} // namespace platform
