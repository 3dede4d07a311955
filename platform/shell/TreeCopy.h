#pragma once

#include "platform/files/FileStamp.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// Copies a file, link or whole folder tree to a new path, keeping
// permissions and modification times; links are copied as links. A copy that
// takes a while shows a progress window titled with `name`, whose cancel
// button stops it. On any failure (an unreadable entry, a full disk, a
// special file such as a pipe, a folder on another mount than the one that
// holds the tree, a cancel) whatever was copied is removed again and false
// comes back; the source is never touched.
bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name);

// Why a copy failed: the user's cancel, or the error of the step that failed.
struct CopyFailure {
    bool cancelled = false;
    int error = 0;
    // A folder of the tree where another file system, or another view of one,
    // is mounted: the copy does not enter it, for what shows through it
    // belongs elsewhere and could never be taken from the source.
    QByteArray otherMount;
};

// Each entry a copy carried over, as it was when the copy read it, by its
// path inside the tree ("" for the top itself): the source may change while
// it is copied, and only what was copied may be taken from it afterwards.
using CopiedEntries = QHash<QByteArray, FileStamp>;

// The same, telling why a failed copy stopped, and what it read.
bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name,
              CopyFailure& failure, CopiedEntries& copied);

} // namespace platform
