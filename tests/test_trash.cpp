#include "platform/runtime/MessageBox.h"
#include "support/FileTree.h"
#include "support/TestMount.h"
#include "utils/tovu_ini.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

namespace seam = platform::messageSeam;

namespace {

struct TrashInfo {
    QString path;
    QDateTime deletionDate;
};

TrashInfo readTrashInfo(const QString& infoFile)
{
    QFile file(infoFile);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().split('\n');
    TrashInfo info;
    EXPECT_EQ(lines.value(0), "[Trash Info]");
    for (const QByteArray& line : lines) {
        if (line.startsWith("Path="))
            info.path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(5)));
        if (line.startsWith("DeletionDate="))
            info.deletionDate = QDateTime::fromString(QString::fromLatin1(line.mid(13)),
                                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    return info;
}

// The item in a trash folder that came from origin, empty when none did.
QString trashedFrom(const QString& trash, const QString& origin)
{
    const QString suffix = QStringLiteral(".trashinfo");
    for (const QString& info : QDir(trash + "/info").entryList(QDir::Files))
        if (readTrashInfo(trash + "/info/" + info).path == origin)
            return trash + "/files/" + info.chopped(suffix.size());
    return {};
}

QByteArray rawPathLine(const QString& infoFile)
{
    QFile file(infoFile);
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Path="))
            return line.mid(5);
    return {};
}

// Every test gets its own data home, so its trash starts empty.
class Trash : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam::clear();
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        m_savedCurrent = QDir::currentPath();
        useDataHome(m_home.filePath(QStringLiteral("data")));
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_savedDataHome);
        QDir::setCurrent(m_savedCurrent);
    }

    void useDataHome(const QString& dataHome)
    {
        m_dataHome = dataHome;
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    }
    QString trashed(const QString& name) const { return m_dataHome + "/Trash/files/" + name; }
    QString infoOf(const QString& name) const
    {
        return m_dataHome + "/Trash/info/" + name + ".trashinfo";
    }
    QString dataPath(const QString& name) const { return m_data.filePath(name); }

    QTemporaryDir m_home;
    QTemporaryDir m_data;
    QString m_dataHome;
    QByteArray m_savedDataHome;
    QString m_savedCurrent;
};

TEST_F(Trash, FolderGoesWholeIntoTheTrashWithItsOriginAndDate)
{
    const QString folder = dataPath(QStringLiteral("DUPONT Jean"));
    build(folder, patientFolder());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    EXPECT_TRUE(DeleteToRecycleBin(folder));

    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(snapshot(trashed(QStringLiteral("DUPONT Jean"))), patientFolder());
    const TrashInfo info = readTrashInfo(infoOf(QStringLiteral("DUPONT Jean")));
    EXPECT_EQ(info.path, folder);
    ASSERT_TRUE(info.deletionDate.isValid());
    EXPECT_GE(info.deletionDate, before);
    EXPECT_LE(info.deletionDate, after);
}

// The desktop's trash reads the origin as a URL path: a name holding "%"
// or a sequence that looks escaped must come back as itself.
TEST_F(Trash, OriginIsPercentEncoded)
{
    const QString name = QStringLiteral("DUPONT Jéan 100% A%20B");
    build(dataPath(name), {{QStringLiteral("note.txt"), "x"}});

    ASSERT_TRUE(DeleteToRecycleBin(dataPath(name)));

    const QByteArray raw = rawPathLine(infoOf(name));
    EXPECT_TRUE(raw.endsWith("/DUPONT%20J%C3%A9an%20100%25%20A%2520B")) << raw.constData();
    EXPECT_FALSE(raw.contains(' '));
    EXPECT_EQ(readTrashInfo(infoOf(name)).path, dataPath(name));
}

TEST_F(Trash, MissingPathGivesFalseWithAnErrorBoxAndLeavesTheTrashEmpty)
{
    EXPECT_FALSE(DeleteToRecycleBin(dataPath(QStringLiteral("ABSENT Personne"))));
    EXPECT_FALSE(DeleteToRecycleBin(QString()));

    EXPECT_TRUE(QDir(m_dataHome + "/Trash/info").isEmpty());
    ASSERT_EQ(seam::shown().size(), 2);
    EXPECT_EQ(seam::shown().first().type, platform::DialogType::Error);
    EXPECT_EQ(seam::shown().first().text,
              QStringLiteral("Impossible de placer « %1 » dans la corbeille : élément introuvable.")
                  .arg(dataPath(QStringLiteral("ABSENT Personne"))));
}

// The info file's name is the item's name and ".trashinfo": from 246 bytes on
// it would pass the file systems' 255. Such items go under a shortened name,
// unique even where two names share the kept part, never cut inside a letter;
// the info file keeps the whole original path.
TEST_F(Trash, LongNamesGoUnderAShortenedUniqueName)
{
    const QString start = QStringLiteral("DUPONT ") + QString(119, QChar(0xE9)); // 245 bytes
    const QStringList names = {
        start + QStringLiteral("A"),                           // 246 bytes
        start + QStringLiteral("B"),                           // 246 bytes, same first 245
        start + QString(2, QChar(0xE9)) + QStringLiteral("Z"), // 250 bytes
        start + QString(5, QChar(0xE9)),                       // 255 bytes
    };
    for (const QString& name : names) {
        ASSERT_GE(name.toUtf8().size(), 246);
        ASSERT_LE(name.toUtf8().size(), 255);
        build(dataPath(name), {{QStringLiteral("note.txt"), name.toUtf8()}});
    }

    for (const QString& name : names) {
        EXPECT_TRUE(DeleteToRecycleBin(dataPath(name))) << name.toUtf8().size();
        EXPECT_FALSE(QFileInfo::exists(dataPath(name)));
        const QString inTrash = trashedFrom(m_dataHome + "/Trash", dataPath(name));
        ASSERT_FALSE(inTrash.isEmpty()) << name.toUtf8().size();
        EXPECT_EQ(snapshot(inTrash), (FileTree{{QStringLiteral("note.txt"), name.toUtf8()}}));
    }
    const QStringList infos = QDir(m_dataHome + "/Trash/info").entryList(QDir::Files);
    EXPECT_EQ(infos.size(), names.size());
    for (const QString& info : infos) {
        // Decoded and spelt back alike: no letter was cut in two.
        EXPECT_TRUE(QFileInfo::exists(m_dataHome + "/Trash/info/" + info));
        EXPECT_LE(QFile::encodeName(info).size(), 255);
    }
    EXPECT_TRUE(seam::shown().isEmpty());
}

TEST_F(Trash, SameNameTwiceKeepsBothItems)
{
    const QString first = dataPath(QStringLiteral("un/MARTIN Luc"));
    const QString second = dataPath(QStringLiteral("deux/MARTIN Luc"));
    build(first, {{QStringLiteral("a.txt"), "premier"}});
    build(second, {{QStringLiteral("a.txt"), "second"}});

    ASSERT_TRUE(DeleteToRecycleBin(first));
    ASSERT_TRUE(DeleteToRecycleBin(second));

    const QString trash = m_dataHome + "/Trash";
    EXPECT_EQ(QDir(trash + "/info").entryList(QDir::Files).size(), 2);
    EXPECT_EQ(snapshot(trashedFrom(trash, first)).value(QStringLiteral("a.txt")), "premier");
    EXPECT_EQ(snapshot(trashedFrom(trash, second)).value(QStringLiteral("a.txt")), "second");
}

TEST_F(Trash, RelativePathIsMadeAbsoluteAndTrashed)
{
    build(dataPath(QStringLiteral("LEROY Anne")), {{QStringLiteral("a.txt"), "x"}});
    QDir::setCurrent(m_data.path());

    ASSERT_TRUE(DeleteToRecycleBin(QStringLiteral("LEROY Anne")));

    EXPECT_EQ(readTrashInfo(infoOf(QStringLiteral("LEROY Anne"))).path,
              dataPath(QStringLiteral("LEROY Anne")));
    EXPECT_EQ(snapshot(trashed(QStringLiteral("LEROY Anne"))).value(QStringLiteral("a.txt")), "x");
}

// A data home that does not exist yet is created with its trash, never
// replaced by folders under the current one.
TEST_F(Trash, MissingHomeTrashIsCreatedFirst)
{
    useDataHome(m_home.filePath(QStringLiteral("not/yet/there")));
    build(dataPath(QStringLiteral("PETIT Paul")), {{QStringLiteral("a.txt"), "x"}});
    QDir::setCurrent(m_data.path());

    ASSERT_TRUE(DeleteToRecycleBin(dataPath(QStringLiteral("PETIT Paul"))));

    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("PETIT Paul/a.txt"))));
    EXPECT_TRUE(QFileInfo::exists(infoOf(QStringLiteral("PETIT Paul"))));
    EXPECT_EQ(QDir(m_data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(Trash, RelativeDataHomeIsNoTrash)
{
    qputenv("XDG_DATA_HOME", "relative/data");
    const QString folder = dataPath(QStringLiteral("PETIT Paul"));
    build(folder, {{QStringLiteral("a.txt"), "x"}});
    QDir::setCurrent(m_data.path());

    EXPECT_FALSE(DeleteToRecycleBin(folder));

    EXPECT_EQ(snapshot(folder).value(QStringLiteral("a.txt")), "x");
    EXPECT_EQ(QDir(m_data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("PETIT Paul")});
}

// An item on another file system goes to that file system's own trash, since
// the home trash could only take it by copying.
TEST_F(Trash, OtherFileSystemUsesItsOwnTrash)
{
    const QString shm = QStringLiteral("/dev/shm");
    if (!QFileInfo(shm).isWritable() ||
        QStorageInfo(shm).device() == QStorageInfo(m_data.path()).device())
        GTEST_SKIP() << "no second file system to write to";
    const QString topTrash = shm + "/.Trash-" + QString::number(::getuid());
    const bool trashExisted = QFileInfo::exists(topTrash);
    QTemporaryDir elsewhere(shm + "/brisolt-XXXXXX");
    const QString folder = elsewhere.filePath(QStringLiteral("ROUX Marc"));
    build(folder, patientFolder());

    ASSERT_TRUE(DeleteToRecycleBin(folder));

    const QString inTrash = trashedFrom(topTrash, folder);
    ASSERT_FALSE(inTrash.isEmpty());
    EXPECT_EQ(snapshot(inTrash), patientFolder());
    EXPECT_FALSE(QFileInfo::exists(folder));

    QDir(inTrash).removeRecursively();
    QFile::remove(topTrash + "/info/" + QFileInfo(inTrash).fileName() + ".trashinfo");
    if (!trashExisted)
        QDir(topTrash).removeRecursively();
}

// A second mount of the home's own file system (a bind mount) is another
// place for rename: an item seen through it goes to the trash at that
// mount's top, whole and restorable, not to a failed move into the home trash.
TEST_F(Trash, AnotherMountOfTheHomesFileSystemUsesItsOwnTrash)
{
    QTemporaryDir shared;
    QTemporaryDir view;
    const TestMount mount = TestMount::view(shared.path(), view.path());
    if (!mount.mounted())
        GTEST_SKIP() << mount.failure().toStdString();
    const QString folder = view.filePath(QStringLiteral("ROUX Marc"));
    build(folder, patientFolder());

    ASSERT_TRUE(DeleteToRecycleBin(folder)) << seam::shown().value(0).text.toStdString();

    const QString inTrash =
        trashedFrom(view.filePath(".Trash-" + QString::number(::getuid())), folder);
    ASSERT_FALSE(inTrash.isEmpty());
    EXPECT_EQ(snapshot(inTrash), patientFolder());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(seam::shown().isEmpty());
}

} // namespace
