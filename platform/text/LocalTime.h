#pragma once

#include <QDate>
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

} // namespace platform
