#pragma once

#include "platform/shell/TreeCopy.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Why removing the file, link or folder tree at path would fail part way, in
// French, or empty when every folder involved lets its entries go: the folder
// that holds it and each folder of the tree must be writable (a folder of the
// user's own that only lacks its permission bits is opened up by the removal),
// no item of the tree (nor the folder that holds it) may be marked immutable
// or append-only, and no folder of the tree, the item itself included, may be
// a mount point: of another file system, or a second view of this one, whose
// entries are not the tree's to take.
// Checked before a move copies anything, so a move that could not finish
// never starts.
QString whyTreeCannotBeRemoved(const QByteArray& path);

// Why the folder or file at path, where another file system or another view
// of one is mounted, stays with what it holds, in French; top is the folder
// holding the tree, whose file system tells which of the two it is.
QString whyMountPointStays(const QByteArray& item, const QByteArray& top);

// What a removal of copied entries left at the old place, as paths relative
// to the folder that holds the tree (its own name first).
struct RemovalLeftovers {
    // Appeared or changed after the copy read them: never copied as they are now.
    QList<QByteArray> unmoved;
    // Copied, unchanged, but they could not be removed.
    QList<QByteArray> remains;

    bool isEmpty() const { return unmoved.isEmpty() && remains.isEmpty(); }
};

// Removes from the tree at path the entries the copy carried over, each only
// while it is still the entry the copy read, and a folder only once empty:
// whatever appeared or changed since stays. It never reaches into a folder on
// another mount, whatever it holds, nor follows a link.
RemovalLeftovers removeCopied(const QByteArray& path, const CopiedEntries& copied);

} // namespace platform
