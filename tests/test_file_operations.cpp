#include "platform/runtime/MessageBox.h"
#include "platform/shell/FolderMove.h"
#include "support/ChildBoxes.h"
#include "support/FileTree.h"
#include "support/Interruption.h"
#include "support/PrivateTrash.h"
#include "support/QtPrinting.h"
#include "support/TestMount.h"
#include "support/WatchedPipe.h"
#include "utils/tovu_FILE.h"

#include <QApplication>
#include <QChildEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

using platform::DialogButton;
namespace seam = platform::messageSeam;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class FileOperations : public ::testing::Test {
protected:
    void SetUp() override { seam::clear(); }
    void TearDown() override { seam::clear(); }

    QString path(const QString& relative) const { return m_data.filePath(relative); }

    QTemporaryDir m_data;
    PrivateTrash m_dataHome;
};

// ---- Moving a folder into another ----

// Every move is checked both as it goes within one file system (a rename) and
// as it goes between two (a copy, then the source removed).
struct MoveRoute {
    const char* name;
    bool (*move)(const QString& source, const QString& dest);
};

void PrintTo(const MoveRoute& route, std::ostream* out)
{
    *out << route.name;
}

class FolderMove : public FileOperations, public ::testing::WithParamInterface<MoveRoute> {
protected:
    bool move(const QString& source, const QString& dest) { return GetParam().move(source, dest); }
};

TEST_P(FolderMove, FolderLandsWholeInsideTheDestinationUnderItsName)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    QDir().mkpath(path(QStringLiteral("DUPONT Famille")));

    EXPECT_TRUE(move(path(QStringLiteral("DUPONT Jean")), path(QStringLiteral("DUPONT Famille"))));

    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DUPONT Jean"))));
    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Famille/DUPONT Jean"))), patientFolder());
    EXPECT_EQ(entriesOf(path(QStringLiteral("DUPONT Famille"))),
              QStringList{QStringLiteral("DUPONT Jean")});
    EXPECT_TRUE(seam::shown().isEmpty());
}

TEST_P(FolderMove, SameNameInTheDestinationAnsweredNoChangesNothing)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    build(path(QStringLiteral("Archives/DUPONT Jean")), {{QStringLiteral("ancien.txt"), "ancien"}});
    const FileTree before = snapshot(m_data.path());
    seam::pressNext(DialogButton::No);

    EXPECT_FALSE(move(path(QStringLiteral("DUPONT Jean")), path(QStringLiteral("Archives"))));

    EXPECT_EQ(snapshot(m_data.path()), before);
    ASSERT_EQ(seam::shown().size(), 1);
    const platform::MessageRequest& question = seam::shown().first();
    EXPECT_EQ(question.type, platform::DialogType::Confirmation);
    EXPECT_EQ(question.buttons, (QList<DialogButton>{DialogButton::Yes, DialogButton::No}));
    EXPECT_EQ(question.defaultButton, DialogButton::No);
    EXPECT_TRUE(question.text.contains(QStringLiteral("DUPONT Jean")));
}

TEST_P(FolderMove, SameNameAnsweredYesReplacesAndKeepsTheOldOneInTheTrash)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    build(path(QStringLiteral("Archives/DUPONT Jean")), {{QStringLiteral("ancien.txt"), "ancien"}});
    seam::pressNext(DialogButton::Yes);

    EXPECT_TRUE(move(path(QStringLiteral("DUPONT Jean")), path(QStringLiteral("Archives"))));

    EXPECT_EQ(snapshot(path(QStringLiteral("Archives/DUPONT Jean"))), patientFolder());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DUPONT Jean"))));
    EXPECT_EQ(readFile(m_dataHome.filePath(QStringLiteral("Trash/files/DUPONT Jean/ancien.txt"))),
              "ancien");
}

// Escape on the question counts as "no".
TEST_P(FolderMove, SameNameQuestionEscapedChangesNothing)
{
    build(path(QStringLiteral("a/NOM")), {{QStringLiteral("x"), "nouveau"}});
    build(path(QStringLiteral("b/NOM")), {{QStringLiteral("x"), "ancien"}});
    const FileTree before = snapshot(m_data.path());
    seam::escapeNext();

    EXPECT_FALSE(move(path(QStringLiteral("a/NOM")), path(QStringLiteral("b"))));
    EXPECT_EQ(snapshot(m_data.path()), before);
}

// A move that cannot make sense is refused, as the shell refuses it, with a
// box saying why; nothing changes.
TEST_P(FolderMove, ImpossibleMovesAreRefusedWithAReasonWithoutTouchingAnything)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("DUPONT Jean")), path(QStringLiteral("Lien"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("DUPONT Jean/imagerie")),
                            path(QStringLiteral("Lien imagerie"))));
    struct Case {
        const char* source;
        const char* destination;
        const char* reason;
    };
    const Case cases[] = {
        {"DUPONT Jean", "DUPONT Jean", "la destination est l'élément déplacé lui-même"},
        {"DUPONT Jean", "Lien", "la destination est l'élément déplacé lui-même"},
        {"DUPONT Jean", "DUPONT Jean/imagerie",
         "la destination se trouve à l'intérieur de l'élément déplacé"},
        {"DUPONT Jean", "DUPONT Jean/./imagerie/2024/..",
         "la destination se trouve à l'intérieur de l'élément déplacé"},
        {"DUPONT Jean", "Lien imagerie",
         "la destination se trouve à l'intérieur de l'élément déplacé"},
        {"DUPONT Jean/imagerie", "DUPONT Jean", "l'élément se trouve déjà dans ce dossier"},
        {"ABSENT", "DUPONT Jean", "l'élément à déplacer est introuvable"},
        {"ABSENT/DUPONT Jean", "DUPONT Jean", "l'élément à déplacer est introuvable"},
        {"DUPONT Jean", "ABSENT", "la destination est introuvable"},
        {"DUPONT Jean", "DUPONT Jean/compte rendu.txt", "la destination n'est pas un dossier"},
    };
    const FileTree before = snapshot(m_data.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
        seam::clear();
        EXPECT_FALSE(move(path(QLatin1String(c.source)), path(QLatin1String(c.destination))));
        EXPECT_EQ(snapshot(m_data.path()), before);
        ASSERT_EQ(seam::shown().size(), 1);
        EXPECT_EQ(seam::shown().first().type, platform::DialogType::Error);
        EXPECT_EQ(seam::shown().first().text,
                  QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3. Rien n'a été "
                                 "déplacé.")
                      .arg(path(QLatin1String(c.source)),
                           QDir::cleanPath(path(QLatin1String(c.destination))),
                           QString::fromUtf8(c.reason)));
    }
}

// The old item goes to the trash only once the new one can take its place:
// when the trash refuses it, the user reads why and both sides stay as they were.
TEST_P(FolderMove, SameNameAnsweredYesButRefusedByTheTrashChangesNothing)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    build(path(QStringLiteral("Archives/DUPONT Jean")), {{QStringLiteral("ancien.txt"), "ancien"}});
    writeFile(m_dataHome.filePath(QStringLiteral("Trash")), "not a folder");
    const FileTree before = snapshot(m_data.path());
    seam::pressNext(DialogButton::Yes);

    EXPECT_FALSE(move(path(QStringLiteral("DUPONT Jean")), path(QStringLiteral("Archives"))));

    EXPECT_EQ(snapshot(m_data.path()), before);
    ASSERT_EQ(seam::shown().size(), 2);
    EXPECT_EQ(seam::shown().at(1).type, platform::DialogType::Error);
    EXPECT_TRUE(seam::shown().at(1).text.startsWith(
        QStringLiteral("Impossible de placer « %1 » dans la corbeille : ")
            .arg(path(QStringLiteral("Archives/DUPONT Jean")))))
        << seam::shown().at(1).text.toStdString();
}

TEST_P(FolderMove, PlainFileMovesToo)
{
    writeFile(path(QStringLiteral("lettre.txt")), "Cher confrère");
    QDir().mkpath(path(QStringLiteral("DUPONT Jean")));

    EXPECT_TRUE(move(path(QStringLiteral("lettre.txt")), path(QStringLiteral("DUPONT Jean"))));

    EXPECT_EQ(readFile(path(QStringLiteral("DUPONT Jean/lettre.txt"))), "Cher confrère");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("lettre.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Routes, FolderMove,
                         ::testing::Values(MoveRoute{"Rename", &MoveFolderInto},
                                           MoveRoute{"Copy", &platform::moveIntoByCopy}),
                         [](const auto& route) { return std::string(route.param.name); });

// ---- The copy that carries a move across file systems ----

TEST_F(FileOperations, CopyingMoveKeepsTimesPermissionsAndLinks)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    QFile::link(QStringLiteral("compte rendu.txt"), path(QStringLiteral("DUPONT Jean/dernier")));
    const QString document = path(QStringLiteral("DUPONT Jean/compte rendu.txt"));
    const QDateTime written = QDateTime(QDate(2019, 3, 4), QTime(10, 20, 30));
    {
        QFile file(document);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(written, QFileDevice::FileModificationTime);
        file.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    }
    QDir().mkpath(path(QStringLiteral("Archives")));
    const FileTree before = snapshot(path(QStringLiteral("DUPONT Jean")));

    ASSERT_TRUE(platform::moveIntoByCopy(path(QStringLiteral("DUPONT Jean")),
                                         path(QStringLiteral("Archives"))));

    const QString moved = path(QStringLiteral("Archives/DUPONT Jean"));
    EXPECT_EQ(snapshot(moved), before);
    const QFileInfo copy(moved + QStringLiteral("/compte rendu.txt"));
    EXPECT_EQ(copy.lastModified(), written);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(copy.filePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0440u);
    EXPECT_TRUE(QFileInfo(moved + QStringLiteral("/dernier")).isSymLink());
    EXPECT_EQ(entriesOf(path(QStringLiteral("Archives"))),
              QStringList{QStringLiteral("DUPONT Jean")});
}

// A pipe cannot be carried over: the copy stops part way, and the source must
// still be whole while the destination shows neither the item nor any remains.
TEST_F(FileOperations, CopyFailingPartWayLeavesTheSourceWholeAndNoRemains)
{
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("DUPONT Jean/vide/tube"))).constData(),
                       0600),
              0);
    QDir().mkpath(path(QStringLiteral("Archives")));
    const FileTree before = snapshot(path(QStringLiteral("DUPONT Jean")));

    EXPECT_FALSE(platform::moveIntoByCopy(path(QStringLiteral("DUPONT Jean")),
                                          path(QStringLiteral("Archives"))));

    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))), before);
    EXPECT_EQ(entriesOf(path(QStringLiteral("Archives"))), QStringList());
}

TEST_F(FileOperations, MoveAcrossTwoFileSystems)
{
    const QString shm = QStringLiteral("/dev/shm");
    if (!QFileInfo(shm).isWritable() ||
        QStorageInfo(shm).device() == QStorageInfo(m_data.path()).device())
        GTEST_SKIP() << "no second file system to write to";
    QTemporaryDir other(shm + QStringLiteral("/brisolt-XXXXXX"));
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());

    EXPECT_TRUE(MoveFolderInto(path(QStringLiteral("DUPONT Jean")), other.path()));

    EXPECT_EQ(snapshot(other.filePath(QStringLiteral("DUPONT Jean"))), patientFolder());
    EXPECT_EQ(entriesOf(other.path()), QStringList{QStringLiteral("DUPONT Jean")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DUPONT Jean"))));
}

// ---- A move whose source cannot be removed afterwards ----

// A move onto another file system (a tmpfs mounted for the test), from a
// source whose removal would fail: the mounts stand in for what even the
// superuser cannot change.
class MoveFromUnremovableSource : public FileOperations {
protected:
    void SetUp() override
    {
        FileOperations::SetUp();
        build(source(), patientFolder());
        keep(TestMount::tmpfs(m_other.path()));
    }
    void TearDown() override
    {
        while (!m_mounts.empty()) // the inner mounts first
            m_mounts.pop_back();
        FileOperations::TearDown();
    }

    QString source() const { return path(QStringLiteral("DUPONT Jean")); }
    void keep(TestMount mount)
    {
        if (!mount.mounted() && m_skipBecause.isEmpty())
            m_skipBecause = mount.failure();
        m_mounts.push_back(std::move(mount));
    }

    QTemporaryDir m_other;
    QTemporaryDir m_scratch;
    std::deque<TestMount> m_mounts;
    QString m_skipBecause;
};

// A destination that cannot take the copy: the user reads why, and the
// source stays whole.
TEST_F(MoveFromUnremovableSource, ADestinationThatCannotBeWrittenSaysWhyAndMovesNothing)
{
    keep(TestMount::readOnlyView(m_other.path()));
    if (!m_skipBecause.isEmpty())
        GTEST_SKIP() << m_skipBecause.toStdString();
    const FileTree sourceBefore = snapshot(source());

    EXPECT_FALSE(MoveFolderInto(source(), m_other.path()));

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown().first().type, platform::DialogType::Error);
    EXPECT_EQ(seam::shown().first().text,
              QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : système de fichiers en "
                             "lecture seule. Rien n'a été déplacé.")
                  .arg(source(), m_other.path()));
    EXPECT_EQ(snapshot(source()), sourceBefore);
    EXPECT_TRUE(entriesOf(m_other.path()).isEmpty());
}

// How an item of the source is made unremovable.
enum class Fault {
    ReadOnlyView, // a read-only view of the folder mounted over it
    FileSystem,   // a file system of its own mounted there
    Immutable,    // the immutable attribute (chattr +i)
    AppendOnly,   // the append-only attribute (chattr +a)
};

struct RemovalFault {
    const char* name;
    const char* item; // under the data folder, made unremovable
    Fault fault;
    const char* reasonFormat; // %1: the item's full path
};

void PrintTo(const RemovalFault& fault, std::ostream* out)
{
    *out << fault.name;
}

// Sets or clears an attribute flag (as chattr does) on the item at path;
// why it could not, or empty.
std::string setAttributeFlag(const QString& path, int flag, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    const bool done =
        fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags = on ? flags | flag : flags & ~flag, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    const std::string why = done ? std::string() : std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    return why;
}

class UnremovableSource : public MoveFromUnremovableSource,
                          public ::testing::WithParamInterface<RemovalFault> {
protected:
    void TearDown() override
    {
        if (m_flag)
            setAttributeFlag(item(), m_flag, false);
        MoveFromUnremovableSource::TearDown();
    }

    QString item() const { return path(QLatin1String(GetParam().item)); }
    void makeUnremovable()
    {
        switch (GetParam().fault) {
        case Fault::ReadOnlyView:
            return keep(TestMount::readOnlyView(item()));
        case Fault::FileSystem:
            return keep(TestMount::tmpfs(item()));
        case Fault::Immutable:
        case Fault::AppendOnly:
            const int flag = GetParam().fault == Fault::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
            const std::string why = setAttributeFlag(item(), flag, true);
            if (why.empty())
                m_flag = flag;
            else if (m_skipBecause.isEmpty())
                m_skipBecause =
                    QStringLiteral("cannot set the attribute: %1").arg(QString::fromStdString(why));
        }
    }

    int m_flag = 0;
};

// Nothing is copied and nothing asked: the user reads why, and both sides,
// an item of the same name at the destination included, stay as they were.
TEST_P(UnremovableSource, MovesNothingAndSaysWhy)
{
    const QString folder = item();
    makeUnremovable();
    if (!m_skipBecause.isEmpty())
        GTEST_SKIP() << m_skipBecause.toStdString();
    build(m_other.filePath(QStringLiteral("DUPONT Jean")),
          {{QStringLiteral("ancien.txt"), "ancien"}});
    const FileTree sourceBefore = snapshot(source());
    const FileTree destinationBefore = snapshot(m_other.path());

    EXPECT_FALSE(MoveFolderInto(source(), m_other.path()));

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown().first().type, platform::DialogType::Error);
    EXPECT_EQ(
        seam::shown().first().text,
        QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3, l'original ne "
                       "pourrait donc pas être retiré après la copie. Rien n'a été déplacé.")
            .arg(source(), m_other.path(), QString::fromUtf8(GetParam().reasonFormat).arg(folder)));
    EXPECT_EQ(snapshot(source()), sourceBefore);
    EXPECT_EQ(snapshot(m_other.path()), destinationBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnremovableSource,
    ::testing::Values(
        RemovalFault{"ReadOnlySubFolder", "DUPONT Jean/imagerie", Fault::ReadOnlyView,
                     "le dossier « %1 » ne peut pas être modifié (système de fichiers en lecture "
                     "seule)"},
        RemovalFault{"ReadOnlyHolder", "", Fault::ReadOnlyView,
                     "le dossier « %1 » ne peut pas être modifié (système de fichiers en lecture "
                     "seule)"},
        RemovalFault{"OtherFileSystemInside", "DUPONT Jean/vide", Fault::FileSystem,
                     "« %1 » est le point de montage d'un autre système de fichiers"},
        RemovalFault{"SourceIsAMountPoint", "DUPONT Jean", Fault::FileSystem,
                     "« %1 » est le point de montage d'un autre système de fichiers"},
        RemovalFault{"ImmutableFile", "DUPONT Jean/compte rendu.txt", Fault::Immutable,
                     "« %1 » est protégé contre la suppression (attribut immuable ou ajout "
                     "seul)"},
        RemovalFault{"AppendOnlySubFolder", "DUPONT Jean/imagerie", Fault::AppendOnly,
                     "« %1 » est protégé contre la suppression (attribut immuable ou ajout "
                     "seul)"},
        RemovalFault{"ImmutableSource", "DUPONT Jean", Fault::Immutable,
                     "« %1 » est protégé contre la suppression (attribut immuable ou ajout "
                     "seul)"}),
    ::testing::PrintToStringParamName());

// Another patient's folder shown inside the dragged one through a second
// mount of the same file system: its entries are not the tree's to take, so
// nothing is copied, and the other folder keeps every document.
// Another patient's folder, or one of their files, shown inside the dragged
// folder through a second view of the same file system.
TEST_F(MoveFromUnremovableSource, AViewOfThisFileSystemInsideIsRefusedBeforeAnyCopy)
{
    struct Case {
        const char* shown;    // inside the dragged folder
        const char* viewed;   // the other patient's item shown there
        const char* itemKind; // as the box names it
    };
    const Case cases[] = {
        {"DUPONT Jean/vide", "DURAND Paul", "dossier"},
        {"DUPONT Jean/compte rendu.txt", "DURAND Paul/compte rendu.txt", "fichier"},
    };
    if (!m_skipBecause.isEmpty())
        GTEST_SKIP() << m_skipBecause.toStdString();
    const QString other = m_scratch.filePath(QStringLiteral("DURAND Paul"));
    build(other, patientFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        seam::clear();
        const QString mountPoint = path(QString::fromUtf8(c.shown));
        TestMount view =
            TestMount::view(m_scratch.filePath(QString::fromUtf8(c.viewed)), mountPoint);
        if (!view.mounted())
            GTEST_SKIP() << view.failure().toStdString();
        const FileTree sourceBefore = snapshot(source());

        EXPECT_FALSE(MoveFolderInto(source(), m_other.path()));

        ASSERT_EQ(seam::shown().size(), 1);
        EXPECT_EQ(seam::shown().first().type, platform::DialogType::Error);
        EXPECT_EQ(seam::shown().first().text,
                  QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : « %3 » est le "
                                 "point de montage d'un autre %4 de ce système de fichiers, "
                                 "l'original ne pourrait donc pas être retiré après la copie. "
                                 "Rien n'a été déplacé.")
                      .arg(source(), m_other.path(), mountPoint, QString::fromUtf8(c.itemKind)));
        EXPECT_EQ(snapshot(source()), sourceBefore);
        EXPECT_TRUE(entriesOf(m_other.path()).isEmpty());
        EXPECT_EQ(snapshot(other), patientFolder());
    }
}

// ---- What changes at the source while a move copies it ----

// A move across file systems run in a child process, held at a call (by
// default the moment it gives the finished copy its name) while another
// program acts on the source; the boxes the move showed come back, in order.
class SourceChangedDuringTheMove : public FileOperations {
protected:
    void SetUp() override
    {
        FileOperations::SetUp();
        build(source(), patientFolder());
        QDir().mkpath(path(QStringLiteral("Archives")));
    }
    void TearDown() override
    {
        while (!m_mounts.empty())
            m_mounts.pop_back();
        FileOperations::TearDown();
    }

    QString source() const { return path(QStringLiteral("DUPONT Jean")); }
    QString moved() const { return path(QStringLiteral("Archives/DUPONT Jean")); }

    QStringList moveWhile(const std::function<void()>& meanwhile,
                          std::initializer_list<long> heldAt = {SYS_renameat2})
    {
        const QString boxes = m_scratch.filePath(QStringLiteral("boxes"));
        QString why;
        const bool done = actDuringCall(
            [&] {
                platform::moveIntoByCopy(source(), path(QStringLiteral("Archives")));
                recordBoxes(boxes);
            },
            heldAt, meanwhile, why);
        EXPECT_TRUE(done) << why.toStdString();
        return recordedBoxes(boxes);
    }

    QTemporaryDir m_scratch;
    std::deque<TestMount> m_mounts;
};

// The lines of a box's list, in any order, between two headings.
QStringList listedBetween(const QString& text, const QString& after, const QString& before)
{
    const int from = text.indexOf(after);
    if (from < 0)
        return {QStringLiteral("<no list after: %1>").arg(after)};
    QString list = text.mid(from + after.size());
    if (!before.isEmpty())
        list.truncate(list.indexOf(before));
    QStringList lines = list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

const QString kUnmovedHeading =
    QStringLiteral("Ces éléments sont apparus ou ont changé pendant le déplacement : ils n'ont pas "
                   "été déplacés et sont restés à l'ancien emplacement :");

// A scan written into the dragged folder, a document rewritten and one
// replaced while the copy ran: each stays at the old place as it is now, the
// copy holds what was read, everything else leaves, and the box says which
// items appeared or changed, not that they are remains to delete.
TEST_F(SourceChangedDuringTheMove, WhatAppearedOrChangedStaysAndTheBoxSaysSo)
{
    const QStringList boxes = moveWhile([&] {
        writeFile(path(QStringLiteral("DUPONT Jean/nouveau_scan.pdf")), "scan arrivé");
        writeFile(path(QStringLiteral("DUPONT Jean/imagerie/2024/nouvelle écho.pdf")), "écho");
        // Same size, new bytes.
        writeFile(path(QStringLiteral("DUPONT Jean/compte rendu.txt")),
                  "Consultation du 14/12/2024\n");
        QFile::remove(path(QStringLiteral("DUPONT Jean/imagerie/radio thorax.jpg")));
        writeFile(path(QStringLiteral("DUPONT Jean/imagerie/radio thorax.jpg")), "autre radio");
    });

    EXPECT_EQ(snapshot(moved()), patientFolder());
    EXPECT_EQ(snapshot(source()),
              (FileTree{{QStringLiteral("nouveau_scan.pdf"), "scan arrivé"},
                        {QStringLiteral("compte rendu.txt"), "Consultation du 14/12/2024\n"},
                        {QStringLiteral("imagerie/"), {}},
                        {QStringLiteral("imagerie/radio thorax.jpg"), "autre radio"},
                        {QStringLiteral("imagerie/2024/"), {}},
                        {QStringLiteral("imagerie/2024/nouvelle écho.pdf"), "écho"}}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QString::number(int(platform::DialogType::Warning)) + ' ' +
                                    QStringLiteral("« %1 » a été déplacé dans « %2 ».\r\n\r\n")
                                        .arg(source(), path(QStringLiteral("Archives")))))
        << boxes[0].toStdString();
    EXPECT_EQ(listedBetween(boxes[0], kUnmovedHeading, {}),
              (QStringList{QStringLiteral("DUPONT Jean/compte rendu.txt"),
                           QStringLiteral("DUPONT Jean/imagerie/2024/nouvelle écho.pdf"),
                           QStringLiteral("DUPONT Jean/imagerie/radio thorax.jpg"),
                           QStringLiteral("DUPONT Jean/nouveau_scan.pdf")}));
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("restes"))) << boxes[0].toStdString();
}

// Mounts made inside the dragged folder after the checks passed: the removal
// never goes through them. Another patient's folder shown at an emptied
// sub-folder keeps every document; a sub-folder shown again at its own place
// keeps what it holds, copied or not, and is named as a remain beside the
// file that appeared meanwhile.
TEST_F(SourceChangedDuringTheMove, TheRemovalNeverReachesIntoAMountMadeMeanwhile)
{
    const QString other = m_scratch.filePath(QStringLiteral("DURAND Paul"));
    build(other, patientFolder());
    const FileTree imagerie = snapshot(path(QStringLiteral("DUPONT Jean/imagerie")));
    const QStringList boxes = moveWhile([&] {
        m_mounts.push_back(TestMount::view(other, path(QStringLiteral("DUPONT Jean/vide"))));
        m_mounts.push_back(TestMount::view(path(QStringLiteral("DUPONT Jean/imagerie")),
                                           path(QStringLiteral("DUPONT Jean/imagerie"))));
        writeFile(path(QStringLiteral("DUPONT Jean/nouveau_scan.pdf")), "scan arrivé");
    });
    for (const TestMount& mount : m_mounts)
        if (!mount.mounted())
            GTEST_SKIP() << mount.failure().toStdString();

    EXPECT_EQ(snapshot(other), patientFolder());
    EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean/imagerie"))), imagerie);
    EXPECT_EQ(snapshot(moved()), patientFolder());
    ASSERT_EQ(boxes.size(), 1);
    const QString remainsHeading = QStringLiteral(
        "Ces éléments ont été copiés, mais n'ont pas pu être retirés de l'ancien emplacement :");
    EXPECT_TRUE(boxes[0].startsWith(
        QString::number(int(platform::DialogType::Error)) + ' ' +
        QStringLiteral("« %1 » a été copié en entier dans « %2 », mais l'original n'a pas pu être "
                       "entièrement retiré.\r\n\r\n")
            .arg(source(), path(QStringLiteral("Archives")))))
        << boxes[0].toStdString();
    EXPECT_EQ(listedBetween(boxes[0], kUnmovedHeading, remainsHeading),
              (QStringList{QStringLiteral("DUPONT Jean/nouveau_scan.pdf"),
                           QStringLiteral("DUPONT Jean/vide")}));
    EXPECT_EQ(listedBetween(boxes[0], remainsHeading, QStringLiteral("La copie est complète")),
              QStringList{QStringLiteral("DUPONT Jean/imagerie")});
    EXPECT_TRUE(boxes[0].endsWith(
        QStringLiteral("La copie est complète : ces restes peuvent être supprimés.")));
}

// Another patient's folder mounted inside the dragged one after the checks,
// before the copy reaches it (held as the staging folder is made): the copy
// never carries another mount's documents, so nothing moves, the box says
// why, and no box calls the other patient's folder a remain to delete.
// Another patient's folder, or one of their files, mounted inside the
// dragged folder once the checks have passed, before the copy reaches it.
TEST_F(SourceChangedDuringTheMove, AMountMadeBeforeTheCopyReachesItStopsTheMove)
{
    struct Case {
        const char* shown;    // inside the dragged folder
        const char* viewed;   // the other patient's item shown there
        const char* itemKind; // as the box names it
    };
    const Case cases[] = {
        {"vide", "", "dossier"},
        {"compte rendu.txt", "compte rendu.txt", "fichier"},
    };
    const QString other = m_scratch.filePath(QStringLiteral("DURAND Paul"));
    build(other, {{QStringLiteral("compte rendu.txt"), "Paul, pas Jean\n"},
                  {QStringLiteral("radio.jpg"), "radio de Paul"}});
    const FileTree othersBefore = snapshot(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const QString mountPoint =
            path(QStringLiteral("DUPONT Jean/") + QString::fromUtf8(c.shown));
        const QString viewed =
            *c.viewed ? QDir(other).filePath(QString::fromUtf8(c.viewed)) : other;
        const QStringList boxes =
            moveWhile([&] { m_mounts.push_back(TestMount::view(viewed, mountPoint)); },
                      {SYS_mkdir, SYS_mkdirat});
        for (const TestMount& mount : m_mounts)
            if (!mount.mounted())
                GTEST_SKIP() << mount.failure().toStdString();

        EXPECT_EQ(snapshot(other), othersBefore);
        EXPECT_TRUE(entriesOf(path(QStringLiteral("Archives"))).isEmpty());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  QString::number(int(platform::DialogType::Error)) + ' ' +
                      QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : « %3 » est le "
                                     "point de montage d'un autre %4 de ce système de fichiers, "
                                     "l'original ne pourrait donc pas être retiré après la copie. "
                                     "Rien n'a été déplacé.")
                          .arg(source(), path(QStringLiteral("Archives")), mountPoint,
                               QString::fromUtf8(c.itemKind)));
        m_mounts.clear();
        EXPECT_EQ(snapshot(source()), patientFolder());
    }
}

// ---- Copying one file ----

TEST_F(FileOperations, CopyReplacesAnExistingFileAndKeepsTheSourceDate)
{
    writeFile(path(QStringLiteral("nouveau.pdf")), "nouvelle version");
    writeFile(path(QStringLiteral("DUPONT Jean/compte rendu.pdf")),
              "ancienne version, plus longue");
    const QDateTime written = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile file(path(QStringLiteral("nouveau.pdf")));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(written, QFileDevice::FileModificationTime);
    }

    EXPECT_TRUE(CopyFileTo(path(QStringLiteral("nouveau.pdf")),
                           path(QStringLiteral("DUPONT Jean/compte rendu.pdf"))));

    EXPECT_EQ(readFile(path(QStringLiteral("DUPONT Jean/compte rendu.pdf"))), "nouvelle version");
    EXPECT_EQ(QFileInfo(path(QStringLiteral("DUPONT Jean/compte rendu.pdf"))).lastModified(),
              written);
    EXPECT_EQ(readFile(path(QStringLiteral("nouveau.pdf"))), "nouvelle version");
    EXPECT_EQ(entriesOf(path(QStringLiteral("DUPONT Jean"))),
              QStringList{QStringLiteral("compte rendu.pdf")});
}

TEST_F(FileOperations, CopyToANewName)
{
    const QByteArray large(3 << 20, 'z');
    writeFile(path(QStringLiteral("scanner.tif")), large);
    QDir().mkpath(path(QStringLiteral("DUPONT Jean")));

    EXPECT_TRUE(CopyFileTo(path(QStringLiteral("scanner.tif")),
                           path(QStringLiteral("DUPONT Jean/scanner.tif"))));

    EXPECT_EQ(readFile(path(QStringLiteral("DUPONT Jean/scanner.tif"))), large);
}

TEST_F(FileOperations, CopiesThatCannotBeMadeFailAndChangeNothing)
{
    build(m_data.path(), {{QStringLiteral("lettre.txt"), "lettre"},
                          {QStringLiteral("DUPONT Jean/"), {}},
                          {QStringLiteral("DUPONT Jean/lettre.txt"), "ancienne"},
                          {QStringLiteral("DUPONT Jean/signé.pdf"), "signé"}});
    // No write bit for anyone: read-only, for the superuser too, as on Windows.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("DUPONT Jean/signé.pdf")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    struct Case {
        const char* source;
        const char* target;
    };
    const Case cases[] = {
        {"absent.txt", "DUPONT Jean/lettre.txt"},    // missing source
        {"lettre.txt", "lettre.txt"},                // onto itself
        {"lettre.txt", "DUPONT Jean/../lettre.txt"}, // onto itself, spelt otherwise
        {"DUPONT Jean", "copie"},                    // a folder
        {"lettre.txt", "DUPONT Jean"},               // onto a folder
        {"lettre.txt", "ABSENT/lettre.txt"},         // into a missing folder
        {"lettre.txt", "DUPONT Jean/signé.pdf"},     // onto a write-protected file
    };
    const FileTree before = snapshot(m_data.path());
    for (const Case& c : cases) {
        EXPECT_FALSE(
            CopyFileTo(path(QString::fromUtf8(c.source)), path(QString::fromUtf8(c.target))))
            << c.source << " -> " << c.target;
        EXPECT_EQ(snapshot(m_data.path()), before) << c.source << " -> " << c.target;
    }
}

// Reading this process's memory from address 0 fails at once: a copy that
// breaks off after it began must leave the old target whole and no remains.
TEST_F(FileOperations, FailedReadLeavesTheOldTargetWhole)
{
    writeFile(path(QStringLiteral("DUPONT Jean/compte rendu.pdf")), "ancienne version");

    EXPECT_FALSE(CopyFileTo(QStringLiteral("/proc/self/mem"),
                            path(QStringLiteral("DUPONT Jean/compte rendu.pdf"))));

    EXPECT_EQ(readFile(path(QStringLiteral("DUPONT Jean/compte rendu.pdf"))), "ancienne version");
    EXPECT_EQ(entriesOf(path(QStringLiteral("DUPONT Jean"))),
              QStringList{QStringLiteral("compte rendu.pdf")});
}

TEST_F(FileOperations, CopyOntoAHardLinkOfItselfFails)
{
    writeFile(path(QStringLiteral("lettre.txt")), "lettre");
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("lettre.txt"))).constData(),
                     QFile::encodeName(path(QStringLiteral("autre nom.txt"))).constData()),
              0);

    EXPECT_FALSE(
        CopyFileTo(path(QStringLiteral("lettre.txt")), path(QStringLiteral("autre nom.txt"))));
    EXPECT_EQ(readFile(path(QStringLiteral("autre nom.txt"))), "lettre");
}

// What a copy replaces goes to the trash: a file with its bytes, a link as
// the link itself; what a link named is never written.
TEST_F(FileOperations, WhatACopyReplacesGoesToTheTrashAndALinkIsNotWrittenThrough)
{
    struct Case {
        const char* what;
        const char* link; // the target is a link to this, or a file when null
    };
    const Case cases[] = {
        {"a file", nullptr},
        {"a link to a file outside the folder", "../ailleurs/lettre.txt"},
        {"a link to nothing", "../ailleurs/absent.txt"},
    };
    const QString trashFiles = m_dataHome.filePath(QStringLiteral("Trash/files"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(QString())).removeRecursively();
        QDir(m_dataHome.path()).removeRecursively();
        QDir().mkpath(m_dataHome.path());
        build(m_data.path(), {{QStringLiteral("nouvelle.txt"), "nouvelle"},
                              {QStringLiteral("ailleurs/lettre.txt"), "hors du dossier"},
                              {QStringLiteral("DUPONT Jean/"), {}}});
        const QString target = path(QStringLiteral("DUPONT Jean/lettre.txt"));
        if (c.link)
            ASSERT_TRUE(QFile::link(QString::fromUtf8(c.link), target));
        else
            writeFile(target, "ancienne");

        EXPECT_TRUE(CopyFileTo(path(QStringLiteral("nouvelle.txt")), target));

        EXPECT_EQ(snapshot(path(QStringLiteral("DUPONT Jean"))),
                  (FileTree{{QStringLiteral("lettre.txt"), "nouvelle"}}));
        EXPECT_EQ(readFile(path(QStringLiteral("ailleurs/lettre.txt"))), "hors du dossier");
        EXPECT_EQ(snapshot(trashFiles),
                  (FileTree{{QStringLiteral("lettre.txt"),
                             c.link ? "-> " + QByteArray(c.link) : QByteArray("ancienne")}}));
        EXPECT_TRUE(seam::shown().isEmpty());
    }
}

// A source that is not a plain file fails at once: it is never opened, so a
// pipe with no writer cannot hold the copy up.
TEST_F(FileOperations, ASpecialFileIsRefusedBeforeItIsOpened)
{
    QDir().mkpath(path(QStringLiteral("DUPONT Jean")));
    WatchedPipe pipe(QFile::encodeName(path(QStringLiteral("tube"))));
    ASSERT_TRUE(pipe.made());
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path(QStringLiteral("prise")));
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    qstrcpy(address.sun_path, socketPath.constData());
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const FileTree before = snapshot(m_data.path());

    for (const QString& source : {path(QStringLiteral("tube")), path(QStringLiteral("prise")),
                                  QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(CopyFileTo(source, path(QStringLiteral("DUPONT Jean/copie"))))
            << source.toStdString();
        EXPECT_EQ(snapshot(m_data.path()), before) << source.toStdString();
    }
    EXPECT_FALSE(pipe.opened());
    ::close(listening);
}

} // namespace

// ---- Replacing an item at the destination of a move ----

// Presses "Annuler" in the move's progress window as a user would, once it
// is on the screen: the window is made to show from the first step on, and
// the press waits for the window's own round of events.
class ProgressCanceller : public QObject {
public:
    ProgressCanceller() { qApp->installEventFilter(this); }
    ~ProgressCanceller() override { qApp->removeEventFilter(this); }

    bool pressed() const { return m_pressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        // Its timer is the last part the window makes for itself.
        if (dialog && event->type() == QEvent::ChildAdded && !m_dialog &&
            !static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            m_dialog = dialog;
            dialog->setMinimumDuration(0);
        }
        if (dialog && dialog == m_dialog && event->type() == QEvent::Show && !m_pressed) {
            m_pressed = true;
            QMetaObject::invokeMethod(dialog, &QProgressDialog::cancel, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_pressed = false;
};

// The destination on a file system of its own (a small tmpfs), so the move
// goes by copying.
class ReplaceOnAnotherFileSystem : public FileOperations {
protected:
    void SetUp() override
    {
        FileOperations::SetUp();
        m_mount.emplace(TestMount::tmpfs(m_other.path()));
        if (!m_mount->mounted())
            GTEST_SKIP() << m_mount->failure().toStdString();
        build(source(), patientFolder());
        build(m_other.filePath(QStringLiteral("DUPONT Jean")),
              {{QStringLiteral("compte rendu.txt"), "ancien compte rendu"},
               {QStringLiteral("ancien/"), {}}});
    }
    void TearDown() override
    {
        m_mount.reset();
        FileOperations::TearDown();
    }

    QString source() const { return path(QStringLiteral("DUPONT Jean")); }

    QTemporaryDir m_other;
    std::optional<TestMount> m_mount;
};

// A cancel in the progress window, after "Oui": the old folder stays where it
// was, byte for byte, and the source stays whole.
TEST_F(ReplaceOnAnotherFileSystem, ACancelledCopyLeavesTheOldItemWhereItWas)
{
    build(source(), {{QStringLiteral("imagerie/scanner.dcm"), QByteArray(1 << 20, 's')}});
    const FileTree sourceBefore = snapshot(source());
    const FileTree destinationBefore = snapshot(m_other.path());
    seam::pressNext(DialogButton::Yes);
    ProgressCanceller canceller;

    EXPECT_FALSE(MoveFolderInto(source(), m_other.path()));

    EXPECT_TRUE(canceller.pressed());
    EXPECT_EQ(snapshot(m_other.path()), destinationBefore);
    EXPECT_EQ(snapshot(source()), sourceBefore);
    EXPECT_EQ(entriesOf(m_dataHome.filePath(QStringLiteral("Trash/files"))), QStringList());
    EXPECT_EQ(seam::shown().size(), 1) << "a cancel needs no word";
}

// A destination seen through a second mount of the trash's own file system:
// nothing renames between the two, so the old item goes to the trash of its
// own mount, recorded under its path, and the new one takes its place.
TEST_F(FileOperations, AReplacedItemOnAnotherMountOfTheTrashsFileSystemGoesToThatMountsTrash)
{
    QTemporaryDir shared;
    QTemporaryDir view;
    build(shared.filePath(QStringLiteral("DUPONT Jean")),
          {{QStringLiteral("compte rendu.txt"), "ancien compte rendu"}});
    const TestMount mount = TestMount::view(shared.path(), view.path());
    if (!mount.mounted())
        GTEST_SKIP() << mount.failure().toStdString();
    build(path(QStringLiteral("DUPONT Jean")), patientFolder());
    seam::pressNext(DialogButton::Yes);

    EXPECT_TRUE(MoveFolderInto(path(QStringLiteral("DUPONT Jean")), view.path()));

    EXPECT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(snapshot(view.filePath(QStringLiteral("DUPONT Jean"))), patientFolder());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DUPONT Jean"))));
    const QString trash = view.filePath(QStringLiteral(".Trash-%1").arg(::getuid()));
    EXPECT_EQ(readFile(trash + QStringLiteral("/files/DUPONT Jean/compte rendu.txt")),
              "ancien compte rendu");
    EXPECT_TRUE(readFile(trash + QStringLiteral("/info/DUPONT Jean.trashinfo"))
                    .contains("\nPath=" +
                              QFile::encodeName(view.filePath(QStringLiteral("DUPONT Jean")))
                                  .toPercentEncoding("/") +
                              '\n'));
}
