#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// An icon from a PNG file among the program's resources, decoded by the
// toolkit's own PNG reader. An icon made from a file name first asks every
// installed image-format plugin whether it reads the file, which loads them
// all: at start-up, before the window can show, and more of them on a
// desktop that installs many formats. The null icon when the file is
// missing or is not a PNG.
QIcon pngResourceIcon(const QString& path);

// The icons of this layer's own controls (":/platform/...").
void initPlatformResources();

} // namespace platform
