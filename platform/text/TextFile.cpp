#include "platform/text/TextFile.h"

#include "platform/base/Exceptions.h"
#include "platform/base/LineBreak.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The lines joined, each one followed by CR LF, the last one included.
QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += withoutLineBreaks(line) + lineBreak();
    return text;
}

// Calls `take` with each line of the text and the break that ended it: CR
// LF, CR, LF, or nothing for a last line without a break.
template <typename Take>
void forEachLine(const QString& text, Take take)
{
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar ch = all[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        const qsizetype breakLength =
            (ch == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ? 2 : 1;
        take(all.sliced(start, i - start), all.sliced(i, breakLength));
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < all.size())
        take(all.sliced(start), QStringView());
}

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

// The whole content of an open regular file.
std::optional<QByteArray> readAll(int fd, QString& failure)
{
    QByteArray bytes;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count == 0)
            return bytes;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failure = systemErrorText(errno);
            return std::nullopt;
        }
        bytes.append(block, count);
    }
}

// Every byte written reached the disk. QSaveFile keeps a buffer, so a full
// disk shows only at the flush, and its commit would put a short file in
// place of the old one all the same: each step is checked here first.
bool writtenWhole(QSaveFile& file, const QByteArray& bytes, QString& failure)
{
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        failure = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        failure = systemErrorText(errno);
        return false;
    }
    return true;
}

} // namespace

std::optional<DecodedText> readTextFile(const QString& path, QString& failure)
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
    const std::optional<QByteArray> bytes = readAll(file.get(), failure);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

WriteResult writeTextFile(const QString& path, const DecodedText& content, QString& failure)
{
    if (!mayWriteExisting(fs::native(path), failure))
        return WriteResult::NotCreated;
    // The rename is only safe on the disk once the folder's entries are: a
    // folder that cannot be opened to flush them refuses the write at once,
    // before anything changes. A link is written through, so the folder to
    // flush is its target's.
    const QFileInfo file(path);
    const QString target = file.canonicalFilePath();
    const QString folderPath =
        QFileInfo(target.isEmpty() ? file.absoluteFilePath() : target).absolutePath();
    fs::FileDescriptor folder(
        ::open(fs::native(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        failure = systemErrorText(errno);
        return WriteResult::NotCreated;
    }
    QSaveFile saved(path);
    if (!saved.open(QIODevice::WriteOnly)) {
        failure = saved.errorString();
        return WriteResult::NotCreated;
    }
    if (!writtenWhole(saved, encodeText(content.text, content.format), failure)) {
        saved.cancelWriting();
        return WriteResult::NotWritten;
    }
    if (!saved.commit()) {
        failure = saved.errorString();
        return WriteResult::NotWritten;
    }
    // A file system that cannot flush a folder (EINVAL) offers nothing more.
    if (::fsync(folder.get()) != 0 && errno != EINVAL) {
        failure = systemErrorText(errno);
        return WriteResult::NotWritten;
    }
    return WriteResult::Written;
}

QList<TextLine> splitLinesKeepingBreaks(const QString& text)
{
    QList<TextLine> lines;
    forEachLine(text, [&lines](QStringView line, QStringView ending) {
        lines.append({line.toString(), ending.toString()});
    });
    return lines;
}

QString withoutLineBreaks(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line, QStringView) { lines.append(line.toString()); });
    return lines;
}

StringListFile loadStringList(const QString& path)
{
    QString failure;
    std::optional<DecodedText> file = readTextFile(path, failure);
    if (!file)
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                              .arg(absolute(path), failure));
    return {splitLines(file->text), std::move(file->format)};
}

void saveStringList(const QString& path, const QStringList& lines, const TextFormat& format)
{
    QString failure;
    switch (writeTextFile(path, {joinLines(lines), format}, failure)) {
    case WriteResult::Written:
        return;
    case WriteResult::NotCreated:
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                                .arg(absolute(path), failure));
    case WriteResult::NotWritten:
        throw EFCreateError(QStringLiteral("Impossible d'écrire dans %1").arg(absolute(path)));
    }
}

} // namespace platform
