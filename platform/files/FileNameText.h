#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// File names are bytes; most are UTF-8, but a name copied from an old disk or
// another system may not be. Each byte that is not part of valid UTF-8
// becomes a lone low surrogate U+DC80..U+DCFF, which no valid name decodes
// to: two different names never share a text, and the text tells which names
// cannot be spelt back from what the user sees.
QString decodeFileName(const char* name);

// The same text written to out, which has room for one unit per byte of the
// name; returns the number of units. For callers that decode many names into
// one buffer.
qsizetype decodeFileNameInto(const char* name, char16_t* out);

// The bytes a text of decodeFileName came from: each stand-in becomes its byte again.
QByteArray encodeFileName(const QString& text);

// One character of a NUL-terminated UTF-8 name, advancing past it: the code
// point of a valid sequence, else the stand-in for the one byte consumed.
char32_t decodeFileNameCharacter(const unsigned char*& name);

// True when the text holds a stand-in for an undecodable byte.
bool hasUndecodableBytes(const QString& text);

// The text as the user sees it: each stand-in shows as U+FFFD.
QString readableFileName(QString text);

// Why nothing acts on an entry whose name holds undecodable bytes, in French.
QString unreadableNameText(const QString& text);

} // namespace platform
