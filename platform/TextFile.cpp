#include "platform/TextFile.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {
namespace {

const QString lineBreak = QStringLiteral("\r\n");

// The lines joined, each one followed by CR LF, the last one included.
QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += withoutLineBreaks(line) + lineBreak;
    return text;
}

// Calls `take` with each line of the text and the break that ended it: CR
// LF, CR, LF, or nothing for a last line without a break.
template <typename Take> void forEachLine(const QString& text, Take take)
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

QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

constexpr QFile::Permissions anyWrite =
    QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// Opening the existing file for appending writes nothing, yet fails exactly
// when the system would refuse to write into it. A file that nobody may write
// is read-only for the superuser too, as a read-only file is on Windows.
bool mayWriteExisting(const QString& path, QString& failure)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!(file.permissions() & anyWrite)) {
        failure = QString::fromLocal8Bit(std::strerror(EACCES));
        return false;
    }
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    failure = file.errorString();
    return false;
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
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

std::optional<TextFile> readTextFile(const QString& path, QString& failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        failure = file.errorString();
        return std::nullopt;
    }
    return decodeText(bytes);
}

WriteResult writeTextFile(const QString& path, const TextFile& content, QString& failure)
{
    if (!mayWriteExisting(path, failure))
        return WriteResult::NotCreated;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
        return WriteResult::NotCreated;
    }
    if (!writtenWhole(file, encodeText(content.text, content.format), failure)) {
        file.cancelWriting();
        return WriteResult::NotWritten;
    }
    if (!file.commit()) {
        failure = file.errorString();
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
    std::optional<TextFile> file = readTextFile(path, failure);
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
