#pragma once

#include <QStringList>

class QDropEvent;
class QMimeData;

namespace platform {

// The full local paths a drag carries as file: URLs in text/uri-list, in the
// order given, percent-encoding decoded and without a trailing '/'. URLs that
// are not local files are left out.
QStringList localPathsOf(const QMimeData* mime);

// Takes a drag or drop of files as a copy: the program moves the files itself
// where it must, so the dragging program is never told to delete its own.
// False, with the event left refused, when the drag offers no copy.
bool acceptAsCopy(QDropEvent* event);

} // namespace platform
