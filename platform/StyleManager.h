#pragma once

#include <QString>

namespace platform {

// Visual styles are style sheets carried in the resources as
// ":/styles/<name>.qss". Looks the name up ignoring case and, when found,
// gives every window of the application that look. When it is missing and
// showErrorDialog is set, says so in an error box; the look stays as it was.
bool trySetStyle(const QString& name, bool showErrorDialog);

} // namespace platform
