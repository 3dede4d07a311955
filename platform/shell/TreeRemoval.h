#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Why removing the file, link or folder tree at path would fail part way, in
// French, or empty when every folder involved lets its entries go: the folder
// that holds it and each folder of the tree must be writable (a folder of the
// user's own that only lacks its permission bits is opened up by the removal),
// no item of the tree (nor the folder that holds it) may be marked immutable
// or append-only, the item itself may not be a mount point, and no folder of
// the tree may be the mount point of another file system.
// Checked before a move copies anything, so a move that could not finish
// never starts.
QString whyTreeCannotBeRemoved(const QByteArray& path);

// What is left of the tree at path after a removal that failed part way: the
// files, links and emptied folders still there, as paths relative to the
// folder that holds it (its own name first). Empty when nothing is left.
QList<QByteArray> remainsOf(const QByteArray& path);

} // namespace platform
