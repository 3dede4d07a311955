#pragma once

#include <QString>

namespace platform {

// Case changes and case-blind comparisons of the program touch only the
// letters A-Z and a-z; accented letters and every other character stay as they are.
QString asciiLower(QString text);
QString asciiUpper(QString text);
bool sameTextIgnoringAsciiCase(const QString& first, const QString& second);

} // namespace platform
