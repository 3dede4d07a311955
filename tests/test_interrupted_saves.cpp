#include "utils/tovu_ini.h"

#include "support/FileBytes.h"
#include "support/Interruption.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/syscall.h>

// A stored file (settings, history, journal) saved while the program is
// killed: the old file stands whole, nothing visible is left beside it, and
// what a crash leaves hidden goes with the next save into the folder.
namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class InterruptedSaves : public ::testing::Test {
protected:
    QString journal() const { return m_dir.filePath(QStringLiteral("_JOURNAL.LOG")); }

    QTemporaryDir m_dir;
};

TEST_F(InterruptedSaves, AKilledSaveLeavesTheFileWholeAndTheNextSaveClearsWhatItLeft)
{
    const std::initializer_list<long> naming = {SYS_linkat, SYS_rename, SYS_renameat,
                                                SYS_renameat2};
    const struct {
        const char* when;
        std::initializer_list<long> calls;
        bool withoutUnnamedFiles;
        int hiddenLeft; // what the crash leaves for the next save to clear
    } cases[] = {
        {"while writing", {SYS_write}, false, 0},
        {"while writing, on a file system without unnamed files", {SYS_write}, true, 1},
        // Linked under a hidden name, to be renamed over the file.
        {"written whole, before it takes the file's place",
         {SYS_rename, SYS_renameat, SYS_renameat2},
         false,
         1},
        {"written whole, on a file system without unnamed files", naming, true, 1},
    };
    const QByteArray before = "[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        store(journal(), before);
        QString why;
        ASSERT_TRUE(killDuringCall(
            [&] { IniWriteString("13/12/2024", "15:00:00", "AUTRE Nom", journal()); }, c.calls,
            c.withoutUnnamedFiles, why))
            << why.toStdString();
        EXPECT_EQ(stored(journal()), before);
        const QStringList left = entriesOf(m_dir.path());
        EXPECT_EQ(
            left.filter(QRegularExpression("^(_JOURNAL\\.LOG|\\._JOURNAL\\.LOG\\.lock)$")).size(),
            2);
        EXPECT_EQ(left.filter(QRegularExpression("^\\.brisolt-save-")).size(), c.hiddenLeft);
        EXPECT_EQ(left.size(), 2 + c.hiddenLeft) << left.join(' ').toStdString();

        IniWriteString("13/12/2024", "16:00:00", "DUPONT Jean", journal());
        EXPECT_EQ(stored(journal()), before + "16:00:00=DUPONT Jean\r\n");
        EXPECT_EQ(entriesOf(m_dir.path()), QStringList({"._JOURNAL.LOG.lock", "_JOURNAL.LOG"}));
    }
}

} // namespace
