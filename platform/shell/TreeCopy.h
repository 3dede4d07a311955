#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Copies a file, link or whole folder tree to a new path, keeping
// permissions and modification times; links are copied as links. A copy that
// takes a while shows a progress window titled with `name`, whose cancel
// button stops it. On any failure (an unreadable entry, a full disk, a
// special file such as a pipe, a cancel) whatever was copied is removed again
// and false comes back; the source is never touched.
bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name);

// Why a copy failed: the user's cancel, or the error of the step that failed.
struct CopyFailure {
    bool cancelled = false;
    int error = 0;
};

// The same, telling why a failed copy stopped.
bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name,
              CopyFailure& failure);

} // namespace platform
