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

bool copyEntry(const QByteArray& source, const QByteArray& target, Progress& progress);

bool copyFile(const QByteArray& source, const QByteArray& target, const struct stat& status,
              Progress& progress)
{
    fs::FileDescriptor from(::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!from.isOpen())
        return false;
    fs::FileDescriptor to(
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!to.isOpen())
        return false;
    const bool copied =
        fs::copyContents(from.get(), to.get(),
                         [&progress](qint64 bytes) { return progress.advance(bytes); }) &&
        fs::copyAttributes(to.get(), status) && ::fsync(to.get()) == 0;
    return to.close() && copied;
}

bool copyLink(const QByteArray& source, const QByteArray& target, const struct stat& status)
{
    QByteArray destination(status.st_size > 0 ? status.st_size + 1 : 4096, '\0');
    const ssize_t length = ::readlink(source.constData(), destination.data(), destination.size());
    if (length < 0 || length >= destination.size())
        return false;
    destination.truncate(length);
    if (::symlink(destination.constData(), target.constData()) != 0)
        return false;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    ::utimensat(AT_FDCWD, target.constData(), times, AT_SYMLINK_NOFOLLOW);
    return true;
}

bool copyFolder(const QByteArray& source, const QByteArray& target, const struct stat& status,
                Progress& progress)
{
    bool listed = false;
    const QList<QByteArray> names = fs::entriesOf(source, listed);
    if (!listed || ::mkdir(target.constData(), 0700) != 0)
        return false;
    for (const QByteArray& name : names)
        if (!copyEntry(source + '/' + name, target + '/' + name, progress))
            return false;
    // Permissions and times last: the folder had to stay writable, and every
    // entry made above changed its time.
    fs::FileDescriptor folder(::open(target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isOpen() && fs::copyAttributes(folder.get(), status) &&
           ::fsync(folder.get()) == 0;
}

bool copyEntry(const QByteArray& source, const QByteArray& target, Progress& progress)
{
    struct stat status;
    if (::lstat(source.constData(), &status) != 0)
        return false;
    if (S_ISDIR(status.st_mode))
        return copyFolder(source, target, status, progress);
    if (S_ISREG(status.st_mode))
        return copyFile(source, target, status, progress);
    if (S_ISLNK(status.st_mode))
        return copyLink(source, target, status);
    // Pipes, sockets and devices cannot be carried over faithfully.
    errno = ENOTSUP;
    return false;
}

} // namespace

bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name,
              CopyFailure& failure)
{
    // Only a copy made here is ever cleaned away.
    if (fs::entryExists(target)) {
        failure.error = EEXIST;
        return false;
    }
    Progress progress(bytesIn(source), name);
    if (copyEntry(source, target, progress))
        return true;
    failure = {progress.cancelled(), errno};
    fs::removeTree(target);
    return false;
}

bool copyTree(const QByteArray& source, const QByteArray& target, const QString& name)
{
    CopyFailure ignored;
    return copyTree(source, target, name, ignored);
}

} // namespace platform
