/*
 * Tests decodeText and encodeText: how the encoding is detected, how lines are decoded one by one,
 * and how the returned format lets the exact original bytes be written back. Detection looks for a
 * byte-order mark first, then checks whether the text is valid UTF-8, and otherwise takes
 * Windows-1252. A line that cannot go into the file's encoding is written in UTF-8, so no text is
 * lost.
 */
#include "platform/text/TextEncoding.h"

#include "support/Bytes.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using platform::decodeText;
using platform::encodeText;
using platform::TextEncoding;

// Empty input counts as UTF-8. Sequences a strict UTF-8 decoder rejects make an unmarked file
// Windows-1252, even a truncated one at its end. Each line is still decoded on its own, so a valid
// UTF-8 line keeps its UTF-8 reading inside a Windows-1252 file. A second mark after the first is
// kept as U+FEFF, a lone UTF-16 surrogate is kept as it is, and an unpaired last byte gives no
// character.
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
        // Line by line: a line that is not UTF-8 is Windows-1252.
        {"\xEF\xBB\xBF\xC3\xA9\r\n\xE9", TextEncoding::Utf8WithMark, "é\r\né"},
        {"\xCD\xA5\n\xE9", TextEncoding::Windows1252, "\u0365\né"},
        {"abc\xC3", TextEncoding::Windows1252, "abcÃ"},
        {bytes("\xFF\xFE\xE9\0"), TextEncoding::Utf16LE, "é"},
        {bytes("\xFE\xFF\0\xE9"), TextEncoding::Utf16BE, "é"},
        {bytes("\xFF\xFE\0\xD8"), TextEncoding::Utf16LE, QString(QChar(0xD800))},
        // A stray last byte holds no character.
        {bytes("\xFF\xFE\xE9"), TextEncoding::Utf16LE, ""},
        {bytes("\xFE\xFF\0A\xE9"), TextEncoding::Utf16BE, "A"},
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
    // Not valid UTF-8 as a whole, so every byte is read as Windows-1252.
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const platform::DecodedText decoded = decodeText(all);
    ASSERT_EQ(decoded.format.encoding, TextEncoding::Windows1252);
    // Positions Windows-1252 leaves undefined map to the control characters with the same value,
    // so every byte comes back unchanged.
    EXPECT_EQ(decoded.text.mid(0x80, 4), QStringLiteral("€\u0081‚ƒ"));
    EXPECT_EQ(decoded.text.mid(0x9C, 4), QStringLiteral("œ\u009DžŸ"));
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::Windows1252), all);
}

TEST(TextEncoding, WritesEachEncodingWithItsMark)
{
    const QString text = QStringLiteral("é€");
    // Only the marked UTF-8 and the two UTF-16 forms begin with a byte-order mark.
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8), QByteArray("\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8WithMark),
              QByteArray("\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16LE), bytes("\xFF\xFE\xE9\0\xAC\x20"));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16BE), bytes("\xFE\xFF\0\xE9\x20\xAC"));
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), QByteArray("\xE9\x80"));
}

TEST(TextEncoding, NothingIsLostWhereWindows1252FallsShort)
{
    // A character Windows-1252 cannot hold puts its whole line in UTF-8, including characters that
    // Windows-1252 could have held.
    EXPECT_EQ(encodeText(QStringLiteral("é Ł"), TextEncoding::Windows1252),
              QByteArray("\xC3\xA9 \xC5\x81"));
}

TEST(TextEncoding, EveryLineIsWrittenBackToTheBytesItCameFrom)
{
    const QByteArray files[] = {
        "\xEF\xBB\xBF[s]\r\na=H\xE9l\xE8ne\r\nb=\xC3\xA9\r\n",
        "[s]\r\na=\xCD\xA5\r\nb=\xE9\r\n",
        "a=\xC3\xA9\rb=\xE9\nc=\xC3",
        "\xE9\n\xEF\xBB\xBF\xC3\xA9\n\xC2\x85",
        "\xEF\xBB\xBF\xFF\xFE=1\r\n\xC3\xA9",
        // The same text on lines read both ways.
        "\xEF\xBB\xBF\xC3\xA9\r\n\xE9\r\n\xC3\xA9\r\n\xE9",
        "\xE9\n\xC3\xA9\n\xE9\n\xC3\xA9",
        // UTF-16 of odd length: the stray last byte comes back as it was.
        bytes("\xFF\xFE"
              "A\0U\0T\0R\0E\0!"),
        bytes("\xFE\xFF\0A\xFF"),
    };
    // Each line goes back in the encoding it was read in, with its own line ending, and any
    // unpaired UTF-16 last byte is kept.
    for (const QByteArray& file : files) {
        const platform::DecodedText decoded = decodeText(file);
        EXPECT_EQ(encodeText(decoded.text, decoded.format), file) << file.toHex().toStdString();
    }
}

TEST(TextEncoding, ANewLineReadsBackAsItWasWritten)
{
    // Windows-1252 bytes of these texts would read as UTF-8 characters, or
    // as nothing at all in Windows-1252, so they are written in UTF-8.
    const QString lines[] = {"é", "Ã©", "Â€", "Łukasz", "€"};
    for (const QString& line : lines) {
        const platform::TextFormat windows(TextEncoding::Windows1252);
        const QByteArray file = encodeText("Hélène\r\n" + line, windows);
        EXPECT_EQ(decodeText(file).text, "Hélène\r\n" + line) << line.toStdString();
        // The first line stays in Windows-1252; only the new line is written differently.
        EXPECT_TRUE(file.startsWith("H\xE9l\xE8ne\r\n")) << line.toStdString();
    }
}
