/*
 * Checks TidyIniFile, which rewrites a journal or settings file in place, by storing given bytes
 * into the fixture's folder, tidying them and reading them back. The tests cover the empty lines
 * put in front of bracketed header lines and after them, how runs of line breaks are shortened,
 * every line end coming out as CR LF, byte-order marks and UTF-16 files kept as found, and which
 * errors a file that cannot be read or written raises. A missing path or a folder at the path is
 * left as it is, and an empty path points to the settings file.
 */
#include "utils/tovu_ini.h"

#include "platform/base/Exceptions.h"

#include "support/Bytes.h"
#include "support/FileBytes.h"
#include "support/WindowFixture.h"
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class JournalTidying : public ExecutableFolder {
protected:
    QString journal() const { return inFolder("_JOURNAL.LOG"); }

    // One store, tidy and read-back, so a test can pass in a previous result and check that a
    // second tidy leaves it unchanged.
    QByteArray tidied(const QByteArray& bytes, bool breakAfterHeaders = false)
    {
        store(journal(), bytes);
        TidyIniFile(journal(), breakAfterHeaders);
        return stored(journal());
    }

    // The tidy fails with the text that names the journal, then the system's reason.
    template <typename Error>
    void expectTidyError(const char* text)
    {
        // FAIL() returns from this helper when nothing is thrown; an exception of another type
        // leaves the try and fails the test.
        try {
            TidyIniFile(journal(), false);
            FAIL() << "no error";
        } catch (const Error& error) {
            // %1 becomes the journal's path, and the message must be longer than this prefix
            // because the system's reason follows it.
            const QString prefix = QString::fromUtf8(text).arg(journal());
            EXPECT_TRUE(error.message().startsWith(prefix)) << error.what();
            EXPECT_GT(error.message().size(), prefix.size()) << "the system's reason follows";
        }
    }
};

// A journal as the INI writer leaves it.
const QByteArray writtenJournal = "[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n"
                                  "[14/12/2024]\r\n09:00:00=AUTRE Nom\r\n";

// Each CR LF pair after a line that already ends in CR LF adds one empty line, so emptyLines(2)
// puts two empty lines between the lines around it.
QByteArray emptyLines(int count)
{
    return QByteArray("\r\n").repeated(count);
}

} // namespace

TEST_F(JournalTidying, SeparatesTheDaysOfAJournal)
{
    const QByteArray once = "[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n\r\n"
                            "[14/12/2024]\r\n09:00:00=AUTRE Nom\r\n";
    EXPECT_EQ(tidied(writtenJournal), once);
    EXPECT_EQ(tidied(once), once) << "a second tidy changes nothing";
}

TEST_F(JournalTidying, BreaksAfterHeadersOnRequest)
{
    const QByteArray once = "[13/12/2024]\r\n\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n\r\n"
                            "[14/12/2024]\r\n\r\n09:00:00=AUTRE Nom\r\n";
    EXPECT_EQ(tidied(writtenJournal, true), once);
}

TEST_F(JournalTidying, EmptyLinesInFrontOfAHeader)
{
    // Index is the number of empty lines in front of [b] before the tidy, e.g. 3 stay 3, 4 become
    // 3 and 7 become 5; each value matches the next test's table for a run two breaks longer.
    const int after[] = {1, 1, 2, 3, 3, 4, 5, 5};
    for (int before = 0; before < 8; ++before)
        EXPECT_EQ(tidied("[a]\r\nk=1\r\n" + emptyLines(before) + "[b]\r\nk=2\r\n"),
                  "[a]\r\nk=1\r\n" + emptyLines(after[before]) + "[b]\r\nk=2\r\n")
            << before << " empty lines before";
}

TEST_F(JournalTidying, RunsOfLineBreaksAreShortenedOnce)
{
    // A run of n breaks is a line followed by n - 1 empty lines.
    const int after[] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 6};
    // From the table, a run of n breaks comes out as n minus n/3 rounded down: 3 become 2, 6
    // become 4, 9 become 6, and runs of 1 or 2 are kept.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(tidied("[a]\r\nk=1\r\n" + emptyLines(n - 1) + "k=2\r\n"),
                  "[a]\r\nk=1\r\n" + emptyLines(after[n] - 1) + "k=2\r\n")
            << "run of " << n;
}

TEST_F(JournalTidying, AWellKeptFileComesOutUnchanged)
{
    const QByteArray kept = "[a]\r\nk=1\r\n\r\nk=2\r\n\r\n[b]\r\n\r\n[c]\r\nk=3\r\n";
    EXPECT_EQ(tidied(kept), kept);
    // Lone LF, lone CR and a missing final line end all come out as CR LF.
    EXPECT_EQ(tidied("[a]\nk=1\n\nk=2\r\n\r[b]\r\n\r\n[c]\rk=3"), kept)
        << "every line end comes out as CR LF";
}

TEST_F(JournalTidying, EmptyLinesAtTheTopAreDropped)
{
    EXPECT_EQ(tidied(emptyLines(3) + "[a]\r\nk=1\r\n"), "[a]\r\nk=1\r\n");
    // Only empty lines leading the file are dropped; the header after the key line still gets its
    // empty line in front.
    EXPECT_EQ(tidied(emptyLines(2) + "k=0\r\n[a]\r\n"), "k=0\r\n\r\n[a]\r\n");
    EXPECT_EQ(tidied(emptyLines(4)), "");
    // A UTF-8 byte-order mark stays, and the empty lines after it are dropped as if they led the
    // file.
    EXPECT_EQ(tidied("\xEF\xBB\xBF" + emptyLines(2)), "\xEF\xBB\xBF");
}

TEST_F(JournalTidying, EmptyFilesStayAsTheyAre)
{
    // No bytes, or a lone UTF-8, UTF-16 LE or UTF-16 BE byte-order mark.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")})
        EXPECT_EQ(tidied(bytes), bytes);
}

TEST_F(JournalTidying, AHeaderStandingTwiceGetsOneBreakEach)
{
    EXPECT_EQ(tidied("[a]\r\nk=1\r\n\r\n[a]\r\nk=2\r\n"), "[a]\r\nk=1\r\n\r\n[a]\r\nk=2\r\n");
    EXPECT_EQ(tidied("[a]\r\nk=1\r\n[a]\r\nk=2\r\n"), "[a]\r\nk=1\r\n\r\n[a]\r\nk=2\r\n");
    // With breakAfterHeaders, each header also gets an empty line after it, even one standing just
    // before another header.
    EXPECT_EQ(tidied("[a]\r\n[a]\r\n", true), "[a]\r\n\r\n[a]\r\n\r\n");
}

// A folder opened on many days puts its header into the folder journal once
// a day: the journal must not grow at each close.
TEST_F(JournalTidying, ManyCopiesOfOneHeaderStayBoundedTidyAfterTidy)
{
    QByteArray journal;
    for (int day = 0; day < 2000; ++day)
        journal += "[DUPONT Jean]\r\n10:00:00=ouvert\r\n";
    const QByteArray once = tidied(journal);
    // Growth is at most one CR LF per copy of the header, and the next tidy adds nothing.
    EXPECT_LT(once.size(), journal.size() + 2000 * 2 + 1);
    EXPECT_EQ(tidied(once), once);
    // Every copy but the first gets exactly one empty line in front.
    EXPECT_EQ(once.count("\r\n\r\n[DUPONT Jean]\r\n"), 1999);
}

TEST_F(JournalTidying, OnlyWholeBracketedLinesAreHeaders)
{
    // Empty brackets, an unclosed bracket, a leading space, text after the closing bracket and
    // brackets inside a key line are not headers, so nothing is added.
    const QByteArray notHeaders = "[]\r\n[a\r\n [b]\r\n[c] ; note\r\nx=[d]\r\n[e]x\r\n";
    EXPECT_EQ(tidied("k=0\r\n" + notHeaders), "k=0\r\n" + notHeaders);
    // A line that starts with [ and ends with ] is a header whatever brackets it holds inside.
    EXPECT_EQ(tidied("k=0\r\n[[x]]\r\n[a] b [c]\r\n"), "k=0\r\n\r\n[[x]]\r\n\r\n[a] b [c]\r\n");
    // Vertical tab, form feed, next line, line and paragraph separators end
    // a line for the expression, so they never stand inside a header.
    const QByteArray brokenUp = "[a\vb]\r\n[a\fb]\r\n[a\xC2\x85g]\r\n[a\xE2\x80\xA8h]\r\n"
                                "[a\xE2\x80\xA9i]\r\n";
    EXPECT_EQ(tidied("k=0\r\n" + brokenUp), "k=0\r\n" + brokenUp);
    EXPECT_EQ(tidied("k=0\r\n[a\tb\xC3\xA9]\r\n"), "k=0\r\n\r\n[a\tb\xC3\xA9]\r\n");
}

TEST_F(JournalTidying, HeaderTextsInsideOtherLinesStayWhole)
{
    EXPECT_EQ(tidied("[2]\r\n10:00:00=DUPONT Jean [2]\r\n[DUPONT Jean [2]]\r\nk=[2]\r\n"),
              "[2]\r\n10:00:00=DUPONT Jean [2]\r\n\r\n[DUPONT Jean [2]]\r\nk=[2]\r\n");
}

TEST_F(JournalTidying, KeepsTheEncoding)
{
    // UTF-8 with and without a mark, Latin-1 bytes that are not valid UTF-8, and UTF-16 LE and BE
    // with their marks; each keeps its bytes, gets its line ends as CR LF in its own code units
    // and gains a final line end.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"\xEF\xBB\xBF[a]\r\nk=\xC3\xA9\r\n[b]\r\n",
         "\xEF\xBB\xBF[a]\r\nk=\xC3\xA9\r\n\r\n[b]\r\n"},
        {"[a]\r\nk=\xC3\xA9\r\n[b]\r\n", "[a]\r\nk=\xC3\xA9\r\n\r\n[b]\r\n"},
        {"[a]\r\nk=H\xE9l\xE8ne\r\n[b]", "[a]\r\nk=H\xE9l\xE8ne\r\n\r\n[b]\r\n"},
        {bytes("\xFF\xFE[\0a\0]\0\n\0[\0b\0]\0"),
         bytes("\xFF\xFE[\0a\0]\0\r\0\n\0\r\0\n\0[\0b\0]\0\r\0\n\0")},
        {bytes("\xFE\xFF\0[\0a\0]\0\n\0[\0b\0]"),
         bytes("\xFE\xFF\0[\0a\0]\0\r\0\n\0\r\0\n\0[\0b\0]\0\r\0\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tidied(c.before), c.after);
}

TEST_F(JournalTidying, AFirstLineThatLooksLikeAMarkReadsBackTheSame)
{
    // Once the empty first line is gone, these bytes would open the file and
    // be taken for a byte-order mark; the UTF-8 mark in front prevents it,
    // and the line keeps its bytes.
    EXPECT_EQ(tidied("\r\n\xFF\xFE=1\r\n"), "\xEF\xBB\xBF\xFF\xFE=1\r\n");
    // The tidy's own output reads back unchanged under a second tidy.
    EXPECT_EQ(tidied(stored(journal())), "\xEF\xBB\xBF\xFF\xFE=1\r\n");
    EXPECT_EQ(tidied("\n\xEF\xBB\xBF=1\n"), "\xEF\xBB\xBF\xEF\xBB\xBF=1\r\n");
}

TEST_F(JournalTidying, AMissingFileStaysMissing)
{
    // No file is created, and the folder listing shows nothing left beside it.
    TidyIniFile(journal(), false);
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Files), QStringList());
}

TEST_F(JournalTidying, AnEmptyPathTidiesTheSettingsFile)
{
    // The settings file in the folder is the one tidied when no path is given.
    const QString settings = inFolder("Brisolt.INI");
    store(settings, "[a]\r\nk=1\r\n[b]\r\n");
    TidyIniFile(QString(), false);
    EXPECT_EQ(stored(settings), QByteArray("[a]\r\nk=1\r\n\r\n[b]\r\n"));
}

TEST_F(JournalTidying, AFileThatCannotBeWrittenRaisesCreateError)
{
    store(journal(), writtenJournal);
    // Read-only for the owner, so the rewrite fails and the stored bytes must stay as they were.
    QFile::setPermissions(journal(), QFile::ReadOwner);
    expectTidyError<platform::EFCreateError>("Impossible de créer le fichier \"%1\". ");
    EXPECT_EQ(stored(journal()), writtenJournal);
}

// The memory of the process at address 0 is a file nobody can read, the
// superuser included.
TEST_F(JournalTidying, AFileThatCannotBeReadRaisesOpenError)
{
    // A link to that memory file, so opening the journal for reading fails.
    ASSERT_TRUE(QFile::link("/proc/self/mem", journal()));
    expectTidyError<platform::EFOpenError>("Impossible d'ouvrir le fichier \"%1\". ");
}

TEST_F(JournalTidying, AFolderIsPassedOverLikeAMissingFile)
{
    // A folder stands at the journal's path; the tidy leaves it in place and empty.
    ASSERT_TRUE(QDir(m_root.path()).mkdir("_JOURNAL.LOG"));
    TidyIniFile(journal(), false);
    EXPECT_TRUE(QFileInfo(journal()).isDir());
    EXPECT_TRUE(QDir(journal()).isEmpty());
}
