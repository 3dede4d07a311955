#pragma once

#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

// Reads a whole file and decodes it. Nothing when it cannot be read or is no
// regular file (a pipe, socket or device fails at once, never waits), with
// the reason in `failure`.
std::optional<DecodedText> readTextFile(const QString& path, QString& failure);

// The same, its bytes as they are.
std::optional<QByteArray> readFileBytes(const QString& path, QString& failure);

// How a write ended.
enum class WriteResult {
    Written,    // the new content is on the disk, its name in the folder included
    NotCreated, // the file (or its temporary stand-in) could not be made or opened;
                // the old file stays as it was, byte for byte
    NotWritten, // the content could not be written whole, as on a full disk (the old
                // file stays as it was), or its new name could not be flushed to the disk
};

// Replaces a file's content atomically, the new content given piece by
// piece: it goes to a file beside it, without a name where the file system
// allows it (else under a hidden name that tells its owner), which takes the
// file's place only once every byte of it is known to be on the disk, so a
// failed or killed save leaves the old file whole; the folder is flushed
// after the rename, so a write reported done survives a power cut. A file the
// user may not write is refused, as the system would refuse to write into
// it, though its folder would allow a replacement; so is anything but a
// regular file. A link is written through. The replacement keeps the file's
// permissions; a new file gets those the umask leaves of read and write for
// all.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // The next bytes of the content. Written through a buffer of its own, so
    // small pieces cost no call each.
    void append(QByteArrayView bytes);

    // Puts the content in the file's place. On a failure (also one met while
    // the file was being made or written), the reason is in `failure`.
    WriteResult commit(QString& failure);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The whole content at once.
WriteResult writeTextFile(const QString& path, const DecodedText& content, QString& failure);

// Raises EFOpenError, "Impossible d'ouvrir le fichier ...", for a file that
// could not be read.
[[noreturn]] void raiseOpenError(const QString& path, const QString& failure);

// Raises EFCreateError for a write that failed: "Impossible de créer le
// fichier ..." when the file could not be created, "Impossible d'écrire dans
// ..." when its content could not be written whole.
void raiseWriteError(const QString& path, WriteResult result, const QString& failure);

// The lines of a text: a line ends at CR LF, a lone CR or a lone LF, and a
// line break at the very end adds no empty line.
QStringList splitLines(const QString& text);

// The lines joined, each one followed by CR LF, the last one included.
QString joinLines(const QStringList& lines);

// The text with each CR and LF made a blank, so it stays on one line.
QString withoutLineBreaks(QString text);

// A string list kept in a text file, one entry a line.
struct StringListFile {
    QStringList lines;
    TextFormat format;
};

// Loads the lines of a file; raises EFOpenError when it cannot be read.
StringListFile loadStringList(const QString& path);

// Saves the lines, each followed by CR LF, in the given format; a CR or LF
// inside an entry is written as a blank, so each entry stays one line. Raises
// EFCreateError when the file cannot be created, with "Impossible de créer le
// fichier ...", or when its content cannot be written whole, with "Impossible
// d'écrire dans ..."; the file is then unchanged.
void saveStringList(const QString& path, const QStringList& lines, const TextFormat& format);

} // namespace platform
