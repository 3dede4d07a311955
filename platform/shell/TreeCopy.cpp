#include "platform/shell/TreeCopy.h"

#include "platform/files/FileSystem.h"

#include <QApplication>
#include <QProgressDialog>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

qint64 bytesIn(const QByteArray& path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return 0;
    if (!S_ISDIR(status.st_mode))
        return S_ISREG(status.st_mode) ? status.st_size : 0;
    bool listed = false;
    qint64 total = 0;
    for (const QByteArray& name : fs::entriesOf(path, listed))
        total += bytesIn(path + '/' + name);
    return total;
}

// The progress window, shown by Qt only once the copy has run for a few seconds.
class Progress {
public:
    Progress(qint64 total, const QString& name) : m_total(total)
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        m_dialog =
            std::make_unique<QProgressDialog>(QStringLiteral("Déplacement de « %1 »…").arg(name),
                                              QStringLiteral("Annuler"), 0, kSteps);
        m_dialog->setWindowTitle(QStringLiteral("Déplacement"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setValue(0);
    }

    // False once the user has asked to stop.
    bool advance(qint64 bytes)
    {
        m_done += bytes;
        if (!m_dialog)
            return true;
        const int step = m_total > 0 ? int(qMin<qint64>(kSteps, m_done * kSteps / m_total)) : 0;
        if (step != m_dialog->value())
            m_dialog->setValue(step);
        m_cancelled = m_dialog->wasCanceled();
        return !m_cancelled;
    }

    bool cancelled() const { return m_cancelled; }

private:
    static constexpr int kSteps = 1000;
    qint64 m_total;
    qint64 m_done = 0;
    bool m_cancelled = false;
    std::unique_ptr<QProgressDialog> m_dialog;
};

// Copies one entry and what it holds, recording each as it was read.
class EntryCopy {
public:
    // mount: where the folder that holds the tree stands; the tree is copied
    // only as far as it lies on that mount.
    EntryCopy(Progress& progress, CopiedEntries& copied, const fs::MountPlace& mount,
              QByteArray& otherMount)
        : m_progress(progress), m_copied(copied), m_mount(mount), m_otherMount(otherMount)
    {
    }

    bool copy(const QByteArray& source, const QByteArray& target, const QByteArray& inside)
    {
        struct stat status;
        if (::lstat(source.constData(), &status) != 0)
            return false;
        if (S_ISDIR(status.st_mode))
            return copyFolder(source, target, inside);
        if (S_ISREG(status.st_mode))
            return copyFile(source, target, inside);
        if (S_ISLNK(status.st_mode))
            return copyLink(source, target, inside, status);
        // Pipes, sockets and devices cannot be carried over faithfully.
        errno = ENOTSUP;
        return false;
    }

private:
    bool copyFile(const QByteArray& source, const QByteArray& target, const QByteArray& inside)
    {
        fs::FileDescriptor from(::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        struct stat status;
        if (!from.isOpen() || ::fstat(from.get(), &status) != 0)
            return false;
        if (!onTreesMount(from.get(), source))
            return false;
        // As the file is before its first byte is read: a write meanwhile changes its times.
        m_copied.insert(inside, FileStamp(status));
        fs::FileDescriptor to(
            ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!to.isOpen())
            return false;
        const bool copied =
            fs::copyContents(from.get(), to.get(),
                             [this](qint64 bytes) { return m_progress.advance(bytes); }) &&
            fs::copyAttributes(to.get(), status) && ::fsync(to.get()) == 0;
        return to.close() && copied;
    }

    bool copyLink(const QByteArray& source, const QByteArray& target, const QByteArray& inside,
                  const struct stat& status)
    {
        QByteArray destination(status.st_size > 0 ? status.st_size + 1 : 4096, '\0');
        const ssize_t length =
            ::readlink(source.constData(), destination.data(), destination.size());
        if (length < 0 || length >= destination.size())
            return false;
        destination.truncate(length);
        if (::symlink(destination.constData(), target.constData()) != 0)
            return false;
        m_copied.insert(inside, FileStamp(status));
        const timespec times[2] = {status.st_atim, status.st_mtim};
        ::utimensat(AT_FDCWD, target.constData(), times, AT_SYMLINK_NOFOLLOW);
        return true;
    }

    // False for an entry mounted here since the checks, a file or a folder:
    // another patient's, say, which the copy must not carry nor the removal
    // then leave as a remain.
    bool onTreesMount(int entry, const QByteArray& source)
    {
        if (fs::isOnMount(fs::mountPlaceOf(entry), m_mount))
            return true;
        m_otherMount = source;
        errno = EXDEV;
        return false;
    }

    bool copyFolder(const QByteArray& source, const QByteArray& target, const QByteArray& inside)
    {
        fs::FileDescriptor from(
            ::open(source.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status;
        if (!from.isOpen() || ::fstat(from.get(), &status) != 0)
            return false;
        if (!onTreesMount(from.get(), source))
            return false;
        bool listed = false;
        const QList<QByteArray> names = fs::entriesOf(from.get(), listed);
        if (!listed || ::mkdir(target.constData(), 0700) != 0)
            return false;
        m_copied.insert(inside, FileStamp(status));
        for (const QByteArray& name : names)
            if (!copy(source + '/' + name, target + '/' + name,
                      inside.isEmpty() ? name : inside + '/' + name))
                return false;
        // Permissions and times last: the folder had to stay writable, and every
        // entry made above changed its time.
        fs::FileDescriptor folder(::open(target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return folder.isOpen() && fs::copyAttributes(folder.get(), status) &&
               ::fsync(folder.get()) == 0;
    }

    Progress& m_progress;
    CopiedEntries& m_copied;
    const fs::MountPlace m_mount;
    QByteArray& m_otherMount;
};

} // namespace

bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name,
              CopyFailure& failure, CopiedEntries& copied)
{
    // Only a copy made here is ever cleaned away.
    if (fs::entryExists(target)) {
        failure.error = EEXIST;
        return false;
    }
    const QByteArray holderPath = source.left(qMax(1, int(source.lastIndexOf('/'))));
    const fs::FileDescriptor holder(
        ::open(holderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!holder.isOpen()) {
        failure.error = errno;
        return false;
    }
    Progress progress(bytesIn(source), name);
    copied.clear();
    failure.otherMount.clear();
    if (EntryCopy(progress, copied, fs::mountPlaceOf(holder.get()), failure.otherMount)
            .copy(source, target, {}))
        return true;
    failure.cancelled = progress.cancelled();
    failure.error = errno;
    fs::removeTree(target);
    return false;
}

bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name)
{
    CopyFailure ignored;
    CopiedEntries unused;
    return copyTree(source, target, name, ignored, unused);
}

} // namespace platform
