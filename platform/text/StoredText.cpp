/*
 * Keeps a text file as its raw bytes and reads lines straight from them in code units: bytes for
 * 8-bit files, 16-bit units for UTF-16, after any byte-order mark. Lines are spans found by
 * scanning for CR or LF, decoded only on demand, and occurrencesOf finds the whole lines holding a
 * text under each way it can be spelled. StoredTextWrite builds a new file from kept spans and new
 * bytes, and holds back the first three content bytes to decide whether a mark must lead.
 */
#include "platform/text/StoredText.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

bool isBreak(char16_t unit)
{
    return unit == u'\r' || unit == u'\n';
}

// Whether any byte of the word is `byte`, eight bytes at a time.
bool holdsByte(quint64 word, unsigned char byte)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    // XOR turns each byte equal to `byte` into zero; the next line sets a top bit only where a
    // borrow starts at a zero byte, so it is nonzero exactly when some byte matched.
    const quint64 x = word ^ (ones * byte);
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

// The first CR or LF at or after `from`, or the end. Lines are short and the
// files large: words are looked at whole while they hold neither.
qsizetype findBreak8(const char* data, qsizetype from, qsizetype end)
{
    qsizetype at = from;
    for (; at + 8 <= end; at += 8) {
        quint64 word;
        std::memcpy(&word, data + at, sizeof word);
        if (holdsByte(word, '\r') || holdsByte(word, '\n'))
            break;
    }
    // Goes byte by byte from the word that held a break, or through a remainder under eight bytes,
    // to find which byte it was.
    for (; at < end; ++at)
        if (data[at] == '\r' || data[at] == '\n')
            return at;
    return end;
}

} // namespace

StoredText::StoredText(QByteArray bytes) : m_bytes(std::move(bytes))
{
    // Only a mark decides here; an unmarked file is taken as 8-bit and may later turn out to be
    // Windows-1252.
    const TextEncoding marked = m_bytes.startsWith("\xEF\xBB\xBF") ? TextEncoding::Utf8WithMark
                                : m_bytes.startsWith("\xFF\xFE")   ? TextEncoding::Utf16LE
                                : m_bytes.startsWith("\xFE\xFF")   ? TextEncoding::Utf16BE
                                                                   : TextEncoding::Utf8;
    m_textBegin = encoding::markOf(marked).size();
    m_marked = m_textBegin > 0;
    m_unitSize = marked == TextEncoding::Utf16LE || marked == TextEncoding::Utf16BE ? 2 : 1;
    m_bigEndian = marked == TextEncoding::Utf16BE;
    // An odd byte after the UTF-16 units belongs to no unit and stays in tail().
    m_units = (m_bytes.size() - m_textBegin) / m_unitSize;
}

std::optional<StoredText> StoredText::read(const QString& path, QString& failure)
{
    std::optional<QByteArray> bytes = readFileBytes(path, failure);
    if (!bytes)
        return std::nullopt;
    return StoredText(std::move(*bytes));
}

char16_t StoredText::unitAt(qsizetype at) const
{
    const char* unit = m_bytes.constData() + byteAt(at);
    if (m_unitSize == 1)
        return static_cast<unsigned char>(*unit);
    return m_bigEndian ? qFromBigEndian<quint16>(unit) : qFromLittleEndian<quint16>(unit);
}

qsizetype StoredText::breakFrom(qsizetype begin) const
{
    if (m_unitSize == 1)
        return findBreak8(m_bytes.constData() + m_textBegin, begin, m_units);
    qsizetype at = begin;
    while (at < m_units && !isBreak(unitAt(at)))
        ++at;
    return at;
}

StoredText::Line StoredText::lineAt(qsizetype begin) const
{
    Line line{begin, breakFrom(begin), 0};
    line.next = line.end;
    if (line.next < m_units) {
        const bool crlf =
            unitAt(line.next) == u'\r' && line.next + 1 < m_units && unitAt(line.next + 1) == u'\n';
        // A break is CR LF, or a lone CR or LF: "ab\r\ncd" from 0 gives end 2 and next 4; a last
        // line without a break keeps next equal to end.
        line.next += crlf ? 2 : 1;
    }
    return line;
}

bool StoredText::isAscii(const Line& line) const
{
    for (qsizetype at = line.begin; at < line.end; ++at)
        if (unitAt(at) >= 0x80)
            return false;
    return true;
}

QByteArrayView StoredText::units(qsizetype begin, qsizetype end) const
{
    return QByteArrayView(m_bytes).sliced(byteAt(begin), (end - begin) * m_unitSize);
}

QByteArrayView StoredText::head() const
{
    return QByteArrayView(m_bytes).first(m_textBegin);
}

QByteArrayView StoredText::tail() const
{
    return QByteArrayView(m_bytes).sliced(byteAt(m_units));
}

bool StoredText::isUtf8(const Line& line) const
{
    return encoding::isUtf8(units(line.begin, line.end));
}

QString StoredText::text(const Line& line) const
{
    if (m_unitSize == 1)
        return encoding::decode8BitLine(units(line.begin, line.end));
    QString text(line.end - line.begin, Qt::Uninitialized);
    for (qsizetype at = line.begin; at < line.end; ++at)
        text[at - line.begin] = QChar(unitAt(at));
    return text;
}

TextEncoding StoredText::encoding() const
{
    if (m_unitSize == 2)
        return m_bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    if (m_marked)
        return TextEncoding::Utf8WithMark;
    // An unmarked 8-bit file is UTF-8 only if all its bytes are valid UTF-8; one invalid line
    // makes the whole file Windows-1252.
    return allUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

// Line breaks are ASCII and end no UTF-8 sequence: the text is valid UTF-8
// exactly when each of its lines is.
bool StoredText::allUtf8() const
{
    if (!m_allUtf8)
        m_allUtf8 = encoding::isUtf8(units(0, m_units));
    return *m_allUtf8;
}

bool StoredText::isWholeLine(qsizetype begin, qsizetype end) const
{
    // Both edges must sit on a break or at an end of the text, so a text inside a longer line does
    // not count.
    return (begin == 0 || isBreak(unitAt(begin - 1))) && (end == m_units || isBreak(unitAt(end)));
}

QList<StoredText::Occurrence> StoredText::occurrencesOf(const QString& text) const
{
    QList<Occurrence> found;
    // The bytes each way of reading gives the text from: UTF-8, and
    // Windows-1252 where those bytes would not read as UTF-8 instead.
    QList<std::pair<QByteArray, bool>> spellings;
    if (m_unitSize == 2) {
        spellings.append({encoding::encodeUtf16(text, m_bigEndian), false});
    } else {
        spellings.append({encoding::encodeUtf8(text), true});
        const std::optional<QByteArray> windows = encoding::encodeWindows1252(text);
        // A Windows-1252 spelling that is also valid UTF-8, as every ASCII text is, reads the same
        // as the UTF-8 spelling, so it is not searched twice.
        if (windows && !encoding::isUtf8(*windows))
            spellings.append({*windows, false});
    }
    const QByteArrayView all = units(0, m_units);
    for (const auto& [spelling, utf8] : std::as_const(spellings)) {
        for (qsizetype at = all.indexOf(spelling); at >= 0; at = all.indexOf(spelling, at + 1)) {
            // In UTF-16 a hit at an odd byte straddles two units and is not the text.
            if (at % m_unitSize != 0)
                continue;
            const qsizetype begin = at / m_unitSize;
            const qsizetype end = begin + spelling.size() / m_unitSize;
            if (!isWholeLine(begin, end))
                continue;
            // Other-way means found by the spelling the file does not use: UTF-8 bytes in a
            // Windows-1252 file, or Windows-1252 bytes in a UTF-8 one; never in UTF-16.
            const bool otherWay =
                m_unitSize == 1 && utf8 == (encoding() == TextEncoding::Windows1252);
            found.append({lineAt(begin), otherWay});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.line.begin < b.line.begin; });
    return found;
}

QByteArray StoredText::encodeLine(QStringView line, bool otherWay) const
{
    if (m_unitSize == 2)
        return encoding::encodeUtf16(line, m_bigEndian);
    const bool utf8File = encoding() != TextEncoding::Windows1252;
    // The file's own way unless otherWay flips it: in a Windows-1252 file, otherWay true gives
    // UTF-8.
    return utf8File != otherWay ? encoding::encodeUtf8(line)
                                : encoding::encodeWindows1252Line(line);
}

// ---- Writing ----

StoredTextWrite::StoredTextWrite(const StoredText& text, const QString& path)
    : m_text(text), m_file(path),
      m_lineBreak(text.isUtf16() ? text.encodeLine(u"\r\n", false) : QByteArray("\r\n"))
{
}

void StoredTextWrite::keep(qsizetype begin, qsizetype end)
{
    if (begin == end)
        return;
    // A span that continues the pending one extends it: keep(0,10) then keep(10,20) make one write
    // of units 0 to 20.
    if (m_keptBegin != m_keptEnd && begin == m_keptEnd) {
        m_keptEnd = end;
        return;
    }
    flushKept();
    m_keptBegin = begin;
    m_keptEnd = end;
}

void StoredTextWrite::add(QByteArrayView bytes)
{
    // Pending kept units go out first, so bytes stay in call order.
    flushKept();
    put(bytes);
}

void StoredTextWrite::addLineBreaks(int count)
{
    for (int i = 0; i < count; ++i)
        add(m_lineBreak);
}

void StoredTextWrite::flushKept()
{
    if (m_keptBegin != m_keptEnd)
        put(m_text.units(m_keptBegin, m_keptEnd));
    m_keptBegin = m_keptEnd = 0;
}

void StoredTextWrite::put(QByteArrayView bytes)
{
    if (m_headDecided) {
        m_file.append(bytes);
        return;
    }
    // Three bytes tell whether the content begins like a mark, or the end
    // of a shorter one.
    const qsizetype wanted = 3 - m_head.size();
    m_head.append(bytes.first(qMin(wanted, bytes.size())));
    if (m_head.size() < 3)
        return;
    writeHead();
    if (bytes.size() > wanted)
        m_file.append(bytes.sliced(wanted));
}

void StoredTextWrite::writeHead()
{
    m_headDecided = true;
    // The original mark, if any, leads; m_head holds the new content's first bytes.
    QByteArray start = m_text.head().toByteArray();
    // Only an 8-bit file without a mark can begin like one by mistake.
    if (start.isEmpty() && !m_text.isUtf16() && encoding::startsWithMark(m_head))
        start = encoding::markOf(TextEncoding::Utf8WithMark).toByteArray();
    m_file.append(start + m_head);
}

WriteResult StoredTextWrite::commit(QString& failure)
{
    flushKept();
    // Content shorter than three bytes never decided the head.
    if (!m_headDecided)
        writeHead();
    m_file.append(m_text.tail());
    return m_file.commit(failure);
}

} // namespace platform
