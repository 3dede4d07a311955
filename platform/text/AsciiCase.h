#pragma once

#include <QString>

namespace platform {

// Case changes and case-blind comparisons that touch only the letters A-Z and
// a-z; accented letters and every other character stay as they are. For the
// executable's name, the check-box names and the search history; the INI
// engine and the name pattern ignore case for every letter and do not use them.
QString asciiLower(QString text);
QString asciiUpper(QString text);
bool sameTextIgnoringAsciiCase(const QString& first, const QString& second);

} // namespace platform
