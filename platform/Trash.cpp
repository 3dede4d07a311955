#include "platform/Trash.h"

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A trash folder of the user's own, with its files and info folders.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid();
}

bool makePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

bool makeTrashFolders(const QByteArray& trash)
{
    return makePrivateFolder(trash) && makePrivateFolder(trash + "/files") &&
           makePrivateFolder(trash + "/info");
}

// $XDG_DATA_HOME/Trash, made ready. A data home that is not an absolute path
// names no trash at all: anything built from it would land under the current
// folder.
QByteArray homeTrash()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome) || !QDir().mkpath(dataHome))
        return {};
    const QByteArray trash = fs::native(QDir::cleanPath(dataHome)) + "/Trash";
    return makeTrashFolders(trash) ? trash : QByteArray();
}

dev_t deviceOf(const QByteArray& path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

// The top folder of the file system that holds the folder given.
QByteArray mountTopOf(const QByteArray& folder)
{
    const dev_t device = deviceOf(folder);
    QByteArray top = folder;
    while (top != "/") {
        const int cut = top.lastIndexOf('/');
        const QByteArray parent = cut > 0 ? top.left(cut) : QByteArray("/");
        if (deviceOf(parent) != device)
            break;
        top = parent;
    }
    return top;
}

// $topdir/.Trash/$uid when the administrator provided a sticky $topdir/.Trash,
// else $topdir/.Trash-$uid.
QByteArray topTrash(const QByteArray& top)
{
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray shared = base + "/.Trash";
    struct stat status;
    if (::lstat(shared.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        (status.st_mode & S_ISVTX)) {
        const QByteArray own = shared + '/' + uid;
        if (makeTrashFolders(own))
            return own;
    }
    const QByteArray own = base + "/.Trash-" + uid;
    return makeTrashFolders(own) ? own : QByteArray();
}

QByteArray trashFor(const QByteArray& item, const QByteArray& folder)
{
    const QByteArray home = homeTrash();
    if (home.isEmpty())
        return {};
    struct stat status;
    if (::lstat(item.constData(), &status) != 0)
        return {};
    if (status.st_dev == deviceOf(home))
        return home;
    return topTrash(mountTopOf(folder));
}

QByteArray trashInfo(const QByteArray& originalPath)
{
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") + "\nDeletionDate=" + now +
           '\n';
}

// Claims a name in the trash by creating its info file exclusively, so two
// items of the same name never share one. Returns the name, or empty.
QByteArray claimTrashName(const QByteArray& trash, const QByteArray& name,
                          const QByteArray& originalPath)
{
    const QByteArray info = trashInfo(originalPath);
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QByteArray candidate = attempt == 1 ? name : name + '.' + QByteArray::number(attempt);
        if (fs::entryExists(trash + "/files/" + candidate))
            continue;
        const QByteArray infoPath = trash + "/info/" + candidate + ".trashinfo";
        fs::FileDescriptor fd(
            ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.isOpen()) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written =
            ::write(fd.get(), info.constData(), size_t(info.size())) == ssize_t(info.size()) &&
            ::fsync(fd.get()) == 0;
        if (fd.close() && written)
            return candidate;
        ::unlink(infoPath.constData());
        return {};
    }
    return {};
}

} // namespace

bool moveToTrash(const QString& path)
{
    const QString absolute = fs::absolutePath(path);
    if (absolute.isEmpty() || absolute == QLatin1String("/"))
        return false;
    // The folder part is resolved, so a linked folder finds the right file system.
    const QFileInfo info(absolute);
    const QString folder = info.dir().canonicalPath();
    if (folder.isEmpty())
        return false;
    const QByteArray item = fs::native(QDir(folder).filePath(info.fileName()));
    const QByteArray trash = trashFor(item, fs::native(folder));
    if (trash.isEmpty())
        return false;

    const QByteArray name = claimTrashName(trash, fs::native(info.fileName()), item);
    if (name.isEmpty())
        return false;
    if (!fs::renameNoReplace(item, trash + "/files/" + name)) {
        ::unlink(QByteArray(trash + "/info/" + name + ".trashinfo").constData());
        return false;
    }
    fs::syncFolder(trash + "/files");
    return true;
}

} // namespace platform
