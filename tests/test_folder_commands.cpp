#include "app/Unit1.h"
#include "platform/runtime/MessageBox.h"
#include "platform/text/LocalTime.h"
#include "platform/widgets/TrayBalloon.h"
#include "support/FileTree.h"
#include "support/QtPrinting.h"
#include "support/RecordingOpener.h"
#include "support/TestMount.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"
#include "tests/support/WindowFixture.h"

#include <deque>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

using platform::DialogType;
namespace messages = platform::messageSeam;
namespace balloons = platform::balloonSeam;

namespace {

const QStringList kPatients = {QStringLiteral("DUPONT Jean 1950"), QStringLiteral("DUPUIS Marie"),
                               QStringLiteral("DURAND Paul"), QStringLiteral("MARTIN Luc")};

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The clock stands still at a moment whose day and month could be swapped,
// a second before midnight, so the date form and the day are both seen.
const QDateTime kMoment(QDate(2024, 3, 5), QTime(23, 59, 58));

// The window as the user has it: shown and active, its executable in a
// temporary folder where the journals go, searching a data folder of real
// patient folders, with a recording stand-in for the desktop's opener.
class FolderCommands : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        platform::clockSeam::setNow(kMoment);
        balloons::enable();
        balloons::clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        for (const QString& name : kPatients)
            build(dataPath(name), {{QStringLiteral("compte rendu.txt"), name.toUtf8()}});

        m_form = std::make_unique<TForm1>();
        m_form->JvDirectory_DATA->setText(dataFolder());
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }
    void TearDown() override
    {
        m_form.reset();
        ExecutableFolder::TearDown();
    }

    QString dataFolder() const { return m_root.filePath(QStringLiteral("data")); }
    QString dataPath(const QString& name) const { return dataFolder() + '/' + name; }
    QString journal() const { return m_root.filePath(QStringLiteral("_JOURNAL.LOG")); }
    QString folderJournal() const { return m_root.filePath(QStringLiteral("_DOSSIERS.LOG")); }

    void selectRow(const QString& name)
    {
        const int row = int(m_form->ListBox1->items().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        m_form->ListBox1->setItemIndex(row);
    }
    QStringList rows() const { return m_form->ListBox1->items(); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    RecordingOpener m_opener;
    std::unique_ptr<TForm1> m_form;
};

// ---- Opening ----

TEST_F(FolderCommands, OpeningRecordsTheFolderCopiesItAndShowsItInTheFileManager)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));

    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(entriesOf(*m_form->Cherche).value(0), QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(linesOf(journal()), (QStringList{QStringLiteral("[05/03/2024]"),
                                               QStringLiteral("23:59:58=DUPUIS Marie")}));
    EXPECT_EQ(linesOf(folderJournal()), (QStringList{QStringLiteral("[DUPUIS Marie]"),
                                                     QStringLiteral("05/03/2024=23:59:58")}));
    EXPECT_EQ(clipboard(), QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(m_opener.waitForCalls(1),
              QList<QStringList>{{dataPath(QStringLiteral("DUPUIS Marie"))}});
    // Setting the search text from code searched nothing.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(messages::shown().isEmpty());
}

TEST_F(FolderCommands, TwoOpeningsOnOneDayAddTwoJournalLinesAndUpdateOneFolderLine)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));
    m_form->mnu_EXPLORE->trigger();
    platform::clockSeam::setNow(kMoment.addSecs(1));
    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(linesOf(journal()),
              (QStringList{QStringLiteral("[05/03/2024]"), QStringLiteral("23:59:58=DURAND Paul"),
                           QStringLiteral("23:59:59=DURAND Paul")}));
    EXPECT_EQ(linesOf(folderJournal()), (QStringList{QStringLiteral("[DURAND Paul]"),
                                                     QStringLiteral("05/03/2024=23:59:59")}));
}

TEST_F(FolderCommands, AnOpeningAfterMidnightStartsTheNextDayInTheJournal)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));
    m_form->mnu_EXPLORE->trigger();
    platform::clockSeam::setNow(kMoment.addSecs(3));
    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(
        linesOf(journal()),
        (QStringList{QStringLiteral("[05/03/2024]"), QStringLiteral("23:59:58=DURAND Paul"),
                     QStringLiteral("[06/03/2024]"), QStringLiteral("00:00:01=DURAND Paul")}));
    EXPECT_EQ(linesOf(folderJournal()),
              (QStringList{QStringLiteral("[DURAND Paul]"), QStringLiteral("05/03/2024=23:59:58"),
                           QStringLiteral("06/03/2024=00:00:01")}));
}

TEST_F(FolderCommands, OpeningKeepsTheHistoryOrderWhenTheNameIsThereInAnyCase)
{
    m_form->Cherche->addItems({QStringLiteral("MARTIN Luc"), QStringLiteral("dupuis marie")});
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));

    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(entriesOf(*m_form->Cherche),
              (QStringList{QStringLiteral("MARTIN Luc"), QStringLiteral("dupuis marie")}));
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DUPUIS Marie"));
}

TEST_F(FolderCommands, DoubleClickOnARowCopiesItThenOpensIt)
{
    searchFor(*m_form, QStringLiteral("DU"));
    QWidget* viewport = m_form->ListBox1->viewport();
    const QPoint thirdRow =
        m_form->ListBox1->visualRect(m_form->ListBox1->model()->index(2, 0)).center();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, thirdRow);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, thirdRow);

    ASSERT_FALSE(balloons::shown().isEmpty());
    EXPECT_EQ(balloons::shown().first().title, QStringLiteral("DURAND Paul"));
    EXPECT_EQ(m_opener.waitForCalls(1),
              QList<QStringList>{{dataPath(QStringLiteral("DURAND Paul"))}});
    EXPECT_EQ(linesOf(folderJournal()).value(0), QStringLiteral("[DURAND Paul]"));
}

TEST_F(FolderCommands, CommandsTakeTheRowUnderTheDataFolderAsItIsNow)
{
    searchFor(*m_form, QStringLiteral("MA"));
    const QString otherData = m_root.filePath(QStringLiteral("autres"));
    build(otherData + QStringLiteral("/MARTIN Luc"), {{QStringLiteral("x"), "x"}});
    m_form->JvDirectory_DATA->setText(otherData + '/');

    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(m_opener.waitForCalls(1),
              QList<QStringList>{{otherData + QStringLiteral("/MARTIN Luc")}});
}

// The file manager shows folders; a plain file's row is recorded and copied
// like a folder's, but nothing is started for it.
TEST_F(FolderCommands, OpeningAPlainFileRowStartsNothing)
{
    build(dataFolder(), {{QStringLiteral("DUVAL.txt"), "note"}});
    searchFor(*m_form, QStringLiteral("DUV"));

    m_form->mnu_EXPLORE->trigger();

    EXPECT_EQ(clipboard(), QStringLiteral("DUVAL.txt"));
    EXPECT_EQ(linesOf(folderJournal()).value(0), QStringLiteral("[DUVAL.txt]"));
    EXPECT_TRUE(m_opener.callsOnceIdle().isEmpty());
}

// ---- A journal that cannot be written ----

struct JournalFault {
    const char* name;
    bool inFolderJournal; // else in the journal
    bool readOnlyFile;    // else a folder stands where the file should be
};

void PrintTo(const JournalFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class UnwritableJournal : public FolderCommands,
                          public ::testing::WithParamInterface<JournalFault> {
protected:
    // A folder in the file's place fails every write, even one by root, who
    // may write into a read-only file.
    void breakJournal(const QString& path)
    {
        if (!GetParam().readOnlyFile) {
            ASSERT_TRUE(QDir().mkpath(path));
            return;
        }
        if (::geteuid() == 0)
            GTEST_SKIP() << "root writes into read-only files";
        build(m_root.path(), {{QFileInfo(path).fileName(), "[01/01/2024]\r\n08:00:00=X\r\n"}});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
};

TEST_P(UnwritableJournal, OpeningStopsAtTheFailedWriteWithTheErrorBox)
{
    const QString broken = GetParam().inFolderJournal ? folderJournal() : journal();
    breakJournal(broken);
    if (IsSkipped())
        return;
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));

    m_form->mnu_EXPLORE->trigger();

    ASSERT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(messages::shown().first().type, DialogType::Error);
    EXPECT_EQ(messages::shown().first().text,
              QStringLiteral("Impossible d'écrire dans %1").arg(broken));
    // The steps before the failed write stand, those after it never ran.
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(entriesOf(*m_form->Cherche).value(0), QStringLiteral("DUPUIS Marie"));
    if (GetParam().inFolderJournal)
        EXPECT_TRUE(linesOf(journal()).value(1).endsWith(QStringLiteral("=DUPUIS Marie")));
    else
        EXPECT_FALSE(QFileInfo::exists(folderJournal()));
    EXPECT_EQ(clipboard(), QStringLiteral("avant"));
    EXPECT_TRUE(m_opener.callsOnceIdle().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableJournal,
                         ::testing::Values(JournalFault{"JournalIsAFolder", false, false},
                                           JournalFault{"JournalIsReadOnly", false, true},
                                           JournalFault{"FolderJournalIsAFolder", true, false},
                                           JournalFault{"FolderJournalIsReadOnly", true, true}));

// ---- Copying ----

TEST_F(FolderCommands, CopyPutsTheNameOnTheClipboardWithABalloon)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));

    m_form->Button2->click();

    EXPECT_EQ(clipboard(), QStringLiteral("DURAND Paul"));
    EXPECT_TRUE(m_form->TrayIcon1->isVisible());
    ASSERT_EQ(balloons::shown().size(), 1);
    EXPECT_EQ(balloons::shown().first().title, QStringLiteral("DURAND Paul"));
    EXPECT_EQ(balloons::shown().first().text, QStringLiteral("Copié"));
    EXPECT_EQ(balloons::shown().first().style, QSystemTrayIcon::Information);
}

TEST_F(FolderCommands, ArrowKeysInTheListCopyEachNewRow)
{
    searchFor(*m_form, QStringLiteral("DU"));
    m_form->ListBox1->setFocus();

    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    EXPECT_EQ(clipboard(), QStringLiteral("DUPUIS Marie"));
    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    EXPECT_EQ(clipboard(), QStringLiteral("DURAND Paul"));
    QTest::keyClick(m_form->ListBox1, Qt::Key_Down); // already on the last row

    ASSERT_EQ(balloons::shown().size(), 2);
    EXPECT_EQ(balloons::shown().at(0).title, QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(balloons::shown().at(1).title, QStringLiteral("DURAND Paul"));
    EXPECT_TRUE(m_form->TrayIcon1->isVisible());
}

// Ctrl+C belongs to the window: in an edit field it copies the current row,
// not the text selected there.
TEST_F(FolderCommands, CtrlCInAnEditFieldCopiesTheCurrentRow)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));
    QLineEdit* dataFolderEdit = m_form->JvDirectory_DATA->findChild<QLineEdit*>();
    ASSERT_NE(dataFolderEdit, nullptr);

    for (QLineEdit* edit : {m_form->Cherche->lineEdit(), dataFolderEdit}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard(), QStringLiteral("DURAND Paul")) << edit->text().toStdString();
    }
    EXPECT_EQ(balloons::shown().size(), 2);
}

// ---- The notice's place: at the icon, once the tray has taken it in ----

// Where a notification area reports an icon that asked to dock before it
// has taken it in, and where it puts it then (a panel at the screen's foot).
const QRect kIconNotTakenIn(0, 0, 22, 22);
const QRect kIconInTheTray(1001, 741, 22, 22);

// Long enough for a waiting balloon to have been shown by mistake, far
// shorter than the two seconds a balloon waits at most.
constexpr int kAWhileMs = 300;

bool waitForBalloons(qsizetype count)
{
    return QTest::qWaitFor([count] { return balloons::shown().size() >= count; }, 10000);
}

TEST_F(FolderCommands, FirstNoticeWaitsForTheTrayAndPointsAtTheIcon)
{
    balloons::setIconGeometry(kIconNotTakenIn);
    searchFor(*m_form, QStringLiteral("DU"));
    m_form->ListBox1->setFocus();

    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    QTest::qWait(kAWhileMs);

    EXPECT_EQ(clipboard(), QStringLiteral("DURAND Paul"));
    EXPECT_TRUE(balloons::shown().isEmpty());

    balloons::setIconGeometry(kIconInTheTray);
    ASSERT_TRUE(waitForBalloons(1));
    QTest::qWait(kAWhileMs);

    // The newer copy's notice took the place of the one still waiting.
    ASSERT_EQ(balloons::shown().size(), 1);
    EXPECT_EQ(balloons::shown().first().title, QStringLiteral("DURAND Paul"));
    EXPECT_EQ(balloons::shown().first().anchor, kIconInTheTray.center());

    // With the icon in its place, the next notice shows at once.
    QTest::keyClick(m_form->ListBox1, Qt::Key_Up);
    ASSERT_EQ(balloons::shown().size(), 2);
    EXPECT_EQ(balloons::shown().last().title, QStringLiteral("DUPUIS Marie"));
    EXPECT_EQ(balloons::shown().last().anchor, kIconInTheTray.center());
}

TEST_F(FolderCommands, NoticeForAnIconTheTrayNeverTakesInStillShows)
{
    balloons::setIconGeometry(kIconNotTakenIn);
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));

    m_form->Copy->trigger();
    QTest::qWait(kAWhileMs);
    EXPECT_TRUE(balloons::shown().isEmpty());

    ASSERT_TRUE(waitForBalloons(1));
    EXPECT_EQ(balloons::shown().first().title, QStringLiteral("DURAND Paul"));
    EXPECT_EQ(balloons::shown().first().anchor, kIconNotTakenIn.center());
}

// The search box taking the focus hides the icon, and its notices with it.
TEST_F(FolderCommands, NoticeStillWaitingWhenTheIconIsHiddenIsDropped)
{
    balloons::setIconGeometry(kIconNotTakenIn);
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DURAND Paul"));
    m_form->ListBox1->setFocus();

    m_form->Copy->trigger();
    m_form->Cherche->setFocus();
    balloons::setIconGeometry(kIconInTheTray);
    QTest::qWait(kAWhileMs);

    EXPECT_FALSE(m_form->TrayIcon1->isVisible());
    EXPECT_TRUE(balloons::shown().isEmpty());
}

// ---- The notice's title: 63 characters as the reader counts them ----

// A name spelt as the characters a reader sees, each one a string of its
// own, so the expected title is counted apart from the code under test.
struct LongName {
    const char* name;
    QStringList characters;
};

void PrintTo(const LongName& name, std::ostream* out)
{
    *out << name.name;
}

QStringList repeated(const QStringList& unit, int count)
{
    QStringList characters;
    for (int i = 0; i < count; ++i)
        characters << unit.at(i % unit.size());
    return characters;
}

// Every name begins "ZZ", which the other patients' names do not.
QStringList zzThen(const QStringList& rest)
{
    return QStringList{QStringLiteral("Z"), QStringLiteral("Z")} + rest;
}

class LongNameCopy : public FolderCommands, public ::testing::WithParamInterface<LongName> {};

TEST_P(LongNameCopy, TitleShowsTheFirst63CharactersAndTheClipboardTheWholeName)
{
    const QString name = GetParam().characters.join(QString());
    ASSERT_TRUE(QDir().mkpath(dataPath(name)));
    searchFor(*m_form, QStringLiteral("ZZ"));
    selectRow(name);

    m_form->Button2->click();

    EXPECT_EQ(clipboard(), name);
    ASSERT_EQ(balloons::shown().size(), 1);
    EXPECT_EQ(balloons::shown().first().title, GetParam().characters.mid(0, 63).join(QString()));
    EXPECT_EQ(balloons::shown().first().text, QStringLiteral("Copié"));
}

const QStringList kLetters = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral(" ")};
// é and Ê in one code unit each, as most names are typed.
const QStringList kPrecomposed = {QStringLiteral("\u00e9"), QStringLiteral("\u00ca"),
                                  QStringLiteral("l")};
// e + acute and E + circumflex + dot below, as some systems store names:
// cutting at code units would part a letter from its accents.
const QStringList kCombining = {QStringLiteral("e\u0301"), QStringLiteral("E\u0302\u0323"),
                                QStringLiteral("l")};
// A musical sign and a baby, each two code units (a surrogate pair).
const QStringList kBeyondTheBmp = {QStringLiteral("\U0001D11E"), QStringLiteral("\U0001F476"),
                                   QStringLiteral("x")};

INSTANTIATE_TEST_SUITE_P(
    Names, LongNameCopy,
    ::testing::Values(LongName{"Of62", zzThen(repeated(kLetters, 60))},
                      LongName{"Of63", zzThen(repeated(kLetters, 61))},
                      LongName{"Of64", zzThen(repeated(kLetters, 62))},
                      LongName{"Of200", zzThen(repeated(kLetters, 198))},
                      LongName{"PrecomposedAccentsOf80", zzThen(repeated(kPrecomposed, 78))},
                      LongName{"CombiningAccentsOf70", zzThen(repeated(kCombining, 68))},
                      LongName{"BeyondTheBmpOf63", zzThen(repeated(kBeyondTheBmp, 61))},
                      LongName{"BeyondTheBmpOf70", zzThen(repeated(kBeyondTheBmp, 68))}),
    [](const ::testing::TestParamInfo<LongName>& test) { return std::string(test.param.name); });

TEST_F(FolderCommands, SearchBoxTakingTheFocusHidesTheTrayIcon)
{
    searchFor(*m_form, QStringLiteral("DU"));
    m_form->ListBox1->setFocus();
    m_form->Copy->trigger();
    ASSERT_TRUE(m_form->TrayIcon1->isVisible());

    m_form->Cherche->setFocus();

    EXPECT_FALSE(m_form->TrayIcon1->isVisible());
}

// ---- Deleting ----

TEST_F(FolderCommands, DeleteSendsTheFolderToTheTrashAndSearchesAgain)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));

    m_form->Supprimer1->trigger();

    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("DUPUIS Marie"))));
    EXPECT_EQ(snapshot(m_root.filePath(QStringLiteral("share/Trash/files/DUPUIS Marie")))
                  .value(QStringLiteral("compte rendu.txt")),
              "DUPUIS Marie");
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("DUPONT Jean 1950"), QStringLiteral("DURAND Paul")}));
    EXPECT_TRUE(messages::shown().isEmpty());
}

// A search needs two characters: with one, the list stays as it was.
TEST_F(FolderCommands, DeleteWithAOneCharacterSearchTextLeavesTheRowShown)
{
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));
    m_form->Cherche->setEditText(QStringLiteral("D"));

    m_form->Supprimer1->trigger();

    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("DUPUIS Marie"))));
    EXPECT_TRUE(rows().contains(QStringLiteral("DUPUIS Marie")));
}

// ---- A delete that cannot reach the trash ----

enum class TrashFault {
    InfoFolderReadOnly,   // the trash cannot record where an item came from
    FilesFolderReadOnly,  // the trash cannot take the item
    OtherDiskTopReadOnly, // the item's own file system has no room for a trash
    FolderImmovable,      // the folder itself may not move
};

void PrintTo(TrashFault fault, std::ostream* out)
{
    const char* names[] = {"InfoFolderReadOnly", "FilesFolderReadOnly", "OtherDiskTopReadOnly",
                           "FolderImmovable"};
    *out << names[int(fault)];
}

// The immutable flag on a folder, for as long as the object lives: nobody,
// not even the superuser, may move or change it.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_set = setFlag(true);
    }
    ~ImmutableFolder()
    {
        if (m_set)
            setFlag(false);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool isSet() const { return m_set; }

private:
    bool setFlag(bool on) const
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_set = false;
};

class UndeletableFolder : public FolderCommands, public ::testing::WithParamInterface<TrashFault> {
protected:
    QString trash() const { return m_root.filePath(QStringLiteral("share/Trash")); }

    // Breaks what the fault names and returns the reason the user should read.
    QString arrange()
    {
        EXPECT_TRUE(QDir().mkpath(trash() + "/files") && QDir().mkpath(trash() + "/info"));
        switch (GetParam()) {
        case TrashFault::InfoFolderReadOnly:
            keep(TestMount::readOnlyView(trash() + "/info"));
            return QStringLiteral("impossible d'écrire dans %1/info (système de fichiers en "
                                  "lecture seule)")
                .arg(trash());
        case TrashFault::FilesFolderReadOnly:
            // Another mount: the rename is refused before it sees the read-only flag.
            keep(TestMount::readOnlyView(trash() + "/files"));
            return QStringLiteral("impossible de le déplacer dans %1/files (les deux emplacements "
                                  "sont sur des systèmes de fichiers différents)")
                .arg(trash());
        case TrashFault::OtherDiskTopReadOnly: {
            const QString disk = m_root.filePath(QStringLiteral("disque"));
            const QString data = disk + QStringLiteral("/data");
            QDir().mkpath(disk);
            TestMount& top = keep(TestMount::tmpfs(disk));
            build(data + QStringLiteral("/DUPUIS Marie"),
                  {{QStringLiteral("compte rendu.txt"), "DUPUIS Marie"}});
            // The data stays writable through a mount of its own; only the
            // file system's top folder is read-only.
            keep(TestMount::view(data, data));
            if (top.mounted())
                top.makeReadOnly();
            m_form->JvDirectory_DATA->setText(data);
            return QStringLiteral("la corbeille %1/.Trash-%2 ne peut pas être préparée "
                                  "(système de fichiers en lecture seule)")
                .arg(disk)
                .arg(::getuid());
        }
        case TrashFault::FolderImmovable:
            m_immutable.emplace(dataPath(QStringLiteral("DUPUIS Marie")));
            if (!m_immutable->isSet())
                m_skipBecause = QStringLiteral("the immutable flag needs the superuser and a "
                                               "file system that keeps it");
            return QStringLiteral("impossible de le déplacer dans %1/files (opération non permise)")
                .arg(trash());
        }
        return {};
    }

    TestMount& keep(TestMount mount)
    {
        if (!mount.mounted() && m_skipBecause.isEmpty())
            m_skipBecause = mount.failure();
        m_mounts.push_back(std::move(mount));
        return m_mounts.back();
    }

    void TearDown() override
    {
        m_immutable.reset();
        while (!m_mounts.empty()) // the inner mounts first
            m_mounts.pop_back();
        FolderCommands::TearDown();
    }

    std::deque<TestMount> m_mounts; // growing keeps references to the earlier ones
    std::optional<ImmutableFolder> m_immutable;
    QString m_skipBecause;
};

TEST_P(UndeletableFolder, DeleteShowsWhyKeepsTheFolderAndSearchesAgain)
{
    const QString reason = arrange();
    if (!m_skipBecause.isEmpty())
        GTEST_SKIP() << m_skipBecause.toStdString();
    const QString data = m_form->JvDirectory_DATA->text();
    searchFor(*m_form, QStringLiteral("DU"));
    selectRow(QStringLiteral("DUPUIS Marie"));
    build(data + QStringLiteral("/DUPUIS Mariette"), {}); // only a new search lists it

    m_form->Supprimer1->trigger();

    ASSERT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(messages::shown().first().type, DialogType::Error);
    EXPECT_EQ(messages::shown().first().text,
              QStringLiteral("Impossible de placer « %1/DUPUIS Marie » dans la corbeille : %2.")
                  .arg(data, reason));
    EXPECT_EQ(snapshot(data + QStringLiteral("/DUPUIS Marie")),
              (FileTree{{QStringLiteral("compte rendu.txt"), "DUPUIS Marie"}}));
    EXPECT_TRUE(rows().contains(QStringLiteral("DUPUIS Marie")));
    EXPECT_TRUE(rows().contains(QStringLiteral("DUPUIS Mariette")));
    EXPECT_EQ(QDir(trash() + "/info").entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(trash() + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Faults, UndeletableFolder,
                         ::testing::Values(TrashFault::InfoFolderReadOnly,
                                           TrashFault::FilesFolderReadOnly,
                                           TrashFault::OtherDiskTopReadOnly,
                                           TrashFault::FolderImmovable),
                         ::testing::PrintToStringParamName());

// ---- Nothing selected ----

struct Warning {
    const char* command;
    const char* text;
};

void PrintTo(const Warning& warning, std::ostream* out)
{
    *out << warning.command;
}

class EmptyList : public FolderCommands, public ::testing::WithParamInterface<Warning> {};

TEST_P(EmptyList, CommandShowsItsWarningAndDoesNothingElse)
{
    searchFor(*m_form, QStringLiteral("ZZ"));
    ASSERT_TRUE(rows().isEmpty());
    auto* command = m_form->findChild<QAction*>(QLatin1String(GetParam().command));
    ASSERT_NE(command, nullptr);

    command->trigger();

    ASSERT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(messages::shown().first().type, DialogType::Warning);
    EXPECT_EQ(messages::shown().first().text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(clipboard(), QStringLiteral("avant"));
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("ZZ"));
    EXPECT_FALSE(QFileInfo::exists(journal()));
    EXPECT_FALSE(m_form->TrayIcon1->isVisible());
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), kPatients);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EmptyList,
    ::testing::Values(
        Warning{"mnu_EXPLORE", "Vous devez sélectionner le dossier à ouvrir dans la liste"},
        Warning{"Copy", "Vous devez sélectionner le nom du dossier à copier dans la liste"},
        Warning{"Supprimer1", "Vous devez sélectionner le  dossier à supprimer dans la liste"}));

} // namespace
