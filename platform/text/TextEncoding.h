#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// How a text file's bytes stand for its characters: a byte-order mark, or an
// 8-bit file without one.
enum class TextEncoding { Utf8, Windows1252, Utf8WithMark, Utf16LE, Utf16BE };

// What a save needs to write a text back the way it was read. The lines of an
// 8-bit file (UTF-8, with or without its mark, and Windows-1252) are read one
// by one: a line whose bytes are valid UTF-8 is UTF-8, any other line is
// Windows-1252, which gives every byte a character of its own. An old journal
// appended to by the Windows tool mixes the two. A file without a mark is
// Windows-1252 as soon as one of its lines is.
struct TextFormat {
    // A format is most often an encoding alone.
    TextFormat(TextEncoding bytes = TextEncoding::Utf8) : encoding(bytes) {}

    TextEncoding encoding;
    // For each text that stands on a line read the other way than the file's
    // own encoding: how each line holding that text was read, in the order of
    // the file (true: the other way). A save writes the n-th line of the text
    // the way its n-th line was read, so every line keeps its very bytes.
    QHash<QString, QList<bool>> otherWays;
    // The last byte of a UTF-16 file of odd length, which holds no character:
    // a save writes it back as the file's last byte, so it stays as it was.
    QByteArray strayByte;
};

struct DecodedText {
    QString text;
    TextFormat format;
};

// Detects the encoding (marks first: EF BB BF, FF FE, FE FF) and decodes;
// the mark is not part of the text.
DecodedText decodeText(const QByteArray& bytes);

// The bytes of a text in a format, its byte-order mark first. Each line reads
// back as the same text: a line that Windows-1252 cannot represent, or whose
// Windows-1252 bytes would read as UTF-8, is written as UTF-8 instead. A text
// without a mark whose bytes would begin like one gets the UTF-8 mark in
// front, so it never reads back as another text.
QByteArray encodeText(const QString& text, const TextFormat& format);

// The pieces of those encodings, for work on single lines of a file.
namespace encoding {

// The byte-order mark a file of the encoding begins with; empty for none.
QByteArrayView markOf(TextEncoding encoding);
// True when the bytes begin like a mark (and so would be read as one).
bool startsWithMark(QByteArrayView bytes);
bool isAscii(QByteArrayView bytes);
// Whether a line of an 8-bit file reads as UTF-8 (else as Windows-1252).
bool isUtf8(QByteArrayView line);
// A line of an 8-bit file as it reads: UTF-8 when it is, else Windows-1252.
QString decode8BitLine(QByteArrayView line);
// Decodes UTF-8, nothing for bytes that are not; a mark at the start stays a
// character (the file's own mark is taken off before).
std::optional<QString> decodeUtf8(QByteArrayView bytes);
// Every byte has a character of its own.
QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeUtf8(QStringView text);
// Nothing when Windows-1252 cannot represent the text.
std::optional<QByteArray> encodeWindows1252(QStringView text);
// A line in Windows-1252 when it reads back so, else in UTF-8.
QByteArray encodeWindows1252Line(QStringView line);
QByteArray encodeUtf16(QStringView text, bool bigEndian);

} // namespace encoding

} // namespace platform
