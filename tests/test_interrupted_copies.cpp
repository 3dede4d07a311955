#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/FolderMove.h"
#include "platform/shell/StaleItems.h"
#include "support/FileBytes.h"
#include "support/FileTree.h"
#include "support/Interruption.h"
#include "support/PrivateTrash.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = platform::fs;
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
                platform::copyFileTrashingReplaced(path(QStringLiteral("scan.pdf")),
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
            platform::copyFileTrashingReplaced(path(QStringLiteral("scan.pdf")),
                                               path(QStringLiteral("DUPONT Jean/scan.pdf")));
        },
        kNaming, true, why))
        << why.toStdString();
    const QStringList left = hiddenIn(path(QStringLiteral("DUPONT Jean")));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral(".brisolt-copy-"))) << left[0].toStdString();

    EXPECT_TRUE(platform::copyFileTrashingReplaced(path(QStringLiteral("lettre.pdf")),
                                                   path(QStringLiteral("DUPONT Jean/lettre.pdf")))
                    .copied);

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
    const QByteArray name =
        platform::temporaryItemTemplate("/x", platform::TemporaryKind::Copy).mid(3);
    return name.mid(int(qstrlen(".brisolt-copy-"))).chopped(int(qstrlen("-XXXXXX")));
}

// A name the tool gives an item of the given kind, with the owner given.
QByteArray ownName(const char* kind, const QByteArray& owner, const QByteArray& rest)
{
    return ".brisolt-" + QByteArray(kind) + '-' + owner + '-' + rest;
}

QByteArray pathLineOf(const QByteArray& infoFile)
{
    for (const QByteArray& line : storedAt(infoFile).split('\n'))
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    return {};
}

TEST_F(InterruptedCopies, OnlyTheToolsOwnKindsOfAProcessOfThisMachineThatIsGoneAreTrashed)
{
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("DUPONT Jean")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("DUPONT Jean"))));
    // An item made by a real process that has ended since.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        QByteArray made = platform::temporaryItemTemplate(folder, platform::TemporaryKind::Move);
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
    const QByteArray ofEndedProcess = QByteArray(buffer, int(got)).mid(folder.size() + 1);

    const QList<QByteArray> owner = ownOwner().split('-');
    ASSERT_EQ(owner.size(), 3);
    // This machine, a process number given since to a process started later.
    const QByteArray gone =
        owner[0] + '-' + owner[1] + '-' + QByteArray::number(owner[2].toLongLong() + 1);
    using Kind = platform::TemporaryKind;
    struct Case {
        QByteArray name;
        bool stale;
        Kind kind;
        QByteArray originalName; // for an item put aside
    };
    const Case cases[] = {
        {ownName("copy", ownOwner(), "a1B2c3"), false, Kind::Copy, {}}, // this very process
        {ownName("copy", gone, "d4E5f6"), true, Kind::Copy, {}},
        {ownName("save", gone, "d4E5f7"), true, Kind::Save, {}},
        {ownName("aside", gone, "p1Q2r3-scan-du-12\xFF.pdf"), true, Kind::Aside,
         "scan-du-12\xFF.pdf"},
        {ownName("aside", ownOwner(), "p1Q2r4-lettre.pdf"), false, Kind::Aside, {}},
        {ownName("aside", gone, "p1Q2r5"), false, Kind::Aside, {}},        // no name of its own
        {ownName("aside", gone, "p1Q2r6-.."), false, Kind::Aside, {}},     // no name of its own
        {ownName("copy", gone, "p1Q2r7-scan.pdf"), false, Kind::Copy, {}}, // a name, not aside
        {ownName("cache", gone, "s1T2u3"), false, Kind::Copy, {}},         // not a kind of the tool
        {ownName("copy", gone, "s1T2"), false, Kind::Copy, {}},            // not its random part
        {".brisolt-move-0123456789abcdef-1-1-g7H8i9", false, Kind::Move, {}}, // another machine
        {".brisolt-copy-j1K2l3", false, Kind::Copy, {}}, // no owner in the name
        {ownName("copy", owner[0] + "-x-1", "m4N5o6"), false, Kind::Copy, {}}, // no process number
        {"scan.pdf", false, Kind::Copy, {}},
    };
    for (const Case& c : cases)
        storeAt(folder + '/' + c.name, c.name);

    QMap<QByteArray, platform::StaleItem> listed;
    for (const platform::StaleItem& item : platform::staleTemporaryItems(folder))
        listed.insert(item.path, item);
    EXPECT_EQ(listed.size(), 4);
    EXPECT_TRUE(listed.contains(folder + '/' + ofEndedProcess));
    EXPECT_EQ(listed.value(folder + '/' + ofEndedProcess).kind, Kind::Move);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_EQ(listed.contains(folder + '/' + c.name), c.stale);
        if (!c.stale)
            continue;
        const platform::StaleItem item = listed.value(folder + '/' + c.name);
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_EQ(item.originalPath,
                  c.originalName.isEmpty() ? QByteArray() : folder + '/' + c.originalName);
    }

    platform::trashStaleTemporaryItems(folder);

    // Each one in the trash, an item put aside as coming from its own place.
    const QByteArray trash = QFile::encodeName(m_dataHome.filePath(QStringLiteral("Trash")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(fs::entryExists(folder + '/' + c.name), !c.stale);
        if (!c.stale)
            continue;
        const QByteArray trashName = c.originalName.isEmpty() ? c.name : c.originalName;
        EXPECT_EQ(storedAt(trash + "/files/" + trashName), c.name);
        EXPECT_EQ(pathLineOf(trash + "/info/" + trashName + ".trashinfo"),
                  folder + '/' + trashName);
    }
    EXPECT_FALSE(fs::entryExists(folder + '/' + ofEndedProcess));
    EXPECT_TRUE(fs::entryExists(trash + "/files/" + ofEndedProcess));
    EXPECT_TRUE(seam::shown().isEmpty());
}

// The hidden name of an item put aside keeps the whole original name, any
// bytes, within the file system's limit; a name too long keeps as much of
// its start as fits, in whole characters.
TEST_F(InterruptedCopies, AnItemPutAsideKeepsItsNameInItsHiddenName)
{
    const QByteArray folder = QFile::encodeName(m_data.path());
    QByteArray euros; // three bytes each
    for (int i = 0; i < 85; ++i)
        euros += "\xE2\x82\xAC";
    const QByteArray prefix = ".brisolt-aside-" + ownOwner() + '-';
    for (const QByteArray& original :
         {QByteArray("scan.pdf"), QByteArray("DUPONT-Jean \xFF\n.pdf"), euros}) {
        SCOPED_TRACE(original.toStdString());
        const QByteArray aside = platform::asideItemName(folder, original);
        ASSERT_TRUE(aside.startsWith(folder + '/' + prefix));
        const QByteArray name = aside.mid(folder.size() + 1);
        const QByteArray kept = name.mid(prefix.size() + 7);
        EXPECT_EQ(name.mid(prefix.size() + 6, 1), "-");
        if (original == euros) {
            EXPECT_LE(name.size(), NAME_MAX);
            EXPECT_GT(name.size(), NAME_MAX - 3);
            EXPECT_EQ(kept.size() % 3, 0);
            EXPECT_TRUE(original.startsWith(kept));
        } else {
            EXPECT_EQ(kept, original);
        }
        // Two asked for the same original differ.
        EXPECT_NE(platform::asideItemName(folder, original), aside);
    }
}

} // namespace
