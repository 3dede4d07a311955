#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// How a text file's bytes stand for its characters. A file without a
// byte-order mark is UTF-8 when its bytes are valid UTF-8, otherwise
// Windows-1252, the code page of files carried over from the Windows tool.
enum class TextEncoding { Utf8, Windows1252, Utf8WithMark, Utf16LE, Utf16BE };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Detects the encoding (marks first: EF BB BF, FF FE, FE FF) and decodes;
// the mark is not part of the text.
DecodedText decodeText(const QByteArray& bytes);

// The bytes of a text in an encoding, its byte-order mark first. A text that
// holds a character Windows-1252 cannot represent is written as UTF-8 instead
// of Windows-1252, so no character is ever lost on a save; a text without a
// mark whose bytes would begin like one gets the UTF-8 mark, so it never
// reads back as another text.
QByteArray encodeText(const QString& text, TextEncoding encoding);

} // namespace platform
