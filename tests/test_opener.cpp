#include "support/RecordingOpener.h"
#include "utils/tovu_WIN.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Opening {
    const char* given;    // the file name as the caller passes it
    const char* received; // what the opener must be handed
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << '"' << opening.given << '"';
}

class OpenInNotepadTest : public ::testing::TestWithParam<Opening> {};

// Windows does not count blanks and full stops that end a file name, so the
// revision notes, named with a trailing blank, must still reach the editor.
TEST_P(OpenInNotepadTest, OpenerReceivesThePathAsOneArgument)
{
    RecordingOpener opener;
    QTemporaryDir folder;
    const QString given = folder.filePath(QLatin1String(GetParam().given));

    EXPECT_GT(OpenInNotepad(given), 32);

    const QList<QStringList> calls = opener.waitForCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), QStringList{folder.filePath(QLatin1String(GetParam().received))});
}

INSTANTIATE_TEST_SUITE_P(FileNames, OpenInNotepadTest,
                         ::testing::Values(Opening{"_REVISIONS.TXT ", "_REVISIONS.TXT"},
                                           Opening{"notes de version.txt", "notes de version.txt"},
                                           Opening{"notes.txt. . ", "notes.txt"},
                                           Opening{"a b;c $(x) 'q' \"d\".txt",
                                                   "a b;c $(x) 'q' \"d\".txt"},
                                           Opening{"dossier. /notes.txt", "dossier. /notes.txt"}));

// A relative name could begin with "-" and be taken for an option.
TEST(OpenInNotepad, RelativeNameIsMadeAbsolute)
{
    RecordingOpener opener;
    QTemporaryDir folder;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());

    EXPECT_GT(OpenInNotepad(QStringLiteral("-h.txt")), 32);

    QDir::setCurrent(saved);
    const QList<QStringList> calls = opener.waitForCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), QStringList{folder.filePath(QStringLiteral("-h.txt"))});
}

TEST(OpenInNotepad, NoOpenerGivesAValueOf32OrLess)
{
    NoOpenerOnPath noOpener;
    EXPECT_LE(OpenInNotepad(QStringLiteral("/tmp/_REVISIONS.TXT ")), 32);
}

} // namespace
