#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/FolderMove.h"
#include "platform/shell/StaleItems.h"
#include "support/ChildBoxes.h"
#include "support/FileBytes.h"
#include "support/FileTree.h"
#include "support/Interruption.h"
#include "support/PrivateTrash.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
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
    // An empty data folder and an empty trash, for the next case of a table.
    void startAfresh()
    {
        QDir(m_data.path()).removeRecursively();
        QDir(m_dataHome.path()).removeRecursively();
        QDir().mkpath(m_dataHome.path());
    }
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

// ---- A copy that replaces a file ----

// The contents of the items in the trash recorded as coming from origin. An
// info file whose item never came (a crash inside the trash's own move
// leaves one) names nothing, and trash viewers pass over it.
QList<QByteArray> trashedFrom(const QString& dataHome, const QByteArray& origin)
{
    const QByteArray trash = QFile::encodeName(dataHome) + "/Trash";
    QList<QByteArray> contents;
    bool listed = false;
    for (const QByteArray& info : fs::entriesOf(trash + "/info", listed)) {
        const QByteArray item = trash + "/files/" + info.chopped(int(qstrlen(".trashinfo")));
        if (!fs::entryExists(item))
            continue;
        for (const QByteArray& line : storedAt(trash + "/info/" + info).split('\n'))
            if (line.startsWith("Path=") && QByteArray::fromPercentEncoding(line.mid(5)) == origin)
                contents.append(storedAt(item));
    }
    return contents;
}

// The new file takes the name in one step: a crash at any moment leaves the
// old or the new file under it, never an empty name, and a crash once the
// two have swapped leaves the old one hidden, for the next cleanup to trash
// as coming from that name. The source is never touched.
TEST_F(InterruptedCopies, AReplaceKilledAnywhereLeavesTheNameHoldingTheOldOrTheNewFile)
{
    const std::initializer_list<long> naming = {SYS_linkat, SYS_rename, SYS_renameat,
                                                SYS_renameat2};
    struct Case {
        int occurrence; // of a naming call
        const char* when;
        QByteArray underTheName;
        QList<QByteArray> trashedByTheCleanup;
    };
    const Case cases[] = {
        {1, "as the copy gets its hidden name", "ancien", {}},
        {2, "as it tries the name without replacing", "ancien", {"nouveau"}},
        {3, "as the two swap", "ancien", {"nouveau"}},
        {4, "as the old file goes to the trash", "nouveau", {"ancien"}},
    };
    const QString target = path(QStringLiteral("DUPONT Jean/scan.pdf"));
    const QByteArray targetBytes = QFile::encodeName(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        startAfresh();
        build(m_data.path(), {{QStringLiteral("Bureau/scan.pdf"), "nouveau"},
                              {QStringLiteral("DUPONT Jean/scan.pdf"), "ancien"}});
        QString why;
        ASSERT_TRUE(killDuringCall(
            [&] {
                platform::copyFileTrashingReplaced(path(QStringLiteral("Bureau/scan.pdf")), target);
            },
            naming, false, why, c.occurrence))
            << why.toStdString();
        EXPECT_EQ(storedAt(targetBytes), c.underTheName);
        EXPECT_EQ(storedAt(QFile::encodeName(path(QStringLiteral("Bureau/scan.pdf")))), "nouveau");

        platform::trashStaleTemporaryItems(QFile::encodeName(path(QStringLiteral("DUPONT Jean"))));

        EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))),
                  (FileTree{{QStringLiteral("scan.pdf"), c.underTheName}}));
        EXPECT_EQ(trashedFrom(m_dataHome.path(), targetBytes), c.trashedByTheCleanup);
    }
    EXPECT_TRUE(seam::shown().isEmpty());
}

// Another program (a second window) puts a file under the name, or takes the
// old one away, while the copy is being written: whatever stands there when
// the copy is complete is what it replaces, to the trash; nothing is refused.
TEST_F(InterruptedCopies, WhatCameOrWentUnderTheNameDuringTheCopyIsWhatGetsReplaced)
{
    struct Case {
        const char* what;
        QByteArray before;    // at the target when the copy starts; empty for none
        QByteArray meanwhile; // put there during the copy; empty: the name freed
        QList<QByteArray> trashed;
    };
    const Case cases[] = {
        {"a file came", {}, "de l'autre fenêtre", {"de l'autre fenêtre"}},
        {"a file was replaced", "ancien", "de l'autre fenêtre", {"de l'autre fenêtre"}},
        {"the old file went", "ancien", {}, {}},
    };
    const QString target = path(QStringLiteral("DUPONT Jean/scan.pdf"));
    const QString outcome = path(QStringLiteral("copied"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        build(m_data.path(), {{QStringLiteral("Bureau/scan.pdf"), "déposé"},
                              {QStringLiteral("DUPONT Jean/"), {}}});
        if (!c.before.isEmpty())
            store(target, c.before);
        QString why;
        ASSERT_TRUE(actDuringCall(
            [&] {
                const bool copied = platform::copyFileTrashingReplaced(
                                        path(QStringLiteral("Bureau/scan.pdf")), target)
                                        .copied;
                store(outcome, copied ? "copied" : "refused");
            },
            {SYS_fsync},
            [&] {
                QFile::remove(target);
                if (!c.meanwhile.isEmpty())
                    store(target, c.meanwhile);
            },
            why))
            << why.toStdString();

        EXPECT_EQ(stored(outcome), "copied");
        EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))),
                  (FileTree{{QStringLiteral("scan.pdf"), "déposé"}}));
        EXPECT_EQ(trashedFrom(m_dataHome.path(), QFile::encodeName(target)), c.trashed);
    }
}

// ---- A replace within one file system ----

// "DUPONT Jean" dragged onto "Archives", which holds an older "DUPONT Jean";
// both on one mount, so the move is a rename unless told to copy.
class InterruptedReplace : public InterruptedCopies {
protected:
    void SetUp() override
    {
        InterruptedCopies::SetUp();
        build(source(), patientFolder());
        build(target(), kOld);
        build(path(QStringLiteral("DURAND Paul")), {{QStringLiteral("note.txt"), "note"}});
    }

    QString source() const { return path(QStringLiteral("DUPONT Jean")); }
    QString target() const { return path(QStringLiteral("Archives/DUPONT Jean")); }
    QString archives() const { return path(QStringLiteral("Archives")); }
    // What is at a path now, or nothing.
    static std::optional<FileTree> at(const QString& path)
    {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return std::nullopt;
        return snapshot(path);
    }
    // The items in the trash by name; an info file that a kill left without
    // its item is no item.
    QStringList trashedNames() const
    {
        return QDir(m_dataHome.filePath(QStringLiteral("Trash/files")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QByteArray trashInfo(const QString& name) const
    {
        QFile info(m_dataHome.filePath(QStringLiteral("Trash/info/%1.trashinfo").arg(name)));
        info.open(QIODevice::ReadOnly);
        return info.readAll();
    }
    QByteArray pathLine(const QString& path) const
    {
        return "\nPath=" + QFile::encodeName(path).toPercentEncoding("/") + '\n';
    }

    // Runs the move in a child held at the n-th rename while another
    // folder takes `taken`; the boxes it showed.
    QStringList moveWhileTaken(const std::function<bool()>& move, int renaming,
                               const QString& taken)
    {
        const QString boxes = path(QStringLiteral("boxes"));
        seam::pressNext(platform::DialogButton::Yes);
        QString why;
        EXPECT_TRUE(actDuringCall(
            [&] {
                move();
                recordBoxes(boxes);
            },
            {SYS_renameat2},
            [&] {
                build(taken, {{QStringLiteral("autre.txt"), "autre"}});
            },
            why, renaming))
            << why.toStdString();
        return recordedBoxes(boxes);
    }

    // The places a box names for the moved item and the one it was to
    // replace, once an undo failed; empty when it names none.
    static QStringList placesIn(const QString& box)
    {
        const QRegularExpression where(
            QStringLiteral("%1 : « (.*) »\\r\\n%2 : « (.*) »$")
                .arg(QStringLiteral("l'élément déplacé"),
                     QStringLiteral("l'élément qui devait être remplacé")));
        const QRegularExpressionMatch match = where.match(box);
        return match.hasMatch() ? QStringList{match.captured(1), match.captured(2)} : QStringList();
    }

    const FileTree kOld{{QStringLiteral("ancien.txt"), "ancien"}};
};

// Killed at each step of the replace: every name holds its own item or
// nothing, never the other's; an old item hidden by the kill goes to the
// trash, as coming from its place, with the next move into that folder.
TEST_F(InterruptedReplace, KilledAtAnyStepNoNameHoldsTheOthersItem)
{
    struct Case {
        int renaming; // killed on entering the n-th rename of the move
        bool sourceMoved;
        bool oldHidden;
    };
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renaming);
        QDir(path({})).removeRecursively();
        QDir(m_dataHome.path()).removeRecursively();
        QDir().mkpath(m_dataHome.path());
        SetUp();
        seam::pressNext(platform::DialogButton::Yes);
        QString why;
        ASSERT_TRUE(killDuringCall([&] { platform::moveInto(source(), archives()); },
                                   {SYS_renameat2}, false, why, c.renaming))
            << why.toStdString();

        EXPECT_EQ(at(source()), c.sourceMoved ? std::nullopt : std::optional(patientFolder()));
        const std::optional<FileTree> atTarget = c.sourceMoved ? std::optional(patientFolder())
                                                 : c.oldHidden ? std::nullopt
                                                               : std::optional(kOld);
        EXPECT_EQ(at(target()), atTarget);
        const QStringList hidden = hiddenIn(archives());
        ASSERT_EQ(hidden.size(), c.oldHidden ? 1 : 0);
        if (c.oldHidden) {
            EXPECT_EQ(snapshot(archives() + '/' + hidden[0]), kOld);
        }

        seam::clear();
        EXPECT_TRUE(platform::moveInto(path(QStringLiteral("DURAND Paul")), archives()));

        EXPECT_EQ(hiddenIn(archives()), QStringList());
        EXPECT_EQ(at(target()), atTarget);
        const QStringList trashed = trashedNames();
        ASSERT_EQ(trashed.size(), c.oldHidden ? 1 : 0);
        if (c.oldHidden) {
            EXPECT_EQ(snapshot(m_dataHome.filePath(QStringLiteral("Trash/files/") + trashed[0])),
                      kOld);
            EXPECT_TRUE(trashInfo(trashed[0]).contains(pathLine(target())))
                << trashInfo(trashed[0]).toStdString();
        }
    }
}

// The trash refuses the old item: the source goes back and the old item
// takes its name again before the box says why, so while the box is open
// each name holds its own item.
TEST_F(InterruptedReplace, ATrashThatRefusesIsUndoneBeforeItsBoxShows)
{
    QDir(m_dataHome.path()).removeRecursively();
    build(m_dataHome.path(), {{QStringLiteral("Trash"), "pas un dossier"}});
    std::optional<FileTree> sourceAtBox, targetAtBox;
    seam::pressNext(platform::DialogButton::Yes);
    seam::watch([&](const platform::MessageRequest& box) {
        if (box.type == platform::DialogType::Error) {
            sourceAtBox = at(source());
            targetAtBox = at(target());
        }
    });

    EXPECT_FALSE(platform::moveInto(source(), archives()));

    EXPECT_EQ(sourceAtBox, patientFolder());
    EXPECT_EQ(targetAtBox, kOld);
    EXPECT_EQ(at(source()), patientFolder());
    EXPECT_EQ(at(target()), kOld);
    EXPECT_EQ(hiddenIn(archives()), QStringList());
    ASSERT_EQ(seam::shown().size(), 2);
    EXPECT_TRUE(seam::shown().at(1).text.startsWith(
        QStringLiteral("Impossible de placer « %1 » dans la corbeille : ").arg(target())));
}

// The trash refuses, and by the time the source would go back another
// folder has taken its name: the undo cannot finish, and the box says where
// each item now is, by paths that hold them.
TEST_F(InterruptedReplace, AnUndoThatFailsSaysWhereEachItemNowIs)
{
    QDir(m_dataHome.path()).removeRecursively();
    build(m_dataHome.path(), {{QStringLiteral("Trash"), "pas un dossier"}});

    const QStringList shown =
        moveWhileTaken([&] { return platform::moveInto(source(), archives()); }, 3, source());

    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[1].contains(
        QStringLiteral("Impossible de placer « %1 » dans la corbeille").arg(target())));
    EXPECT_TRUE(shown[2].startsWith(QString::number(int(platform::DialogType::Error)) + ' ' +
                                    QStringLiteral("Le remplacement de « %1 » a échoué et n'a "
                                                   "pas pu être annulé (")
                                        .arg(target())))
        << shown[2].toStdString();
    const QStringList places = placesIn(shown[2]);
    ASSERT_EQ(places.size(), 2) << shown[2].toStdString();
    EXPECT_EQ(at(places[0]), patientFolder());
    EXPECT_EQ(at(places[1]), kOld);
    EXPECT_EQ(at(source()), (FileTree{{QStringLiteral("autre.txt"), "autre"}}));
}

// A move by copying whose finished copy cannot take the name, the old item
// being already out of it: another folder took the name meanwhile. The box
// says where each item now is; it never says that nothing was moved while
// the old item is somewhere else.
TEST_F(InterruptedReplace, ACopyThatCannotTakeTheNameSaysWhereEachItemNowIs)
{
    const QStringList shown =
        moveWhileTaken([&] { return platform::moveIntoByCopy(source(), archives()); }, 2, target());

    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown[1].contains(QStringLiteral("Rien n'a été déplacé")))
        << shown[1].toStdString();
    const QStringList places = placesIn(shown[1]);
    ASSERT_EQ(places.size(), 2) << shown[1].toStdString();
    EXPECT_EQ(places[0], source());
    EXPECT_EQ(at(source()), patientFolder());
    EXPECT_EQ(at(places[1]), kOld);
    EXPECT_EQ(at(target()), (FileTree{{QStringLiteral("autre.txt"), "autre"}}));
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
