#include "platform/shell/Trash.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"
#include "platform/runtime/MessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// File systems limit one name to 255 bytes.
constexpr int kNameMax = 255;
constexpr char kInfoSuffix[] = ".trashinfo";

// Why an item did not go to the trash, in French: the last system error after
// a text of what failed.
QString failedBecause(const QString& what)
{
    return QStringLiteral("%1 (%2)").arg(what, systemErrorText(errno));
}

QString cannotPrepare(const QByteArray& trash)
{
    return failedBecause(
        QStringLiteral("la corbeille %1 ne peut pas être préparée").arg(QFile::decodeName(trash)));
}

// A trash folder of the user's own, with its files and info folders.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return false;
    errno = !S_ISDIR(status.st_mode) ? ENOTDIR : status.st_uid != ::getuid() ? EACCES : 0;
    return errno == 0;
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
QByteArray homeTrash(QString& failure)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        failure = QStringLiteral("l'emplacement de la corbeille (XDG_DATA_HOME) n'est pas un "
                                 "chemin absolu");
        return {};
    }
    const QByteArray trash = fs::native(QDir::cleanPath(dataHome)) + "/Trash";
    if (QDir().mkpath(dataHome) && makeTrashFolders(trash))
        return trash;
    failure = cannotPrepare(trash);
    return {};
}

dev_t deviceOf(const QByteArray& path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

// The top folder of the file system that holds the folder given; with
// byMount, the top of the mount that holds it, since a second view of a
// file system has a top of its own.
QByteArray mountTopOf(const QByteArray& folder, bool byMount = false)
{
    const dev_t device = deviceOf(folder);
    QByteArray top = folder;
    while (top != "/" && !(byMount && fs::isMountPoint(top))) {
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
QByteArray topTrash(const QByteArray& top, QString& failure)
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
    if (makeTrashFolders(own))
        return own;
    failure = cannotPrepare(own);
    return {};
}

QByteArray trashFor(const QByteArray& item, const QByteArray& folder, QString& failure)
{
    const QByteArray home = homeTrash(failure);
    if (home.isEmpty())
        return {};
    struct stat status;
    if (::lstat(item.constData(), &status) != 0) {
        failure = systemErrorText(errno);
        return {};
    }
    if (status.st_dev != deviceOf(home))
        return topTrash(mountTopOf(folder), failure);
    if (fs::onOneMount(item, home))
        return home;
    // Another view of the home's own file system: nothing renames from it
    // into the home trash.
    return topTrash(mountTopOf(folder, true), failure);
}

QByteArray trashInfo(const QByteArray& originalPath)
{
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") + "\nDeletionDate=" + now +
           '\n';
}

// The trash's name for an item at the given attempt: its own name, with a
// number from the second attempt on, cut short where the info file's name
// would pass the limit. Only the info file's Path tells the item's origin,
// so a shortened name loses nothing. A cut never splits a UTF-8 character.
QByteArray candidateName(const QByteArray& name, int attempt)
{
    const QByteArray number = attempt == 1 ? QByteArray() : '.' + QByteArray::number(attempt);
    int room = kNameMax - int(sizeof kInfoSuffix - 1) - int(number.size());
    if (name.size() > room)
        while (room > 0 && (uchar(name.at(room)) & 0xC0) == 0x80)
            --room;
    return name.left(room) + number;
}

// Claims a name in the trash by creating its info file exclusively, so two
// items of the same name never share one. Returns the name, or empty.
QByteArray claimTrashName(const QByteArray& trash, const QByteArray& name,
                          const QByteArray& originalPath, QString& failure)
{
    const QByteArray info = trashInfo(originalPath);
    const auto cannotWrite = [&] {
        failure = failedBecause(
            QStringLiteral("impossible d'écrire dans %1").arg(QFile::decodeName(trash + "/info")));
    };
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QByteArray candidate = candidateName(name, attempt);
        if (fs::entryExists(trash + "/files/" + candidate))
            continue;
        const QByteArray infoPath = trash + "/info/" + candidate + kInfoSuffix;
        fs::FileDescriptor fd(
            ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.isOpen()) {
            if (errno == EEXIST)
                continue;
            cannotWrite();
            return {};
        }
        const bool written =
            ::write(fd.get(), info.constData(), size_t(info.size())) == ssize_t(info.size()) &&
            ::fsync(fd.get()) == 0;
        if (fd.close() && written)
            return candidate;
        cannotWrite();
        ::unlink(infoPath.constData());
        return {};
    }
    errno = EEXIST;
    cannotWrite();
    return {};
}

// The path with its folder part resolved, so a linked folder finds the
// right file system; empty when that folder does not exist.
QString resolvedPath(const QString& path)
{
    const QString absolute = fs::absolutePath(path);
    if (absolute.isEmpty())
        return {};
    const QFileInfo info(absolute);
    const QString folder = info.dir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// Moves the item into its trash, recorded as coming from its original path;
// returns why it could not, or empty once it went.
QString trashItem(const QString& path, const QString& originalPath)
{
    if (fs::absolutePath(path) == QLatin1String("/"))
        return QStringLiteral("le dossier racine ne peut pas y aller");
    const QString resolved = resolvedPath(path);
    const QString origin = resolvedPath(originalPath);
    if (resolved.isEmpty() || origin.isEmpty())
        return systemErrorText(ENOENT);
    const QByteArray item = fs::native(resolved);
    QString failure;
    const QByteArray trash = trashFor(item, fs::native(QFileInfo(resolved).path()), failure);
    if (trash.isEmpty())
        return failure;

    const QByteArray name = claimTrashName(trash, fs::native(QFileInfo(origin).fileName()),
                                           fs::native(origin), failure);
    if (name.isEmpty())
        return failure;
    if (!fs::renameNoReplace(item, trash + "/files/" + name)) {
        failure = failedBecause(QStringLiteral("impossible de le déplacer dans %1")
                                    .arg(QFile::decodeName(trash + "/files")));
        ::unlink(QByteArray(trash + "/info/" + name + kInfoSuffix).constData());
        return failure;
    }
    fs::syncFolder(trash + "/files");
    return {};
}

} // namespace

bool moveToTrash(const QString& path)
{
    return moveToTrashAs(path, path);
}

bool moveToTrashAs(const QString& path, const QString& originalPath)
{
    const QString failure = trashItem(path, originalPath);
    if (failure.isEmpty())
        return true;
    showTrashRefusal(originalPath, failure);
    return false;
}

QString moveToTrashSilentlyAs(const QString& path, const QString& originalPath)
{
    return trashItem(path, originalPath);
}

void showTrashRefusal(const QString& originalPath, const QString& why)
{
    showMessage(messageDialog(DialogType::Error,
                              QStringLiteral("Impossible de placer « %1 » dans la corbeille : %2.")
                                  .arg(readableFileName(originalPath), why),
                              {DialogButton::OK}));
}

} // namespace platform
