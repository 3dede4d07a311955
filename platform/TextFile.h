#pragma once

#include "platform/TextEncoding.h"

#include <QStringList>

#include <optional>

namespace platform {

// A whole text file: its characters and the encoding it was read in.
struct TextFile {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Reads a whole file and decodes it. Nothing when it cannot be read, with the
// system's reason in `failure`.
std::optional<TextFile> readTextFile(const QString& path, QString& failure);

// Replaces the file's content atomically: the new content goes to a temporary
// file beside it, which then takes the file's place, so a failed save leaves
// the old file whole. A file the user may not write is refused, as the system
// would refuse to write into it, though its folder would allow a replacement.
// False when nothing was written, with the system's reason in `failure`.
bool writeTextFile(const QString& path, const TextFile& content, QString& failure);

// One line of a text and the break that ended it: CR LF, CR, LF, or nothing
// for a last line without a break.
struct TextLine {
    QString text;
    QString ending;
};
QList<TextLine> splitLinesKeepingBreaks(const QString& text);

// The lines of a text: a line ends at CR LF, a lone CR or a lone LF, and a
// line break at the very end adds no empty line.
QStringList splitLines(const QString& text);

// A string list kept in a text file, one entry a line.
struct StringListFile {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Loads the lines of a file; raises EFOpenError when it cannot be read.
StringListFile loadStringList(const QString& path);

// Saves the lines, each followed by CR LF, in the given encoding; raises
// EFCreateError when the file cannot be written.
void saveStringList(const QString& path, const QStringList& lines, TextEncoding encoding);

} // namespace platform
