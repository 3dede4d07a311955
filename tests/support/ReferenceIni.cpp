#include "ReferenceIni.h"

#include "platform/text/Regex.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

// A frozen copy of the engine as it stood before: the text encodings, the
// line splitting, the entry writer and reader, and the tidy. Only the file
// access is gone (these work on bytes) and the names are its own.
namespace reference {
namespace {

enum class TextEncoding { Utf8, Windows1252, Utf8WithMark, Utf16LE, Utf16BE };

struct TextFormat {
    TextFormat(TextEncoding bytes = TextEncoding::Utf8) : encoding(bytes) {}
    TextEncoding encoding;
    QHash<QString, QList<bool>> otherWays;
    QByteArray strayByte;
};

struct DecodedText {
    QString text;
    TextFormat format;
};

struct TextLine {
    QString text;
    QString ending;
};

QString lineBreak()
{
    return QStringLiteral("\r\n");
}

QString withoutLineBreaks(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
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

QList<TextLine> splitLinesKeepingBreaks(const QString& text)
{
    QList<TextLine> lines;
    forEachLine(text, [&lines](QStringView line, QStringView ending) {
        lines.append({line.toString(), ending.toString()});
    });
    return lines;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line, QStringView) { lines.append(line.toString()); });
    return lines;
}

const QByteArray utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray utf16LEMark("\xFF\xFE", 2);
const QByteArray utf16BEMark("\xFE\xFF", 2);

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes the
// code page leaves undefined map to the C1 control of the same value, as
// Windows itself converts them, so every byte survives a round trip.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool startsWithMark(const QByteArray& bytes)
{
    return bytes.startsWith(utf8Mark) || bytes.startsWith(utf16LEMark) ||
           bytes.startsWith(utf16BEMark);
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ =
            (value >= 0x80 && value < 0xA0) ? QChar(windows1252High[value - 0x80]) : QChar(value);
    }
    return text;
}

std::optional<char> windows1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] == unit)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const std::optional<char> byte = windows1252Byte(ch.unicode());
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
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

QByteArray encodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Decodes UTF-8; a mark at the start stays a character (the file's own mark
// is taken off before). Stateless, so a sequence cut short at the end is an
// error and not a character waiting for more bytes.
std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray encodeUtf8(QStringView text)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(text);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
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
QByteArray encodeWindows1252Line(QStringView line)
{
    std::optional<QByteArray> bytes = encodeWindows1252(line);
    if (bytes && (isAscii(*bytes) || !decodeUtf8(*bytes)))
        return *bytes;
    return encodeUtf8(line);
}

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

DecodedText decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(utf8Mark))
        return decode8Bit(QByteArrayView(bytes).sliced(utf8Mark.size()), true);
    if (bytes.startsWith(utf16LEMark))
        return decodeUtf16(bytes, utf16LEMark.size(), false);
    if (bytes.startsWith(utf16BEMark))
        return decodeUtf16(bytes, utf16BEMark.size(), true);
    return decode8Bit(bytes, false);
}

QByteArray encodeText(const QString& text, const TextFormat& format)
{
    switch (format.encoding) {
    case TextEncoding::Utf16LE:
        return utf16LEMark + encodeUtf16(text, false) + format.strayByte;
    case TextEncoding::Utf16BE:
        return utf16BEMark + encodeUtf16(text, true) + format.strayByte;
    case TextEncoding::Utf8WithMark:
        return utf8Mark + encode8Bit(text, format);
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    // Bytes that happen to begin like a mark would be taken for one on the
    // next read: the UTF-8 mark in front keeps them as they are, and every
    // line still reads back as it was.
    const QByteArray bytes = encode8Bit(text, format);
    return startsWithMark(bytes) ? utf8Mark + bytes : bytes;
}

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\v';
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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

qsizetype firstNonBlank(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The section a header line opens, or nothing for any other line.
std::optional<QString> headerName(const QString& line)
{
    const qsizetype open = firstNonBlank(line);
    if (open >= line.size() || line[open] != u'[')
        return std::nullopt;
    // The name runs to the last "]": folder names may hold brackets.
    const qsizetype close = line.lastIndexOf(u']');
    const qsizetype end = close < 0 ? line.size() : close;
    return trimBlanks(line.mid(open + 1, end - open - 1));
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString& line)
{
    const qsizetype start = firstNonBlank(line);
    if (start < line.size() && line[start] == u';')
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return Entry{trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1))};
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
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
QString nameAsStored(const QString& name)
{
    return trimBlanks(withoutLineBreaks(name));
}

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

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
        decoded = decodeText(*file);
    QList<TextLine> lines = splitLinesKeepingBreaks(decoded.text);
    putEntry(lines, nameAsStored(section), nameAsStored(key), withoutLineBreaks(value));
    decoded.text = joinKeepingEndings(lines);
    return encodeText(decoded.text, decoded.format);
}

QString readString(const std::optional<QByteArray>& file, const QString& section,
                   const QString& key, const QString& defaultValue)
{
    QString value = withoutTrailingSpaces(defaultValue);
    if (file) {
        const QList<TextLine> lines = splitLinesKeepingBreaks(decodeText(*file).text);
        if (const std::optional<SectionSpan> span = findSection(lines, nameAsStored(section)))
            if (const auto found = findEntry(lines, *span, nameAsStored(key)))
                value = unquoted(found->second.value);
    }
    return value.left(2047);
}

QByteArray tidy(const QByteArray& file, bool breakAfterHeaders)
{
    const DecodedText decoded = decodeText(file);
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
    return encodeText(joinLines(lines), decoded.format);
}

} // namespace reference
