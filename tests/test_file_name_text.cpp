#include "platform/files/FileNameText.h"
#include "support/QtPrinting.h"

#include <QByteArray>
#include <gtest/gtest.h>

using platform::decodeFileName;
using platform::hasUndecodableBytes;
using platform::readableFileName;

namespace {

struct NameCase {
    const char* bytes;
    std::u16string text; // as decoded
    bool undecodable;
};

QString fromUnits(const std::u16string& units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

// Valid UTF-8 decodes as usual; each byte outside a valid sequence stands
// alone as U+DC00 + byte, and the bytes after it decode on their own.
TEST(FileNameText, EachUndecodableByteGetsAStandInOfItsOwn)
{
    const NameCase cases[] = {
        {"DUPONT Jean", u"DUPONT Jean", false},
        {"L\xC3\xA9on", u"L\u00E9on", false},
        {"Z bad\xEF\xBF\xBD", u"Z bad\uFFFD", false}, // a real U+FFFD in the name
        {"\xF0\x90\x82\x80", u"\U00010080", false},   // its low half lies in DC80..DCFF
        {"Z bad\xFF", u"Z bad\xDCFF", true},
        {"L\xE9on", u"L\xDCE9on", true},                         // Windows-1252
        {"\xC3", u"\xDCC3", true},                               // cut short at the end
        {"\xC3(", u"\xDCC3(", true},                             // cut short by another character
        {"\xC0\xAF", u"\xDCC0\xDCAF", true},                     // overlong '/'
        {"\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF", true},           // overlong, three bytes
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", true},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", true}, // above U+10FFFF
        {"\xE2\x82\xAC\xFF\xE2\x82\xAC", u"\u20AC\xDCFF\u20AC", true},
        {"\xEF\xBB\xBF\x44UPONT", u"\uFEFFDUPONT", false}, // a leading byte-order mark stays
    };
    for (const NameCase& c : cases) {
        const QString decoded = decodeFileName(c.bytes);
        EXPECT_EQ(decoded, fromUnits(c.text)) << c.bytes;
        EXPECT_EQ(hasUndecodableBytes(decoded), c.undecodable) << c.bytes;
        // Spelt back, the text gives the name's own bytes: no other entry.
        EXPECT_EQ(platform::encodeFileName(decoded), QByteArray(c.bytes)) << c.bytes;
    }
}

// The reason for the stand-ins: a name that is not UTF-8 and the name the
// user would read for it are two texts.
TEST(FileNameText, ABadNameAndItsReadableLookAlikeStayApart)
{
    const QString bad = decodeFileName("Z bad\xFF");
    const QString lookAlike = decodeFileName("Z bad\xEF\xBF\xBD");

    EXPECT_NE(bad, lookAlike);
    EXPECT_EQ(readableFileName(bad), lookAlike);
    EXPECT_EQ(readableFileName(lookAlike), lookAlike);
    EXPECT_EQ(readableFileName(decodeFileName("\xF0\x90\x82\x80\xC3")),
              QString::fromUtf8("\xF0\x90\x82\x80\xEF\xBF\xBD"));
}

} // namespace
