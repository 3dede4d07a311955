#include "platform/text/TextFile.h"

#include "platform/base/Exceptions.h"
#include "platform/base/LineBreak.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"

#include "platform/files/TemporaryItems.h"
#include "platform/text/TextLines.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// A pipe, socket or device in place of a stored file would hold the window
// until another program came to the other end: only a regular file is taken.
const QString notAFile = QStringLiteral("ce n'est pas un fichier ordinaire");

// Opening the existing file for appending writes nothing, yet fails exactly
// when the system would refuse to write into it; a write-protected file is
// refused even where the system would let the superuser write.
bool mayWriteExisting(const QByteArray& path, QString& failure)
{
    struct stat status;
    if (::stat(path.constData(), &status) != 0)
        return true;
    if (!S_ISREG(status.st_mode)) {
        failure = notAFile;
        return false;
    }
    if (fs::isWriteProtected(status)) {
        failure = systemErrorText(EACCES);
        return false;
    }
    fs::FileDescriptor file(::open(path.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC));
    if (file.isOpen())
        return true;
    failure = systemErrorText(errno);
    return false;
}

// The whole content of an open regular file, read into one block the size
// the file has (it may still grow meanwhile).
std::optional<QByteArray> readAll(int fd, qint64 sizeHint, QString& failure)
{
    QByteArray bytes(qMax<qint64>(sizeHint, 0) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count == 0) {
            bytes.truncate(filled);
            return bytes;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failure = systemErrorText(errno);
            return std::nullopt;
        }
        filled += count;
    }
}

// The file a save replaces: a link is written through, to the end of its
// chain of links, as long as that chain ends.
QString replacedFile(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? QFileInfo(path).absoluteFilePath() : file.absoluteFilePath();
}

// A hidden name beside the file, made from the owner-naming template, that
// nothing holds yet when `make` takes it. False with errno set otherwise.
template <typename Make>
bool makeUnderFreshName(const QByteArray& folder, QByteArray& name, Make make)
{
    static std::mt19937 random(std::random_device{}());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryItemTemplate(folder, TemporaryKind::Save);
        for (qsizetype i = name.size() - 6; i < name.size(); ++i)
            name[i] = letters[random() % (sizeof letters - 1)];
        if (make(name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// What a save killed in this folder left: a content that never took its
// file's place, under a hidden name. The stored file it was to replace still
// stands whole, so nothing is lost by unlinking it; it does not go to the
// trash, which belongs to the shell, a layer this one does not reach.
void removeStaleSaves(const QByteArray& folder)
{
    for (const StaleItem& item : staleTemporaryItems(folder))
        if (item.kind == TemporaryKind::Save)
            ::unlink(item.path.constData());
}

constexpr qsizetype bufferSize = 1 << 18;

} // namespace

struct FileReplacement::State {
    QByteArray target; // the file replaced, links followed
    QByteArray folder; // its folder
    std::optional<fs::FileDescriptor> folderFd;
    std::optional<fs::FileDescriptor> file; // the new content
    QByteArray name;                        // its hidden name, while it has one
    QByteArray buffer;
    WriteResult result = WriteResult::Written;
    QString failure;

    bool failed() const { return result != WriteResult::Written; }

    void fail(WriteResult how, int error)
    {
        if (failed())
            return;
        result = how;
        failure = systemErrorText(error);
    }

    // Opened without a name where the file system can; a new file gets the
    // permissions the umask leaves of 0666, a replacement first only the
    // owner's and then the old file's own.
    void create(const struct stat* existing)
    {
        const mode_t mode = existing ? 0600 : 0666;
        file.emplace(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (!file->isOpen() && !makeUnderFreshName(folder, name, [&](const QByteArray& fresh) {
                file.emplace(
                    ::open(fresh.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
                return file->isOpen();
            })) {
            name.clear();
            fail(WriteResult::NotCreated, errno);
            return;
        }
        if (existing && ::fchmod(file->get(), existing->st_mode & 0777) != 0)
            fail(WriteResult::NotCreated, errno);
    }

    void writeOut(QByteArrayView bytes)
    {
        while (!failed() && !bytes.isEmpty()) {
            const ssize_t put = ::write(file->get(), bytes.data(), size_t(bytes.size()));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                fail(WriteResult::NotWritten, put < 0 ? errno : ENOSPC);
            else
                bytes = bytes.sliced(put);
        }
    }

    void flush()
    {
        writeOut(buffer);
        buffer.clear();
    }

    // The content takes the file's place: an unnamed file gets a hidden name
    // first, as a link cannot replace anything.
    bool place()
    {
        if (name.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(file->get());
            if (!makeUnderFreshName(folder, name, [&](const QByteArray& fresh) {
                    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, fresh.constData(),
                                    AT_SYMLINK_FOLLOW) == 0;
                })) {
                name.clear();
                return false;
            }
        }
        if (::rename(name.constData(), target.constData()) != 0)
            return false;
        name.clear();
        return true;
    }

    ~State()
    {
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
};

FileReplacement::FileReplacement(const QString& path) : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    const QByteArray named = fs::native(path);
    if (!mayWriteExisting(named, state.failure)) {
        state.result = WriteResult::NotCreated;
        return;
    }
    state.target = fs::native(replacedFile(path));
    state.folder = state.target.left(state.target.lastIndexOf('/') + 1);
    // The rename is only safe on the disk once the folder's entries are: a
    // folder that cannot be opened to flush them refuses the write at once,
    // before anything changes.
    state.folderFd.emplace(::open(state.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!state.folderFd->isOpen()) {
        state.fail(WriteResult::NotCreated, errno);
        return;
    }
    removeStaleSaves(state.folder);
    struct stat existing;
    const bool replacing = ::stat(state.target.constData(), &existing) == 0;
    state.create(replacing ? &existing : nullptr);
    state.buffer.reserve(bufferSize);
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::append(QByteArrayView bytes)
{
    State& state = *m_state;
    if (state.failed())
        return;
    if (state.buffer.size() + bytes.size() <= bufferSize) {
        state.buffer.append(bytes);
        return;
    }
    state.flush();
    if (bytes.size() < bufferSize)
        state.buffer.append(bytes);
    else
        state.writeOut(bytes);
}

WriteResult FileReplacement::commit(QString& failure)
{
    State& state = *m_state;
    state.flush();
    if (!state.failed() && ::fsync(state.file->get()) != 0)
        state.fail(WriteResult::NotWritten, errno);
    if (!state.failed() && !state.place())
        state.fail(WriteResult::NotWritten, errno);
    if (!state.failed() && !state.file->close())
        state.fail(WriteResult::NotWritten, errno);
    // A file system that cannot flush a folder (EINVAL) offers nothing more.
    if (!state.failed() && ::fsync(state.folderFd->get()) != 0 && errno != EINVAL)
        state.fail(WriteResult::NotWritten, errno);
    failure = state.failure;
    return state.result;
}

std::optional<DecodedText> readTextFile(const QString& path, QString& failure)
{
    const std::optional<QByteArray> bytes = readFileBytes(path, failure);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

std::optional<QByteArray> readFileBytes(const QString& path, QString& failure)
{
    // Opened without waiting, so a pipe is seen for what it is at once.
    fs::FileDescriptor file(
        ::open(fs::native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        failure = systemErrorText(errno);
        return std::nullopt;
    }
    struct stat status;
    if (::fstat(file.get(), &status) != 0) {
        failure = systemErrorText(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        failure = notAFile;
        return std::nullopt;
    }
    return readAll(file.get(), status.st_size, failure);
}

WriteResult writeTextFile(const QString& path, const DecodedText& content, QString& failure)
{
    FileReplacement file(path);
    file.append(encodeText(content.text, content.format));
    return file.commit(failure);
}

QString withoutLineBreaks(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += withoutLineBreaks(line) + lineBreak();
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line, QStringView) { lines.append(line.toString()); });
    return lines;
}

void raiseOpenError(const QString& path, const QString& failure)
{
    throw EFOpenError(
        QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(absolute(path), failure));
}

void raiseWriteError(const QString& path, WriteResult result, const QString& failure)
{
    switch (result) {
    case WriteResult::Written:
        return;
    case WriteResult::NotCreated:
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                                .arg(absolute(path), failure));
    case WriteResult::NotWritten:
        throw EFCreateError(QStringLiteral("Impossible d'écrire dans %1").arg(absolute(path)));
    }
}

StringListFile loadStringList(const QString& path)
{
    QString failure;
    std::optional<DecodedText> file = readTextFile(path, failure);
    if (!file)
        raiseOpenError(path, failure);
    return {splitLines(file->text), std::move(file->format)};
}

void saveStringList(const QString& path, const QStringList& lines, const TextFormat& format)
{
    QString failure;
    const WriteResult result = writeTextFile(path, {joinLines(lines), format}, failure);
    raiseWriteError(path, result, failure);
}

} // namespace platform
