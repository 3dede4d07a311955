#include "platform/shell/TreeRemoval.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString unchangeable(const QByteArray& folder)
{
    return QStringLiteral("le dossier « %1 » ne peut pas être modifié (%2)")
        .arg(QFile::decodeName(folder), systemErrorText(errno));
}

// Whether the removal can empty the folder: it may write there, or owns it
// and so may give itself the permission first. The system answers EACCES only
// once a read-only file system and the immutable flag have been ruled out.
bool mayEmpty(const QByteArray& folder, const struct stat& status)
{
    return ::access(folder.constData(), R_OK | W_OK | X_OK) == 0 ||
           (errno == EACCES && status.st_uid == ::geteuid());
}

QString mountedAt(const QByteArray& folder)
{
    return QStringLiteral("« %1 » est le point de montage d'un autre système de fichiers")
        .arg(QFile::decodeName(folder));
}

// Immutable and append-only items refuse removal even to their owner, and
// an append-only folder keeps every entry it holds.
QString protectedItem(const QByteArray& path)
{
    return QStringLiteral("« %1 » est protégé contre la suppression (attribut immuable ou "
                          "ajout seul)")
        .arg(QFile::decodeName(path));
}

QString whyFolderCannotBeEmptied(const QByteArray& folder, dev_t device)
{
    struct stat status;
    if (::lstat(folder.constData(), &status) != 0)
        return unchangeable(folder);
    if (fs::isProtectedFromRemoval(folder))
        return protectedItem(folder);
    if (!S_ISDIR(status.st_mode))
        return {};
    if (status.st_dev != device)
        return mountedAt(folder);
    if (!mayEmpty(folder, status))
        return unchangeable(folder);
    bool listed = false;
    for (const QByteArray& name : fs::entriesOf(folder, listed)) {
        const QString why = whyFolderCannotBeEmptied(folder + '/' + name, device);
        if (!why.isEmpty())
            return why;
    }
    return listed ? QString() : unchangeable(folder);
}

void collectRemains(const QByteArray& path, const QByteArray& shown, QList<QByteArray>& remains)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return;
    const qsizetype before = remains.size();
    bool listed = false;
    if (S_ISDIR(status.st_mode))
        for (const QByteArray& name : fs::entriesOf(path, listed))
            collectRemains(path + '/' + name, shown + '/' + name, remains);
    if (remains.size() == before)
        remains.append(shown);
}

} // namespace

QString whyTreeCannotBeRemoved(const QByteArray& path)
{
    const QByteArray holder = path.left(qMax(1, int(path.lastIndexOf('/'))));
    if (::access(holder.constData(), W_OK | X_OK) != 0)
        return unchangeable(holder);
    if (fs::isProtectedFromRemoval(holder))
        return protectedItem(holder);
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return unchangeable(holder);
    // A mount point stays however empty it is made.
    if (fs::isMountPoint(path))
        return mountedAt(path);
    return whyFolderCannotBeEmptied(path, status.st_dev);
}

QList<QByteArray> remainsOf(const QByteArray& path)
{
    QList<QByteArray> remains;
    collectRemains(path, path.mid(path.lastIndexOf('/') + 1), remains);
    return remains;
}

} // namespace platform
