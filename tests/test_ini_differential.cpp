#include "platform/text/IniFile.h"
#include "utils/tovu_ini.h"

#include "support/Bytes.h"
#include "support/QtPrinting.h"
#include "support/RandomIniFiles.h"
#include "support/ReferenceIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <random>

// The INI engine and the journal tidy copy the lines they leave alone as
// bytes; the engine they replace decoded the whole file and encoded it again.
// Over the fuzz corpus and over generated journals of every encoding, each
// write, read and tidy must give exactly what the reference gives.
namespace {

// Real files, on a memory file system where there is one: the engine flushes
// every write to the disk, thousands of times here.
QString scratchRoot()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QDir(memory).exists() ? memory : QDir::tempPath();
}

std::string hexOf(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

class IniDifferential : public ::testing::Test {
protected:
    void store(const std::optional<QByteArray>& bytes)
    {
        QFile::remove(m_path);
        if (!bytes)
            return;
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(*bytes), bytes->size());
    }

    QByteArray stored() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // One write, the read after it, and a read before it, against the
    // reference.
    void compareWrite(const std::optional<QByteArray>& file, const QString& section,
                      const QString& key, const QString& value)
    {
        store(file);
        const std::string what = "file: " + (file ? hexOf(*file) : std::string("<none>")) +
                                 "\nsection: " + section.toStdString() +
                                 "\nkey: " + key.toStdString() + "\nvalue: " + value.toStdString();
        EXPECT_EQ(platform::ini::readString(m_path, section, key, "d "),
                  reference::readString(file, section, key, "d "))
            << what;
        QString failure;
        ASSERT_TRUE(platform::ini::writeString(m_path, section, key, value, failure))
            << failure.toStdString();
        const QByteArray expected = reference::writeString(file, section, key, value);
        EXPECT_EQ(hexOf(stored()), hexOf(expected)) << what;
    }

    void compareTidy(const QByteArray& file)
    {
        for (const bool breakAfterHeaders : {false, true}) {
            store(file);
            TidyIniFile(m_path, breakAfterHeaders);
            EXPECT_EQ(hexOf(stored()), hexOf(reference::tidy(file, breakAfterHeaders)))
                << "file: " << hexOf(file) << "\nbreaks after headers: " << breakAfterHeaders;
        }
    }

    QTemporaryDir m_dir{scratchRoot() + QStringLiteral("/brisolt-differential-XXXXXX")};
    QString m_path = m_dir.filePath(QStringLiteral("_JOURNAL.LOG"));
};

TEST_F(IniDifferential, TheFuzzCorpusGivesTheReferenceBytes)
{
    RandomFiles random(fuzzSeed());
    for (int i = 0, count = fuzzIterations(); i < count; ++i) {
        const QByteArray content = random.file();
        const QString section = random.sectionName();
        const QString key = random.name("k");
        compareWrite(content, section, key, random.value());
        compareTidy(content);
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---- Journals as years of openings leave them ----

// A line's text in one of the two 8-bit ways, or UTF-16.
enum class Way { Utf8, Windows1252 };

class GeneratedJournals {
public:
    explicit GeneratedJournals(unsigned seed) : m_random(seed) {}

    // A name as a folder is named; accented now and then, so a line holds
    // characters beyond ASCII.
    QString name()
    {
        static const char16_t* const lastNames[] = {u"DUPONT",    u"LEFÈVRE", u"BÉRANGER",
                                                    u"CHÂTELAIN", u"MARTIN",  u"ŒUVRARD"};
        static const char16_t* const firstNames[] = {u"Jean", u"Hélène",  u"Chloé",
                                                     u"Luc",  u"Zoë [2]", u"Agnès"};
        return QString::fromUtf16(lastNames[pick(std::size(lastNames))]) + ' ' +
               QString::fromUtf16(firstNames[pick(std::size(firstNames))]);
    }

    QString date() { return QStringLiteral("%1/12/2024").arg(pick(4) + 10); }
    QString time() { return QStringLiteral("%1:05:0%2").arg(pick(3) + 8).arg(pick(3)); }

    // The journal's lines (a day a section) or the folder journal's (a
    // folder a section), with now and then an empty line, a line of blanks
    // or a comment. Few different names, dates and times, so the same line
    // text comes back, in both ways.
    QStringList lines(bool byDay)
    {
        QStringList lines;
        for (std::size_t section = pick(6); section > 0; --section) {
            lines.append('[' + (byDay ? date() : name()) + ']');
            for (std::size_t entry = pick(5); entry > 0; --entry) {
                lines.append(byDay ? time() + '=' + name() : date() + '=' + time());
                if (pick(8) == 0)
                    lines.append(pick(2) ? QString() : QStringLiteral(" \t"));
                if (pick(12) == 0)
                    lines.append(QStringLiteral("; ") + name());
            }
            if (pick(2))
                lines.append(QString());
        }
        return lines;
    }

    // The lines as bytes: each 8-bit line in either way (Windows-1252 where it
    // can be), each ended by CR LF, LF or CR; UTF-16 in either order, with or
    // without its mark; now and then the last line unended, or a stray byte.
    QByteArray file(const QStringList& lines)
    {
        static const char* const breaks[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
        const std::size_t shape = pick(6);
        const bool utf16 = shape >= 4;
        const bool bigEndian = shape == 5;
        const bool mark = pick(2) == 0;
        QByteArray bytes;
        if (utf16 && mark)
            bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        else if (shape == 1)
            bytes = "\xEF\xBB\xBF";
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString text = lines[i];
            if (i + 1 < lines.size() || pick(3) != 0)
                text += QLatin1String(breaks[pick(std::size(breaks))]);
            bytes += utf16 ? utf16Bytes(text, bigEndian) : eightBit(text);
        }
        if (utf16 && pick(4) == 0)
            bytes += '\x7F';
        return bytes;
    }

    std::size_t pick(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

private:
    QByteArray eightBit(const QString& text)
    {
        QByteArray latin;
        const bool windows = pick(3) == 0;
        for (const QChar ch : text) {
            if (!windows || ch.unicode() > 0xFF)
                return text.toUtf8();
            latin += char(ch.unicode());
        }
        return latin;
    }

    static QByteArray utf16Bytes(const QString& text, bool bigEndian)
    {
        QByteArray bytes;
        for (const QChar ch : text) {
            const char high = char(ch.unicode() >> 8);
            const char low = char(ch.unicode() & 0xFF);
            bytes += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
        }
        return bytes;
    }

    std::mt19937 m_random;
};

TEST_F(IniDifferential, GeneratedJournalsGiveTheReferenceBytes)
{
    GeneratedJournals journals(fuzzSeed());
    for (int i = 0, count = fuzzIterations() / 3; i < count; ++i) {
        const bool byDay = i % 2 == 0;
        const QStringList lines = journals.lines(byDay);
        const QByteArray file = journals.file(lines);
        // An entry where one stands already, a new one in a section of the
        // file, or in a section it lacks: taken from its own lines.
        const QString section = byDay ? journals.date() : journals.name();
        const QString key = byDay ? journals.time() : journals.date();
        const QString value = byDay ? journals.name() : journals.time();
        compareWrite(file, section, key, value);
        compareTidy(file);
        if (::testing::Test::HasFailure())
            return;
    }
}

// The cases the generated journals meet by chance, each once for sure: a
// line of the text written, already in the file in both ways.
TEST_F(IniDifferential, ALineTextTheFileHoldsBothWays)
{
    const QByteArray utf8Line = "08:05:00=LEF\xC3\x88VRE Jean";
    const QByteArray windowsLine = "08:05:00=LEF\xC8VRE Jean";
    const struct {
        const char* what;
        QByteArray file;
        QString section;
    } cases[] = {
        {"new line before both", "[a]\r\nx=1\r\n[b]\r\n" + utf8Line + "\r\n" + windowsLine + "\r\n",
         "a"},
        {"new line between", "[a]\r\n" + utf8Line + "\r\n[b]\r\nx=1\r\n[c]\r\n" + windowsLine, "b"},
        {"replaced line first", "[a]\r\n" + windowsLine + "\r\n[b]\r\n" + utf8Line + "\r\n", "a"},
        {"marked file", "\xEF\xBB\xBF[a]\r\n" + windowsLine + "\r\n[b]\r\n" + utf8Line + "\r\n",
         "a"},
        {"new section after both", windowsLine + "\n[b]\r\n" + utf8Line + "\r\n", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        compareWrite(c.file, c.section, QStringLiteral("08:05:00"), QStringLiteral("LEFÈVRE Jean"));
    }
}

// The tidy tells most header lines from their units, the expression the
// others: lines on either side of what its dot takes.
TEST_F(IniDifferential, LinesThatAreHeadersOrNearlySo)
{
    const QByteArray lines[] = {
        "[a]",        "[]",      "[[x]]",       "[a] b [c]",      " [a]",
        "[a] ;x",     "[a",      "x=[a]",       "[a\vb]",         "[a\fb]",
        "[\v]",       "[a\x85]", "[a\xC2\x85]", "[\xE2\x80\xA8]", "[\xE2\x80\xA9z]",
        "[\xC3\xA9]", "[\xE9]",  "[\x01]",      bytes("[\0]"),    "[\xF0\x9F\x98\x80]"};
    QByteArray eightBit = "k=1\r\n";
    for (const QByteArray& line : lines)
        eightBit += line + "\r\nk=1\r\n";
    // In UTF-16 the same lines, and unpaired surrogates, which the
    // expression never takes.
    QByteArray utf16 = "\xFF\xFE";
    const QString units = QString::fromUtf8(eightBit) + QChar(u'[') + QChar(0xD800) +
                          QStringLiteral("x]\r\n[") + QChar(0xDC00) + QStringLiteral("]\r\n[") +
                          QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("]\r\n");
    for (const QChar ch : units)
        utf16 += QByteArray{char(ch.unicode() & 0xFF), char(ch.unicode() >> 8)};
    compareTidy(eightBit);
    compareTidy("\xEF\xBB\xBF" + eightBit);
    compareTidy(utf16);
}

TEST_F(IniDifferential, AMissingOrEmptyFile)
{
    compareWrite(std::nullopt, QStringLiteral("13/12/2024"), QStringLiteral("14:05:09"),
                 QStringLiteral("NOM Prénom"));
    for (const QByteArray& file :
         {QByteArray(), bytes("\xEF\xBB\xBF"), bytes("\xFF\xFE"), bytes("\xFE\xFF\x01"),
          bytes("\r\n\r\n"), bytes("\r\n\xFF\xFEx\r\n")}) {
        compareWrite(file, QStringLiteral("ÿþ"), QStringLiteral("k"), QStringLiteral("v"));
        compareTidy(file);
    }
}

} // namespace
