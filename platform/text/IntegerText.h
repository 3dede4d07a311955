#pragma once

#include <QString>

#include <optional>

namespace platform {

// The platform's text-to-integer conversion for a signed 32-bit integer:
// leading spaces, one "+" or "-", then decimal digits, or hexadecimal digits
// after "$", "x" or "0x" (either case of the x). Nothing may follow the
// digits. Hexadecimal covers the full 32 bits ($FFFFFFFF is -1).
std::optional<qint32> tryStrToInt(const QString& text);

// The same, raising EConvertError "''%s'' n'est pas une valeur entière
// valide" for a text it cannot read.
qint32 strToInt(const QString& text);

} // namespace platform
