#pragma once

#include <QString>

namespace platform {

// The reason a system call failed, in French, from its errno value: the
// common file errors have texts of their own, whatever the system's language;
// others give the system's own text with their number.
QString systemErrorText(int error);

} // namespace platform
