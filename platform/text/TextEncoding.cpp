#include "platform/text/TextEncoding.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

namespace platform {
namespace {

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

} // namespace

QString encoding::decodeWindows1252(QByteArrayView bytes)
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

namespace {

std::optional<char> windows1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] == unit)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> encoding::encodeWindows1252(QStringView text)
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

namespace {
using namespace encoding;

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

} // namespace

QByteArray encoding::encodeUtf16(QStringView text, bool bigEndian)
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

// Stateless, so a sequence cut short at the end is an error and not a
// character waiting for more bytes.
std::optional<QString> encoding::decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray encoding::encodeUtf8(QStringView text)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(text);
}

bool encoding::isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

namespace {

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

} // namespace

QByteArray encoding::encodeWindows1252Line(QStringView line)
{
    std::optional<QByteArray> bytes = encodeWindows1252(line);
    if (bytes && (isAscii(*bytes) || !decodeUtf8(*bytes)))
        return *bytes;
    return encodeUtf8(line);
}

QByteArrayView encoding::markOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return utf8Mark;
    case TextEncoding::Utf16LE:
        return utf16LEMark;
    case TextEncoding::Utf16BE:
        return utf16BEMark;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return {};
}

bool encoding::startsWithMark(QByteArrayView bytes)
{
    return bytes.startsWith(utf8Mark) || bytes.startsWith(utf16LEMark) ||
           bytes.startsWith(utf16BEMark);
}

// The same judgement as the decoder's (checked against it for every
// sequence of up to four bytes), without making the text.
bool encoding::isUtf8(QByteArrayView line)
{
    return line.isValidUtf8();
}

QString encoding::decode8BitLine(QByteArrayView line)
{
    if (isAscii(line))
        return QString::fromLatin1(line);
    if (std::optional<QString> text = decodeUtf8(line))
        return *text;
    return decodeWindows1252(line);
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

} // namespace platform
