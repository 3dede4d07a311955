#pragma once

#include <QString>

namespace platform {

// The visual styles the program carries, by name. Looks the name up ignoring
// case and, when found, gives every window of the application that look.
// When it is missing and showErrorDialog is set, says so in an error box; the
// look stays as it was.
bool trySetStyle(const QString& name, bool showErrorDialog);

} // namespace platform
