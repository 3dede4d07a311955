#include "platform/TextEncoding.h"

#include "support/Bytes.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using platform::decodeText;
using platform::encodeText;
using platform::TextEncoding;

TEST(TextEncoding, DetectsMarksFirstThenUtf8ThenWindows1252)
{
    const struct {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {"", TextEncoding::Utf8, ""},
        {"abc", TextEncoding::Utf8, "abc"},
        {"\xC3\xA9t\xC3\xA9", TextEncoding::Utf8, "été"},
        {"\xE9t\xE9", TextEncoding::Windows1252, "été"},
        {"\xC0\xAF", TextEncoding::Windows1252, "À¯"},
        {"\xED\xA0\x80", TextEncoding::Windows1252, "í\u00A0€"},
        {"\xEF\xBB\xBF\xC3\xA9", TextEncoding::Utf8WithMark, "é"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF", TextEncoding::Utf8WithMark, QString(QChar(0xFEFF))},
        {bytes("\xFF\xFE\xE9\0"), TextEncoding::Utf16LE, "é"},
        {bytes("\xFE\xFF\0\xE9"), TextEncoding::Utf16BE, "é"},
        {bytes("\xFF\xFE\0\xD8"), TextEncoding::Utf16LE, QString(QChar(0xD800))},
        {bytes("\xFF\xFE\xE9"), TextEncoding::Utf16LE, "\uFFFD"},
    };
    for (const auto& c : cases) {
        const platform::DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.format.encoding, c.encoding) << c.bytes.toHex().toStdString();
        EXPECT_EQ(decoded.text, c.text) << c.bytes.toHex().toStdString();
    }
}

TEST(TextEncoding, EveryWindows1252ByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const platform::DecodedText decoded = decodeText(all);
    ASSERT_EQ(decoded.format.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(decoded.text.mid(0x80, 4), QStringLiteral("€\u0081‚ƒ"));
    EXPECT_EQ(decoded.text.mid(0x9C, 4), QStringLiteral("œ\u009DžŸ"));
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::Windows1252), all);
}

TEST(TextEncoding, WritesEachEncodingWithItsMark)
{
    const QString text = QStringLiteral("é€");
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8), QByteArray("\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8WithMark),
              QByteArray("\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16LE), bytes("\xFF\xFE\xE9\0\xAC\x20"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16BE), bytes("\xFE\xFF\0\xE9\x20\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), QByteArray("\xE9\x80"));
}

TEST(TextEncoding, NothingIsLostWhereWindows1252FallsShort)
{
    EXPECT_EQ(encodeText(QStringLiteral("é Ł"), TextEncoding::Windows1252),
              QByteArray("\xC3\xA9 \xC5\x81"));
}
