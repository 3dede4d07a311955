#include "platform/shell/TreeRemoval.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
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

bool onOneDevice(const QByteArray& a, const QByteArray& b)
{
    struct stat first, second;
    return ::lstat(a.constData(), &first) == 0 && ::lstat(b.constData(), &second) == 0 &&
           first.st_dev == second.st_dev;
}

bool isFolder(const QByteArray& path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

QString whyMountPointStays(const QByteArray& item, const QByteArray& top)
{
    if (!onOneDevice(item, top))
        return QStringLiteral("« %1 » est le point de montage d'un autre système de fichiers")
            .arg(QFile::decodeName(item));
    const QString text =
        isFolder(item)
            ? QStringLiteral("« %1 » est le point de montage d'un autre dossier de ce système de "
                             "fichiers")
            : QStringLiteral("« %1 » est le point de montage d'un autre fichier de ce système de "
                             "fichiers");
    return text.arg(QFile::decodeName(item));
}

namespace {

// Immutable and append-only items refuse removal even to their owner, and
// an append-only folder keeps every entry it holds.
QString protectedItem(const QByteArray& path)
{
    return QStringLiteral("« %1 » est protégé contre la suppression (attribut immuable ou "
                          "ajout seul)")
        .arg(QFile::decodeName(path));
}

// Whether the folder is the top of a mount, or on another mount than the
// tree's top: its entries then belong to another place.
bool isOnOtherMount(const QByteArray& folder, const QByteArray& top)
{
    return fs::isMountPoint(folder) || !fs::onOneMount(folder, top);
}

QString whyFolderCannotBeEmptied(const QByteArray& folder, const QByteArray& top)
{
    struct stat status;
    if (::lstat(folder.constData(), &status) != 0)
        return unchangeable(folder);
    if (fs::isProtectedFromRemoval(folder))
        return protectedItem(folder);
    const bool otherMount = folder != top && isOnOtherMount(folder, top);
    // A file can be the mount point of another file too.
    if (!S_ISDIR(status.st_mode))
        return otherMount ? whyMountPointStays(folder, top) : QString();
    if (!mayEmpty(folder, status))
        return unchangeable(folder);
    if (otherMount)
        return whyMountPointStays(folder, top);
    bool listed = false;
    for (const QByteArray& name : fs::entriesOf(folder, listed)) {
        const QString why = whyFolderCannotBeEmptied(folder + '/' + name, top);
        if (!why.isEmpty())
            return why;
    }
    return listed ? QString() : unchangeable(folder);
}

// Takes the copied entries out of a tree through descriptors, one folder at
// a time, so that no name is followed anywhere and every folder entered is
// checked to be on the tree's own mount.
class CopiedRemoval {
public:
    CopiedRemoval(const CopiedEntries& copied, const fs::MountPlace& mount)
        : m_copied(copied), m_mount(mount)
    {
    }

    // The entry `name` of the folder open at holder, known to the copy as
    // `inside` and to the user as `shown`.
    void remove(int holder, const QByteArray& name, const QByteArray& inside,
                const QByteArray& shown)
    {
        struct stat status;
        if (::fstatat(holder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // Gone already: nothing of it is left to say.
            if (errno != ENOENT)
                m_left.remains.append(shown);
            return;
        }
        const auto recorded = m_copied.constFind(inside);
        if (recorded == m_copied.cend() || !recorded->describes(FileStamp(status))) {
            m_left.unmoved.append(shown);
            return;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (::unlinkat(holder, name.constData(), 0) != 0)
                m_left.remains.append(shown);
            return;
        }
        removeFolder(holder, name, inside, shown, *recorded);
    }

    RemovalLeftovers leftovers() const { return m_left; }

private:
    void removeFolder(int holder, const QByteArray& name, const QByteArray& inside,
                      const QByteArray& shown, const FileStamp& recorded)
    {
        fs::FileDescriptor folder(
            ::openat(holder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status;
        if (!folder.isOpen() || ::fstat(folder.get(), &status) != 0) {
            m_left.remains.append(shown);
            return;
        }
        // Replaced between the look and the opening.
        if (!recorded.describes(FileStamp(status))) {
            m_left.unmoved.append(shown);
            return;
        }
        // Another file system, or another view of this one, mounted here since
        // the checks: what shows through it belongs elsewhere.
        if (!fs::isOnMount(fs::mountPlaceOf(folder.get()), m_mount)) {
            m_left.remains.append(shown);
            return;
        }
        // A folder of the user's own without its permission bits must open up
        // before its entries can go, and gets them back if it stays.
        const bool openedUp = (status.st_mode & 0700) != 0700 &&
                              ::fchmod(folder.get(), (status.st_mode & 07777) | 0700) == 0;
        const qsizetype leftBefore = m_left.unmoved.size() + m_left.remains.size();
        bool listed = false;
        for (const QByteArray& entry : fs::entriesOf(folder.get(), listed))
            remove(folder.get(), entry, inside.isEmpty() ? entry : inside + '/' + entry,
                   shown + '/' + entry);
        const bool removed = listed && ::unlinkat(holder, name.constData(), AT_REMOVEDIR) == 0;
        const int why = errno;
        if (removed)
            return;
        if (openedUp)
            ::fchmod(folder.get(), status.st_mode & 07777);
        if (m_left.unmoved.size() + m_left.remains.size() > leftBefore)
            return; // named by what it still holds
        // Emptied, yet it stays: an entry came in after the listing, or the
        // folder itself cannot go.
        (why == ENOTEMPTY || why == EEXIST ? m_left.unmoved : m_left.remains).append(shown);
    }

    const CopiedEntries& m_copied;
    const fs::MountPlace m_mount;
    RemovalLeftovers m_left;
};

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
        return whyMountPointStays(path, holder);
    return whyFolderCannotBeEmptied(path, path);
}

RemovalLeftovers removeCopied(const QByteArray& path, const CopiedEntries& copied)
{
    const int cut = int(path.lastIndexOf('/'));
    const QByteArray name = path.mid(cut + 1);
    fs::FileDescriptor holder(
        ::open(path.left(qMax(1, cut)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!holder.isOpen())
        return {{}, {name}};
    CopiedRemoval removal(copied, fs::mountPlaceOf(holder.get()));
    removal.remove(holder.get(), name, {}, name);
    return removal.leftovers();
}

} // namespace platform
