#pragma once

#include <QString>

namespace platform {

// Case changes that touch only the letters A-Z and a-z; every other
// character, accented letters included, stays as it is.
QString asciiLower(QString text);
QString asciiUpper(QString text);

} // namespace platform
