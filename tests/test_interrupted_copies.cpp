#include "platform/files/FileCopy.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/FolderMove.h"
#include "support/FileTree.h"
#include "support/Interruption.h"
#include "support/PrivateTrash.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace seam = platform::messageSeam;

namespace {

// The calls that give a finished copy its name.
const std::initializer_list<long> kNaming = {SYS_linkat, SYS_rename, SYS_renameat, SYS_renameat2};

QStringList hiddenIn(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QStringLiteral(".brisolt-"));
}

// A data folder and a private trash, both real folders.
class InterruptedCopies : public ::testing::Test {
protected:
    void SetUp() override { seam::clear(); }
    void TearDown() override { seam::clear(); }

    QString path(const QString& relative) const { return m_data.filePath(relative); }
    FileTree trash() const { return snapshot(m_dataHome.filePath(QStringLiteral("Trash/files"))); }

    QTemporaryDir m_data;
    PrivateTrash m_dataHome;
};

TEST_F(InterruptedCopies, AFileCopyKilledAnywhereLeavesNothingBehind)
{
    struct Case {
        const char* when;
        std::initializer_list<long> calls;
    };
    const Case cases[] = {
        {"while writing", {SYS_write}},
        {"written whole, before it has its name", kNaming},
    };
    build(m_data.path(), {{QStringLiteral("scan.pdf"), QByteArray(1 << 20, 's')},
                          {QStringLiteral("DUPONT Jean/ancien.pdf"), "ancien"}});
    const FileTree before = snapshot(m_data.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        QString why;
        ASSERT_TRUE(killDuringCall(
            [&] {
                platform::copyFileReplacing(path(QStringLiteral("scan.pdf")),
                                            path(QStringLiteral("DUPONT Jean/scan.pdf")));
            },
            c.calls, false, why))
            << why.toStdString();
        EXPECT_EQ(snapshot(m_data.path()), before);
    }
}

// Where a file system cannot keep a file without a name, the copy is written
// under a hidden name: a crash leaves it, and the next copy into the folder
// sends it to the trash.
TEST_F(InterruptedCopies, WithoutUnnamedFilesTheNextCopyTrashesWhatACrashLeft)
{
    build(m_data.path(), {{QStringLiteral("scan.pdf"), "scan du 12"},
                          {QStringLiteral("lettre.pdf"), "lettre"},
                          {QStringLiteral("DUPONT Jean/ancien.pdf"), "ancien"}});
    QString why;
    ASSERT_TRUE(killDuringCall(
        [&] {
            platform::copyFileReplacing(path(QStringLiteral("scan.pdf")),
                                        path(QStringLiteral("DUPONT Jean/scan.pdf")));
        },
        kNaming, true, why))
        << why.toStdString();
    const QStringList left = hiddenIn(path(QStringLiteral("DUPONT Jean")));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral(".brisolt-copy-"))) << left[0].toStdString();

    EXPECT_TRUE(platform::copyFileReplacing(path(QStringLiteral("lettre.pdf")),
                                            path(QStringLiteral("DUPONT Jean/lettre.pdf"))));

    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.pdf"), "ancien"},
                        {QStringLiteral("lettre.pdf"), "lettre"}}));
    EXPECT_EQ(trash(), (FileTree{{left[0], "scan du 12"}}));
    EXPECT_TRUE(seam::shown().isEmpty());
}

TEST_F(InterruptedCopies, AMoveKilledWhileStagedIsTrashedByTheNextMoveIntoThatFolder)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    build(m_data.path(),
          {{QStringLiteral("DURAND Paul/note.txt"), "note"}, {QStringLiteral("Archives/"), {}}});
    QString why;
    ASSERT_TRUE(killDuringCall(
        [&] {
            platform::moveIntoByCopy(path(QStringLiteral("DUPONT Jean")),
                                     path(QStringLiteral("Archives")));
        },
        {SYS_renameat2}, false, why))
        << why.toStdString();
    const QStringList left = hiddenIn(path(QStringLiteral("Archives")));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral(".brisolt-move-"))) << left[0].toStdString();
    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))), patientFolder());

    EXPECT_TRUE(platform::moveIntoByCopy(path(QStringLiteral("DURAND Paul")),
                                         path(QStringLiteral("Archives"))));

    EXPECT_EQ(snapshot(path(QStringLiteral("Archives"))),
              (FileTree{{QStringLiteral("DURAND Paul/"), {}},
                        {QStringLiteral("DURAND Paul/note.txt"), "note"}}));
    // The staged copy, whole, in the trash; the source never left its place.
    FileTree staged;
    const FileTree original = patientFolder();
    for (auto it = original.begin(); it != original.end(); ++it)
        staged.insert(left[0] + QStringLiteral("/DUPONT Jean/") + it.key(), it.value());
    staged.insert(left[0] + '/', {});
    staged.insert(left[0] + QStringLiteral("/DUPONT Jean/"), {});
    EXPECT_EQ(trash(), staged);
    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))), patientFolder());
    EXPECT_TRUE(seam::shown().isEmpty());
}

// ---- Which items are stale ----

// The owner part of this process's names: "<machine>-<pid>-<start>".
QByteArray ownOwner()
{
    const QByteArray name = platform::temporaryItemTemplate("/x", "copy").mid(3);
    return name.mid(int(qstrlen(".brisolt-copy-"))).chopped(int(qstrlen("-XXXXXX")));
}

TEST_F(InterruptedCopies, OnlyItemsOfAProcessOfThisMachineThatIsGoneAreTrashed)
{
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("DUPONT Jean")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("DUPONT Jean"))));
    // An item made by a real process that has ended since.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        QByteArray made = platform::temporaryItemTemplate(folder, "move");
        const bool ok = ::mkdtemp(made.data()) != nullptr;
        ::_exit(ok && ::write(pipeEnds[1], made.constData(), size_t(made.size())) > 0 ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(got, 0);
    const QString ofEndedProcess = QFile::decodeName(QByteArray(buffer, int(got))).section('/', -1);

    const QList<QByteArray> owner = ownOwner().split('-');
    ASSERT_EQ(owner.size(), 3);
    const QByteArray laterStart = QByteArray::number(owner[2].toLongLong() + 1);
    struct Case {
        QByteArray name;
        bool stale;
    };
    const Case cases[] = {
        {".brisolt-copy-" + ownOwner() + "-a1B2c3", false}, // this very process
        {".brisolt-copy-" + owner[0] + '-' + owner[1] + '-' + laterStart + "-d4E5f6",
         true},                                               // its number, reused
        {".brisolt-move-0123456789abcdef-1-1-g7H8i9", false}, // another machine
        {".brisolt-copy-j1K2l3", false},                      // no owner in the name
        {".brisolt-copy-" + owner[0] + "-x-1-m4N5o6", false}, // not a process number
        {"scan.pdf", false},
    };
    for (const Case& c : cases)
        build(QFile::decodeName(folder), {{QFile::decodeName(c.name), c.name}});

    EXPECT_TRUE(platform::copyFileReplacing(QFile::decodeName(folder + "/scan.pdf"),
                                            QFile::decodeName(folder + "/copie.pdf")));

    FileTree expectedTrash{{ofEndedProcess + '/', {}}};
    for (const Case& c : cases) {
        const QString name = QFile::decodeName(c.name);
        EXPECT_EQ(QFile::exists(QFile::decodeName(folder) + '/' + name), !c.stale)
            << c.name.toStdString();
        if (c.stale)
            expectedTrash.insert(name, c.name);
    }
    EXPECT_FALSE(QFile::exists(QFile::decodeName(folder) + '/' + ofEndedProcess));
    EXPECT_EQ(trash(), expectedTrash);
}

} // namespace
