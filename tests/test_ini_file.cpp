/*
 * Tests for platform::ini readString and writeString, run against real files in a temporary folder
 * and compared byte for byte. The IniFile fixture gives every test a fresh folder: store puts raw
 * bytes in a file, stored reads them back, write fails the test with writeString's failure text,
 * and read returns "<d>" when no value is found. The tests check that a write changes only its own
 * entry and keeps line endings, byte-order marks and each untouched line's encoding. IniReadRules
 * runs a table of ReadCase entries, one parsing rule each, through the same store-then-read path.
 */
#include "platform/text/IniFile.h"

#include "support/Bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ini::readString;
using platform::ini::writeString;

namespace {

class IniFile : public ::testing::Test {
protected:
    // The default name has an accented letter and an upper-case extension, so every test passes a
    // non-ASCII file name to the code under test.
    QString path(const char* name = "réglages.INI") const
    {
        return m_dir.filePath(QString::fromUtf8(name));
    }

    // WriteOnly truncates an existing file in Qt, so a second store in one test replaces the
    // earlier content. A failed ASSERT here leaves only this helper, not the calling test.
    void store(const QByteArray& bytes, const char* name = "réglages.INI") const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray stored(const char* name = "réglages.INI") const
    {
        QFile file(path(name));
        // "<missing>" makes an absent file fail a byte comparison visibly, where an empty array
        // could match an expected empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void write(const QString& section, const QString& key, const QString& value)
    {
        QString failure;
        // The failure text is printed only when writeString returns false, so a failed write shows
        // its reason.
        ASSERT_TRUE(writeString(path(), section, key, value, failure)) << failure.toStdString();
    }

    // Tests that omit the default compare against "<d>" to tell a fallback apart from a found
    // value, including an empty one.
    QString read(const QString& section, const QString& key, const QString& defaultValue = "<d>")
    {
        return readString(path(), section, key, defaultValue);
    }

    // The folder and every file in it are removed when the fixture is destroyed, so no test sees
    // another test's files.
    QTemporaryDir m_dir;
};

// A settings file as the Windows tool leaves it, edited by hand: CR LF,
// blanks around "=", a comment, and an accented value in Windows-1252.
const QByteArray windowsFixture = "; R\xE9glages de Brisolt\r\n"
                                  "[Brisolt]\r\n"
                                  "Form1 = 120:80:354:399\r\n"
                                  "\r\n"
                                  "[DOSSIER]\r\n"
                                  "DATA = C:\\Cabinet\\Dossiers patients \r\n"
                                  ";DATA=ancien dossier\r\n"
                                  "Titre=Cabinet H\xE9l\xE8ne\r\n"
                                  "\r\n"
                                  "[AFFICHER]\r\n"
                                  "DOSSIER=1\r\n";

} // namespace

// "dossier"/"data" find DOSSIER/DATA; the blanks around "=" and the trailing space are dropped;
// the E9 and E8 bytes read as Windows-1252 é and è; and ";DATA" is a comment line, so it falls
// back to "<d>".
TEST_F(IniFile, ReadsAFileWrittenOnWindows)
{
    store(windowsFixture);
    EXPECT_EQ(read("Brisolt", "Form1"), "120:80:354:399");
    EXPECT_EQ(read("dossier", "data"), "C:\\Cabinet\\Dossiers patients");
    EXPECT_EQ(read("DOSSIER", "Titre"), "Cabinet Hélène");
    EXPECT_EQ(read("AFFICHER", "DOSSIER"), "1");
    EXPECT_EQ(read("DOSSIER", ";DATA"), "<d>");
}

// Titre is rewritten in place and Nouveau goes before the blank line that ends DOSSIER. FORM1
// matches Form1, which is rewritten as "Form1=" with its stored spelling and no blanks. The new é
// values come out as Windows-1252 bytes, and every other line keeps its bytes.
TEST_F(IniFile, WritingIntoAWindowsFileTouchesOnlyItsEntry)
{
    store(windowsFixture);
    write("DOSSIER", "Titre", "Cabinet Hélène Dufour");
    write("DOSSIER", "Nouveau", "é");
    write("brisolt", "FORM1", "0:0:300:200");

    EXPECT_EQ(stored(), QByteArray("; R\xE9glages de Brisolt\r\n"
                                   "[Brisolt]\r\n"
                                   "Form1=0:0:300:200\r\n"
                                   "\r\n"
                                   "[DOSSIER]\r\n"
                                   "DATA = C:\\Cabinet\\Dossiers patients \r\n"
                                   ";DATA=ancien dossier\r\n"
                                   "Titre=Cabinet H\xE9l\xE8ne Dufour\r\n"
                                   "Nouveau=\xE9\r\n"
                                   "\r\n"
                                   "[AFFICHER]\r\n"
                                   "DOSSIER=1\r\n"));
}

// rule labels a failure. content holds raw file bytes. section, key, defaultValue and expected are
// UTF-8 literals turned into QString before the call.
struct ReadCase {
    const char* rule;
    QByteArray content;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

// Takes the file helpers from IniFile and one ReadCase per test instance from gtest.
class IniReadRules : public IniFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadRules, Reads)
{
    const ReadCase& c = GetParam();
    store(c.content);
    EXPECT_EQ(read(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                   QString::fromUtf8(c.defaultValue)),
              QString::fromUtf8(c.expected))
        << c.rule;
}

// Some cases need explanation. In "first section of a name", b sits only in the second [S], and
// the lookup stops in the first one, so the default comes back. A header name runs up to its last
// "]", so "DUPONT Jean [2" matches nothing. A lone C3 at the end is not valid UTF-8, and it reads
// as Windows-1252 "Ã".
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadRules,
    ::testing::Values(
        ReadCase{"names ignore case", "[Sec]\r\nKey=v\r\n", "sEC", "kEY", "d", "v"},
        ReadCase{"accented names ignore case", "[ÉTÉ]\r\nClé=v\r\n", "été", "clÉ", "d", "v"},
        ReadCase{"first section of a name", "[s]\r\na=1\r\n[S]\r\na=2\r\nb=3\r\n", "s", "b", "d",
                 "d"},
        ReadCase{"first key wins", "[s]\r\na=1\r\nA=2\r\n", "s", "a", "d", "1"},
        ReadCase{"lines above the first header", "a=1\r\n[s]\r\n", "", "a", "d", "d"},
        ReadCase{"present empty value", "[s]\r\na=\r\n", "s", "a", "d", ""},
        ReadCase{"missing key", "[s]\r\na=1\r\n", "s", "b", "d", "d"},
        ReadCase{"missing section", "[s]\r\na=1\r\n", "t", "a", "d", "d"},
        ReadCase{"default loses trailing spaces only", "", "s", "a", "  abc  ", "  abc"},
        ReadCase{"blanks around key and value", "[s]\r\n \t a \v= \t v w \t\r\n", "s", "a", "d",
                 "v w"},
        ReadCase{"outer quotes keep inner blanks", "[s]\r\na=  \"  v  \"  \r\n", "s", "a", "d",
                 "  v  "},
        ReadCase{"single quotes", "[s]\r\na='v'\r\n", "s", "a", "d", "v"},
        ReadCase{"mismatched quotes stay", "[s]\r\na=\"v'\r\n", "s", "a", "d", "\"v'"},
        ReadCase{"a lone quote stays", "[s]\r\na=\"\r\n", "s", "a", "d", "\""},
        ReadCase{"no comment after a value", "[s]\r\na=;x\r\n", "s", "a", "d", ";x"},
        ReadCase{"comment line", "[s]\r\n ;a=1\r\n", "s", ";a", "d", "d"},
        ReadCase{"hash starts nothing", "[s]\r\n#a=1\r\n", "s", "#a", "d", "1"},
        ReadCase{"value up to the line end", "[s]\r\na=b=c\r\n", "s", "a", "d", "b=c"},
        ReadCase{"empty key name", "[s]\r\n=v\r\n", "s", "", "d", "v"},
        ReadCase{"line without equals", "[s]\r\na\r\n", "s", "a", "d", "d"},
        ReadCase{"blanks inside the brackets", "[ section1 ]\r\na=1\r\n", "section1", "a", "d",
                 "1"},
        ReadCase{"blanks before the header", "  [s]\r\na=1\r\n", "s", "a", "d", "1"},
        ReadCase{"no closing bracket", "[s\r\na=1\r\n", "s", "a", "d", "1"},
        ReadCase{"text after the bracket", "[s] note\r\na=1\r\n", "s", "a", "d", "1"},
        ReadCase{"name up to the last bracket", "[DUPONT Jean [2]]\r\na=1\r\n", "DUPONT Jean [2]",
                 "a", "d", "1"},
        ReadCase{"name cut at an inner bracket is another", "[DUPONT Jean [2]]\r\na=1\r\n",
                 "DUPONT Jean [2", "a", "d", "d"},
        ReadCase{"text after the last bracket", "[a]b] note\r\nk=1\r\n", "a]b", "k", "d", "1"},
        ReadCase{"lone LF", "[s]\na=1\nb=2", "s", "b", "d", "2"},
        ReadCase{"lone CR", "[s]\ra=1\rb=2\r", "s", "b", "d", "2"},
        ReadCase{"UTF-8 with its mark", "\xEF\xBB\xBF[s]\r\na=\xC3\xA9t\xC3\xA9\r\n", "s", "a", "d",
                 "été"},
        ReadCase{"UTF-8 without mark", "[s]\r\na=\xC3\xA9t\xC3\xA9\r\n", "s", "a", "d", "été"},
        ReadCase{"Windows-1252 high range", "[s]\r\na=\x80\x9C\x8C\x9F\r\n", "s", "a", "d", "€œŒŸ"},
        ReadCase{"a Windows-1252 line in a UTF-8 file",
                 "\xEF\xBB\xBF[s]\r\na=\xC3\xA9\r\nb=H\xE9l\xE8ne\r\n", "s", "b", "d", "Hélène"},
        ReadCase{"UTF-8 cut short at the end", "[s]\r\na=H\xC3", "s", "a", "d", "HÃ"},
        ReadCase{"UTF-16 little-endian", bytes("\xFF\xFE[\0s\0]\0\r\0\n\0a\0=\0\xE9\0"), "s", "a",
                 "d", "é"},
        ReadCase{"UTF-16 big-endian", bytes("\xFE\xFF\0[\0s\0]\0\n\0a\0=\0\xE9"), "s", "a", "d",
                 "é"}));

// Reading a missing file gives the default and must not create the file.
TEST_F(IniFile, MissingFileGivesTheDefault)
{
    EXPECT_EQ(read("s", "a", "défaut"), "défaut");
    EXPECT_FALSE(QFile::exists(path()));
}

// Reads are cut to 2047 characters: a value of 2047 + 3 = 2050 comes back as its first 2047, one
// of exactly 2047 comes back whole, and a 3000-character default is also cut to 2047.
TEST_F(IniFile, ReadsAtMost2047Characters)
{
    const QString longValue = QString(2047, u'a') + QStringLiteral("bcd");
    write("s", "long", longValue);
    write("s", "exact", QString(2047, u'x'));
    EXPECT_EQ(read("s", "long"), QString(2047, u'a'));
    EXPECT_EQ(read("s", "exact"), QString(2047, u'x'));
    EXPECT_EQ(read("s", "missing", QString(3000, u'd')), QString(2047, u'd'));
}

// Writing to a missing file creates it as UTF-8 with CR LF endings and no mark. Section and key
// are trimmed. The value keeps its blanks on disk, and readString trims them when it reads, so
// Form1 reads as "1:2:3:4".
TEST_F(IniFile, FirstWriteCreatesAUtf8FileWithoutMark)
{
    write(" Brisolt ", " Form1 ", " 1:2:3:4 ");
    EXPECT_EQ(stored(), QByteArray("[Brisolt]\r\nForm1= 1:2:3:4 \r\n"));
    write("DOSSIER", "DATA", "/home/cabinet/Été");
    EXPECT_EQ(stored(), QByteArray("[Brisolt]\r\nForm1= 1:2:3:4 \r\n"
                                   "[DOSSIER]\r\nDATA=/home/cabinet/\xC3\x89t\xC3\xA9\r\n"));
    EXPECT_EQ(read("Brisolt", "Form1"), "1:2:3:4");
}

// Each new key goes directly after its section's last entry, so the two blank lines that separate
// the dated sections stay below it.
TEST_F(IniFile, NewKeyGoesAfterTheLastNonEmptyLineOfItsSection)
{
    store("[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n\r\n\r\n[14/12/2024]\r\n09:00:00=A\r\n");
    write("13/12/2024", "15:00:00", "AUTRE Nom");
    write("14/12/2024", "10:00:00", "B");
    EXPECT_EQ(stored(), QByteArray("[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n"
                                   "15:00:00=AUTRE Nom\r\n\r\n\r\n"
                                   "[14/12/2024]\r\n09:00:00=A\r\n10:00:00=B\r\n"));
}

// The stored file ends "a=1" with no line end. An appended line first ends it with CR LF, the
// earlier LF endings stay as they are, and a rewritten last line gets CR LF.
TEST_F(IniFile, UnterminatedLastLineIsEndedBeforeAnAppend)
{
    store("[s]\na=1");
    write("t", "b", "2");
    EXPECT_EQ(stored(), QByteArray("[s]\na=1\r\n[t]\r\nb=2\r\n"));
    store("[s]\na=1");
    write("s", "b", "2");
    EXPECT_EQ(stored(), QByteArray("[s]\na=1\r\nb=2\r\n"));
    store("[s]\na=1");
    write("s", "a", "3");
    EXPECT_EQ(stored(), QByteArray("[s]\na=3\r\n"));
}

// Each CR or LF inside a section, key or value is written as one space. "s\r\n[t]" becomes "s
// [t]", so no value can start a new line or a fake header. The value's trailing space is trimmed
// again when it is read.
TEST_F(IniFile, OneEntryAlwaysStaysOneLine)
{
    write("s", "a", "x");
    write("s\r\n[t]", "k\ney", "DUPONT\r\n[x]\rJean\n");
    EXPECT_EQ(stored(), QByteArray("[s]\r\na=x\r\n[s  [t]]\r\nk ey=DUPONT  [x] Jean \r\n"));
    EXPECT_EQ(read("s", "a"), "x");
    EXPECT_EQ(read("s  [t]", "k ey"), "DUPONT  [x] Jean");
}

// The second round must find each bracketed name's existing section rather than add one. The first
// header starts the file with no CR LF before it, so 7 names give 6 matches.
TEST_F(IniFile, BracketNamesKeepToTheirOwnSection)
{
    const QString names[] = {"DUPONT Jean [2]", "DUPONT Jean [2", "[x", "x]", "a]b", "[[2]]", "[]"};
    for (const QString& name : names)
        write(name, "k", name);
    for (const QString& name : names)
        write(name, "k", name + " encore");
    for (const QString& name : names)
        EXPECT_EQ(read(name, "k"), name + " encore") << name.toStdString();
    EXPECT_EQ(stored().count("\r\n["), std::size(names) - 1) << "one section per name";
}

// Each case reads a, writes b=é and checks the bytes. With a UTF-8 mark the new line is UTF-8.
// Without one, it is Windows-1252 E9. In the second case b already holds E9, so the file stays as
// it was. Reading a again must give the same text.
TEST_F(IniFile, UntouchedLinesKeepTheirBytes)
{
    const struct {
        const char* file;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        // An old journal appended to by the Windows tool: UTF-8 with a mark,
        // one line in Windows-1252.
        {"mark and Windows-1252", "\xEF\xBB\xBF[s]\r\na=H\xE9l\xE8ne\r\n",
         "\xEF\xBB\xBF[s]\r\na=H\xE9l\xE8ne\r\nb=\xC3\xA9\r\n"},
        // Windows-1252 with a line whose bytes happen to be UTF-8.
        {"UTF-8 among Windows-1252", "[s]\r\na=\xCD\xA5\r\nb=\xE9\r\n",
         "[s]\r\na=\xCD\xA5\r\nb=\xE9\r\n"},
        {"cut short at the end", "[s]\r\na=\xC3", "[s]\r\na=\xC3\r\nb=\xE9\r\n"},
        {"a mark inside", "[s]\r\na=\xEF\xBB\xBFx\r\nc=\xE9\r\n",
         "[s]\r\na=\xEF\xBB\xBFx\r\nc=\xE9\r\nb=\xE9\r\n"},
    };
    for (const auto& c : cases) {
        store(c.before);
        const QString a = read("s", "a");
        write("s", "b", "é");
        EXPECT_EQ(stored(), c.after) << c.file;
        EXPECT_EQ(read("s", "a"), a) << c.file;
        EXPECT_EQ(read("s", "b"), "é") << c.file;
    }
}

// A UTF-16 file, little- or big-endian, gets the new line in its own byte order with the mark
// kept. A UTF-8 file with a mark gets UTF-8 bytes.
TEST_F(IniFile, ByteOrderMarksAreKept)
{
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {bytes("\xFF\xFE[\0s\0]\0\r\0\n\0"),
         bytes("\xFF\xFE[\0s\0]\0\r\0\n\0a\0=\0\xE9\0\r\0\n\0")},
        {bytes("\xFE\xFF\0[\0s\0]\0\r\0\n"),
         bytes("\xFE\xFF\0[\0s\0]\0\r\0\n\0a\0=\0\xE9\0\r\0\n")},
        {"\xEF\xBB\xBF[s]\r\n", "\xEF\xBB\xBF[s]\r\na=\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        store(c.before);
        write("s", "a", "é");
        EXPECT_EQ(stored(), c.after);
    }
}

// Ł has no Windows-1252 byte, so only the b line is written in UTF-8 while a keeps its E9 and E8
// bytes. Both must still read back.
TEST_F(IniFile, ALineWindows1252CannotHoldIsWrittenInUtf8AndTheOthersKeepTheirBytes)
{
    store("[s]\r\na=H\xE9l\xE8ne\r\n");
    write("s", "b", "Łukasz");
    EXPECT_EQ(stored(), QByteArray("[s]\r\na=H\xE9l\xE8ne\r\nb=\xC5\x81ukasz\r\n"));
    EXPECT_EQ(read("s", "a"), "Hélène");
    EXPECT_EQ(read("s", "b"), "Łukasz");
}

// A read-only file, a missing folder and an empty path must each return false. For the read-only
// file, the test also checks that failure is filled and the bytes are unchanged. The missing
// folder must not be created.
TEST_F(IniFile, FailedWritesLeaveEverythingAsItWas)
{
    store("[s]\r\na=1\r\n");
    QFile::setPermissions(path(), QFile::ReadOwner);
    QString failure;
    EXPECT_FALSE(writeString(path(), "s", "a", "2", failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(stored(), QByteArray("[s]\r\na=1\r\n"));

    const QString inMissingFolder = m_dir.filePath("absent/x.INI");
    EXPECT_FALSE(writeString(inMissingFolder, "s", "a", "2", failure));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_FALSE(writeString(QString(), "s", "a", "2", failure));
}

// Masking with the group and other bits checks that the write neither drops the owner bits nor
// adds any others.
TEST_F(IniFile, ReplacingTheFileKeepsItsPermissions)
{
    store("[s]\r\na=1\r\n");
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QFile::setPermissions(path(), ownerOnly);
    write("s", "a", "2");
    EXPECT_EQ(QFile::permissions(path()) & (ownerOnly | others), ownerOnly);
}

// The link must still be a link after the write, and the new content must reach the file it points
// to.
TEST_F(IniFile, ALinkedFileIsWrittenThroughItsLink)
{
    store("[s]\r\na=1\r\n", "target.INI");
    ASSERT_TRUE(QFile::link(path("target.INI"), path()));
    write("s", "a", "2");
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(stored("target.INI"), QByteArray("[s]\r\na=2\r\n"));
}
