#include "platform/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

bool startsWithMark(const QByteArray& bytes)
{
    return bytes.startsWith(utf8Mark) || bytes.startsWith(utf16LEMark) ||
           bytes.startsWith(utf16BEMark);
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(windows1252High[value - 0x80])
                                                 : QChar(value);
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

std::optional<QByteArray> encodeWindows1252(const QString& text)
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
// character and reads as U+FFFD.
QString decodeUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    QString text;
    text.reserve((bytes.size() - from + 1) / 2);
    for (qsizetype i = from; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    if ((bytes.size() - from) % 2 != 0)
        text.append(QChar(QChar::ReplacementCharacter));
    return text;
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

// Decodes UTF-8; a second mark right after the first stays a character.
std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeUtf8Lenient(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray encodeUtf8(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(text);
}

} // namespace

DecodedText decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(utf8Mark))
        return {decodeUtf8Lenient(QByteArrayView(bytes).sliced(utf8Mark.size())),
                TextEncoding::Utf8WithMark};
    if (bytes.startsWith(utf16LEMark))
        return {decodeUtf16(bytes, utf16LEMark.size(), false), TextEncoding::Utf16LE};
    if (bytes.startsWith(utf16BEMark))
        return {decodeUtf16(bytes, utf16BEMark.size(), true), TextEncoding::Utf16BE};
    if (std::optional<QString> text = decodeUtf8(bytes))
        return {*text, TextEncoding::Utf8};
    return {decodeWindows1252(bytes), TextEncoding::Windows1252};
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return utf8Mark + encodeUtf8(text);
    case TextEncoding::Utf16LE:
        return utf16LEMark + encodeUtf16(text, false);
    case TextEncoding::Utf16BE:
        return utf16BEMark + encodeUtf16(text, true);
    case TextEncoding::Windows1252:
        bytes = encodeWindows1252(text).value_or(encodeUtf8(text));
        break;
    case TextEncoding::Utf8:
        bytes = encodeUtf8(text);
        break;
    }
    // Bytes that happen to begin like a mark would be taken for one on the
    // next read and the text would come back altered: such a text is written
    // with the UTF-8 mark in front, which reads back exactly.
    if (startsWithMark(bytes))
        return utf8Mark + encodeUtf8(text);
    return bytes;
}

} // namespace platform
