#pragma once

#include <QString>

// The project's major and minor version as the title line shows them
// ("1.21" for 1.21.3.0), taken from the build's own definition.
inline QString projectMajorMinor()
{
    return QStringLiteral(BRISOLT_PROJECT_VERSION).section(QLatin1Char('.'), 0, 1);
}
