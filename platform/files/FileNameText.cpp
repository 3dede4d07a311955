#include "platform/files/FileNameText.h"

#include <QStringDecoder>
#include <cstring>

namespace platform {
namespace {

constexpr char16_t kFirstStandIn = 0xDC80;
constexpr char16_t kLastStandIn = 0xDCFF;

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence at name, 0 when there is none:
// shortest forms only, no surrogates, nothing above U+10FFFF.
int validSequenceLength(const unsigned char* name)
{
    // The checks are joined by &&, so a NUL terminator, which is no continuation byte, ends the
    // test before any byte past it is read.
    const unsigned char lead = name[0];
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(name[1]) ? 2 : 0;
    // After E0 the second byte must be A0 or above, which rules out overlong forms; after ED it
    // must be 9F or below, which rules out the surrogates U+D800..U+DFFF.
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(name[1], low, high) && isContinuation(name[2]) ? 3 : 0;
    }
    // F0 needs 90 or above, so no overlong form passes, and F4 allows at most 8F, which caps the
    // code point at U+10FFFF; C0, C1 and F5..FF fall through to 0.
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(name[1], low, high) && isContinuation(name[2]) &&
                       isContinuation(name[3])
                   ? 4
                   : 0;
    }
    return 0;
}

// The index of the first stand-in at or after from, -1 when none. The low
// half of a surrogate pair is a character of a valid name, not a stand-in.
qsizetype nextStandIn(const QString& text, qsizetype from)
{
    const qsizetype size = text.size();
    for (qsizetype i = from; i < size; ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.unicode() >= kFirstStandIn && unit.unicode() <= kLastStandIn)
            return i;
    }
    return -1;
}

} // namespace

char32_t decodeFileNameCharacter(const unsigned char*& name)
{
    const int length = validSequenceLength(name);
    // A lone byte 0xFF becomes U+DCFF and only that byte is consumed, so decoding resumes at the
    // next one.
    if (length == 0)
        return char32_t(0xDC00 + *name++);
    if (length == 1)
        return *name++;
    // The lead byte keeps 7 - length bits (0x1F for two bytes, 0x0F for three, 0x07 for four), and
    // each continuation byte then adds six bits.
    char32_t value = name[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (name[i] & 0x3F);
    name += length;
    return value;
}

QString decodeFileName(const char* name)
{
    QString text(qsizetype(std::strlen(name)), Qt::Uninitialized);
    text.resize(decodeFileNameInto(name, reinterpret_cast<char16_t*>(text.data())));
    return text;
}

qsizetype decodeFileNameInto(const char* name, char16_t* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const unsigned char* s = bytes;
    while (*s) {
        const int length = validSequenceLength(s);
        if (length == 0)
            break;
        s += length;
    }
    // The valid part, usually the whole name, through Qt's fast decoder. A
    // leading byte-order mark is a character of the name like any other.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    auto* end = reinterpret_cast<char16_t*>(
        decoder.appendToBuffer(reinterpret_cast<QChar*>(out), QByteArrayView(name, s - bytes)));
    while (*s) {
        const char32_t c = decodeFileNameCharacter(s);
        if (QChar::requiresSurrogates(c)) {
            *end++ = QChar::highSurrogate(c);
            *end++ = QChar::lowSurrogate(c);
        } else {
            *end++ = char16_t(c);
        }
    }
    return end - out;
}

QByteArray encodeFileName(const QString& text)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = nextStandIn(text, 0); i >= 0; i = nextStandIn(text, from)) {
        bytes += QStringView(text).mid(from, i - from).toUtf8();
        // Subtracting U+DC00 restores the byte: U+DC80 gives back 0x80.
        bytes += char(text.at(i).unicode() - 0xDC00);
        from = i + 1;
    }
    return bytes + QStringView(text).mid(from).toUtf8();
}

bool hasUndecodableBytes(const QString& text)
{
    return nextStandIn(text, 0) >= 0;
}

QString readableFileName(QString text)
{
    for (qsizetype i = nextStandIn(text, 0); i >= 0; i = nextStandIn(text, i + 1))
        text[i] = QChar::ReplacementCharacter;
    return text;
}

QString unreadableNameText(const QString& text)
{
    return QStringLiteral("Le nom de l'entrée « %1 » contient des caractères illisibles : aucune "
                          "commande ne peut agir sur elle.")
        .arg(readableFileName(text));
}

} // namespace platform
