#pragma once

#include <QStringList>

class QDropEvent;
class QMimeData;

namespace platform {

// The full local paths a drag carries as file: URLs in text/uri-list, in the
// order given, without a trailing '/'. The percent-encoded bytes of each
// path are decoded as file names are (see decodeFileName), so a name that is
// not valid UTF-8 keeps its own bytes. URLs that are not local files, or
// whose path holds a NUL byte, are left out.
QStringList localPathsOf(const QMimeData* mime);

// Takes a drag or drop of files as a copy: the program moves the files itself
// where it must, so the dragging program is never told to delete its own.
// False, with the event left refused, when the drag offers no copy.
bool acceptAsCopy(QDropEvent* event);

} // namespace platform
