#include "ReferenceIni.h"

#include "platform/base/LineBreak.h"
#include "platform/text/IniNames.h"
#include "platform/text/Regex.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextLines.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// A frozen copy of the engine as it stood before: the whole-file decoding
// and encoding, the split into line objects, the entry writer and reader,
// and the tidy. The pieces the program still has unchanged (the encodings
// of a single line, the name and entry rules, the line splitting) are
// called, not copied. Only the file access is gone (these work on bytes).
namespace reference {
namespace {

using namespace platform;
using namespace platform::encoding;
using namespace platform::ini;

struct TextLine {
    QString text;
    QString ending;
};

QList<TextLine> splitLinesKeepingBreaks(const QString& text)
{
    QList<TextLine> lines;
    forEachLine(text, [&lines](QStringView line, QStringView ending) {
        lines.append({line.toString(), ending.toString()});
    });
    return lines;
}

QByteArray mark(TextEncoding encoding)
{
    return markOf(encoding).toByteArray();
}

// UTF-16 is taken unit by unit, unpaired surrogates included, so what was
// read is exactly what is written back. A lone odd byte at the end has no
// character: it is kept aside, to be written back as it was.
DecodedText decodeUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    DecodedText decoded{QString(), bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE};
    decoded.text.reserve((bytes.size() - from) / 2);
    for (qsizetype i = from; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        decoded.text.append(QChar(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    if ((bytes.size() - from) % 2 != 0)
        decoded.format.strayByte = bytes.right(1);
    return decoded;
}

bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

bool isLineBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

// Calls `take` with each run of bytes or characters between two break
// characters, and then with the CR or LF that ends it (none for the last).
// Not lines: a CR LF ends one run and an empty one follows, which is all an
// encoder needs, as each break is written back as it was. The breaks are the
// same bytes in both 8-bit encodings.
template <typename View, typename Take>
void forEachRunBetweenBreaks(View all, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && !isLineBreak(all[i]))
            continue;
        take(all.sliced(start, i - start), i < all.size() ? all.sliced(i, 1) : View());
        start = i + 1;
    }
}

// An 8-bit file's text after its mark. Most files are UTF-8 through and
// through and are decoded in one go; the others line by line.
DecodedText decode8Bit(QByteArrayView bytes, bool marked)
{
    const TextEncoding fileEncoding = marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
    if (std::optional<QString> text = decodeUtf8(bytes))
        return {*text, fileEncoding};

    DecodedText decoded{QString(), marked ? fileEncoding : TextEncoding::Windows1252};
    decoded.text.reserve(bytes.size());
    // Lines beyond ASCII and whether each was read the other way.
    QList<std::pair<QString, bool>> ways;
    QSet<QString> readOtherwise;
    forEachRunBetweenBreaks(bytes, [&](QByteArrayView line, QByteArrayView ending) {
        if (isAscii(line)) {
            decoded.text += QLatin1StringView(line);
        } else {
            const std::optional<QString> utf8 = decodeUtf8(line);
            const QString text = utf8 ? *utf8 : decodeWindows1252(line);
            const bool other =
                utf8.has_value() == (decoded.format.encoding == TextEncoding::Windows1252);
            ways.append({text, other});
            if (other)
                readOtherwise.insert(text);
            decoded.text += text;
        }
        decoded.text += QLatin1StringView(ending);
    });
    for (const auto& [text, other] : std::as_const(ways))
        if (readOtherwise.contains(text))
            decoded.format.otherWays[text].append(other);
    return decoded;
}

// A line in Windows-1252 when it reads back so, else in UTF-8.
QByteArray encode8Bit(const QString& text, const TextFormat& format)
{
    const bool utf8File = format.encoding != TextEncoding::Windows1252;
    if (utf8File && format.otherWays.isEmpty())
        return encodeUtf8(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    QHash<QString, qsizetype> linesSoFar;
    forEachRunBetweenBreaks(QStringView(text), [&](QStringView line, QStringView ending) {
        bool other = false;
        const QString key = line.toString();
        if (const auto found = format.otherWays.constFind(key); found != format.otherWays.cend())
            other = found->value(linesSoFar[key]++, false);
        bytes += utf8File != other ? encodeUtf8(line) : encodeWindows1252Line(line);
        bytes += ending.toLatin1();
    });
    return bytes;
}

DecodedText decodeFile(const QByteArray& bytes)
{
    if (bytes.startsWith(markOf(TextEncoding::Utf8WithMark)))
        return decode8Bit(QByteArrayView(bytes).sliced(markOf(TextEncoding::Utf8WithMark).size()),
                          true);
    if (bytes.startsWith(markOf(TextEncoding::Utf16LE)))
        return decodeUtf16(bytes, markOf(TextEncoding::Utf16LE).size(), false);
    if (bytes.startsWith(markOf(TextEncoding::Utf16BE)))
        return decodeUtf16(bytes, markOf(TextEncoding::Utf16BE).size(), true);
    return decode8Bit(bytes, false);
}

QByteArray encodeFile(const QString& text, const TextFormat& format)
{
    switch (format.encoding) {
    case TextEncoding::Utf16LE:
        return mark(TextEncoding::Utf16LE) + encodeUtf16(text, false) + format.strayByte;
    case TextEncoding::Utf16BE:
        return mark(TextEncoding::Utf16BE) + encodeUtf16(text, true) + format.strayByte;
    case TextEncoding::Utf8WithMark:
        return mark(TextEncoding::Utf8WithMark) + encode8Bit(text, format);
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    // Bytes that happen to begin like a mark would be taken for one on the
    // next read: the UTF-8 mark in front keeps them as they are, and every
    // line still reads back as it was.
    const QByteArray bytes = encode8Bit(text, format);
    return startsWithMark(bytes) ? mark(TextEncoding::Utf8WithMark) + bytes : bytes;
}

// Lines keep the break that ended them, so untouched lines are written back
// unchanged.
QString joinKeepingEndings(const QList<TextLine>& lines)
{
    QString text;
    for (const TextLine& line : lines)
        text += line.text + line.ending;
    return text;
}

// Where a section stands: its header line and the line after its last line.
struct SectionSpan {
    qsizetype header;
    qsizetype end;
};

std::optional<SectionSpan> findSection(const QList<TextLine>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = headerName(lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !headerName(lines[end].text))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

// The line of the key's entry in the section, with the key as stored.
std::optional<std::pair<qsizetype, Entry>> findEntry(const QList<TextLine>& lines, SectionSpan span,
                                                     const QString& key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        std::optional<Entry> entry = entryOf(lines[i].text);
        if (entry && sameName(entry->key, key))
            return std::make_pair(i, *entry);
    }
    return std::nullopt;
}

// A section or key name as a write stores it, and so as a read looks for it.
void endLastLine(QList<TextLine>& lines)
{
    if (!lines.isEmpty() && lines.last().ending.isEmpty())
        lines.last().ending = lineBreak();
}

void putEntry(QList<TextLine>& lines, const QString& section, const QString& key,
              const QString& value)
{
    const std::optional<SectionSpan> span = findSection(lines, section);
    if (!span) {
        endLastLine(lines);
        lines.append({QLatin1Char('[') + section + QLatin1Char(']'), lineBreak()});
        lines.append({key + QLatin1Char('=') + value, lineBreak()});
        return;
    }
    if (const auto found = findEntry(lines, *span, key)) {
        TextLine& line = lines[found->first];
        line.text = found->second.key + QLatin1Char('=') + value;
        if (line.ending.isEmpty())
            line.ending = lineBreak();
        return;
    }
    qsizetype last = span->end - 1;
    while (last > span->header && trimBlanks(lines[last].text).isEmpty())
        --last;
    if (lines[last].ending.isEmpty())
        lines[last].ending = lineBreak();
    lines.insert(last + 1, {key + QLatin1Char('=') + value, lineBreak()});
}

// The lines that are a section header, as the tidy found them.
QSet<QString> headerLines(const QStringList& lines)
{
    static const platform::Regex header(QStringLiteral("\\[.+\\]"));
    QSet<QString> headers;
    for (const QString& line : lines) {
        const auto match = header.match(line);
        if (match && match->start == 0 && match->length == line.size())
            headers.insert(line);
    }
    return headers;
}

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += withoutLineBreaks(line) + lineBreak();
    return text;
}

} // namespace

QByteArray writeString(const std::optional<QByteArray>& file, const QString& section,
                       const QString& key, const QString& value)
{
    DecodedText decoded;
    if (file)
        decoded = decodeFile(*file);
    QList<TextLine> lines = splitLinesKeepingBreaks(decoded.text);
    putEntry(lines, nameAsStored(section), nameAsStored(key), withoutLineBreaks(value));
    decoded.text = joinKeepingEndings(lines);
    return encodeFile(decoded.text, decoded.format);
}

QString readString(const std::optional<QByteArray>& file, const QString& section,
                   const QString& key, const QString& defaultValue)
{
    QString value = withoutTrailingSpaces(defaultValue);
    if (file) {
        const QList<TextLine> lines = splitLinesKeepingBreaks(decodeFile(*file).text);
        if (const std::optional<SectionSpan> span = findSection(lines, nameAsStored(section)))
            if (const auto found = findEntry(lines, *span, nameAsStored(key)))
                value = unquoted(found->second.value);
    }
    return value.left(2047);
}

QByteArray tidy(const QByteArray& file, bool breakAfterHeaders)
{
    const DecodedText decoded = decodeFile(file);
    const QStringList fileLines = splitLines(decoded.text);
    const QSet<QString> headers = headerLines(fileLines);
    const QString crlf = lineBreak();
    QString text;
    for (const QString& line : fileLines) {
        const bool header = headers.contains(line);
        text += (header ? crlf : QString()) + line + crlf;
        if (header && breakAfterHeaders)
            text += crlf;
    }
    text.replace(crlf.repeated(3), crlf.repeated(2));
    QStringList lines = splitLines(text);
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return encodeFile(joinLines(lines), decoded.format);
}

} // namespace reference