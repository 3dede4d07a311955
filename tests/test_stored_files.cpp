/*
 * Tests the files the program stores in a folder (settings, history and journals) at the level of
 * bytes and of processes. The StoredFiles fixture gives each test a fresh temporary folder, with
 * helpers that write exact bytes and read them back. The tests cover a named pipe in place of a
 * file, the reasons given for unreadable paths, odd-length UTF-16 settings, a write refused when
 * the folder cannot be flushed, and two processes writing or tidying one journal under a hidden
 * lock file. The two-process test runs this binary again, marked by an environment variable and
 * filtered to the current test.
 */
#include "platform/base/Exceptions.h"
#include "platform/files/FileLock.h"
#include "platform/text/IniFile.h"
#include "platform/text/TextFile.h"
#include "utils/tovu_ini.h"

#include "support/Bytes.h"
#include "support/QtPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings file, the history and the journals as they lie in a folder.
class StoredFiles : public ::testing::Test {
protected:
    // Only joins the name onto the temporary folder; it does not check that the file exists.
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // EXPECT rather than ASSERT because gtest's ASSERT needs a void function; a file that fails to
    // open yields an empty array.
    static QByteArray stored(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }
    // An ASSERT failure here only leaves this helper; the calling test goes on but is marked
    // failed.
    static void store(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// ---- A pipe in place of a stored file ----

bool isPipe(const QString& file)
{
    // lstat does not follow links, so only an entry that is itself a pipe counts.
    struct stat status;
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Each access to a named pipe nobody writes to must fail at once: opening it
// the ordinary way would wait for a writer for ever.
TEST_F(StoredFiles, APipeInPlaceOfAStoredFileFailsAtOnce)
{
    // The pipe takes the history file's name.
    const QString pipe = path("liste.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString reason = QStringLiteral("ce n'est pas un fichier ordinaire");

    const struct {
        const char* what;
        std::function<void()> access;
        // When the message is empty, raised stays empty, which the check below requires.
        QString message; // the error's text; empty when the access fails quietly
    } cases[] = {
        {"history read", [&] { platform::loadStringList(pipe); },
         QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(pipe, reason)},
        {"history write", [&] { platform::saveStringList(pipe, {"DUPONT"}, {}); },
         QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(pipe, reason)},
        {"journal entry", [&] { IniWriteString("13/12/2024", "14:05:09", "DUPONT", pipe); },
         QStringLiteral("Impossible d'écrire dans %1").arg(pipe)},
        {"settings read",
         [&] { EXPECT_EQ(IniReadString("DOSSIER", "DATA", "defaut", pipe), "defaut"); }, QString()},
        {"journal tidying", [&] { TidyIniFile(pipe, false); }, QString()},
    };
    for (const auto& c : cases) {
        QString raised;
        try {
            c.access();
        } catch (const platform::Exception& error) {
            raised = error.message();
        }
        EXPECT_EQ(raised, c.message) << c.what;
        // After each access the pipe is still a pipe, not replaced by a regular file.
        EXPECT_TRUE(isPipe(pipe)) << c.what;
    }
}

TEST_F(StoredFiles, ReadingReportsWhyAFileCannotBeRead)
{
    QString failure;
    // The same failure string is overwritten by each call, first with the reason for a missing
    // file and then with the reason for a folder.
    EXPECT_FALSE(platform::readTextFile(path("absent.txt"), failure));
    EXPECT_EQ(failure, QStringLiteral("élément introuvable"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("dossier"));
    EXPECT_FALSE(platform::readTextFile(path("dossier"), failure));
    EXPECT_EQ(failure, QStringLiteral("ce n'est pas un fichier ordinaire"));
}

// ---- A UTF-16 file of odd length ----

TEST_F(StoredFiles, TheStrayLastByteOfAUtf16FileStaysAsItWas)
{
    const QString settings = path("Brisolt.INI");
    const struct {
        QByteArray file;
        QByteArray written;
    } cases[] = {
        {bytes("\xFF\xFE[\0S\0]\0\r\0\n\0A\0U\0T\0R\0E\0!"),
         bytes("\xFF\xFE[\0S\0]\0\r\0\n\0A\0U\0T\0R\0E\0\r\0\n\0k\0=\0v\0\r\0\n\0!")},
        {bytes("\xFE\xFF\0[\0S\0]\0\r\0\n\xAB"),
         bytes("\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\xAB")},
    };
    // In both byte orders, the new key line goes in before the unpaired last byte, which stays the
    // file's last byte, and the key reads back.
    for (const auto& c : cases) {
        store(settings, c.file);
        QString failure;
        // failure is filled only when the write fails, and it is printed then.
        ASSERT_TRUE(platform::ini::writeString(settings, "S", "k", "v", failure))
            << failure.toStdString();
        EXPECT_EQ(QString::fromLatin1(stored(settings).toHex()),
                  QString::fromLatin1(c.written.toHex()));
        EXPECT_EQ(platform::ini::readString(settings, "S", "k", "x"), "v");
    }
}

// ---- The folder is flushed after the rename ----

// The effective user and group for as long as the object lives; the
// superuser's rights come back with it.
class AsUser {
public:
    // The group is changed first, because once the effective user is no longer root the process
    // could not change its group.
    explicit AsUser(uid_t user)
    {
        EXPECT_EQ(::setegid(gid_t(user)), 0);
        EXPECT_EQ(::seteuid(user), 0);
    }
    ~AsUser()
    {
        // The user is restored first, because root rights are needed to set the group back.
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
};

// The user and group "nobody" and "nogroup".
constexpr uid_t nobody = 65534;

// A drop folder that may be written but not read: the new name could be
// made there, but never flushed to the disk, so no write is reported done;
// the old file stays and no stand-in is left behind.
TEST_F(StoredFiles, AWriteThatCannotBeMadeSafeOnTheDiskIsRefusedBeforeAnythingChanges)
{
    // Only root can switch to another user and come back.
    ASSERT_EQ(::geteuid(), 0u) << "the test takes another user's rights";
    // Others may pass through the temporary folder but not list it, so "nobody" can reach the
    // folder inside.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ExeOther | QFile::ExeOwner |
                                                        QFile::ReadOwner | QFile::WriteOwner));
    const QString folder = path("depot");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("depot"));
    const QString settings = folder + "/Brisolt.INI";
    store(settings, "[S]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(settings, QFile::ReadOther | QFile::WriteOther |
                                                    QFile::ReadOwner | QFile::WriteOwner));
    // Others may create entries in the folder but not read it, so the folder can never be opened
    // for flushing.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::WriteOther | QFile::ExeOther |
                                                  QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner));
    QString failure;
    bool written = true;
    {
        AsUser user(nobody);
        // The scope restores root before the checks below read the files.
        written = platform::ini::writeString(settings, "S", "k", "2", failure);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, QStringLiteral("permission refusée"));
    EXPECT_EQ(stored(settings), QByteArray("[S]\r\nk=1\r\n"));
    // Only the hidden lock file was added; no temporary file is left beside the old contents.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({".Brisolt.INI.lock", "Brisolt.INI"}));
}

// ---- Two running copies writing one journal ----

const char* const childMarker = "BRISOLT_TEST_STORED_FILE_WRITER";
// Both copies run at once, so their 120 entries each interleave in one journal.
constexpr int entriesPerCopy = 120;

// What one running copy does: entries written one by one, or the tidying
// run again and again.
void workAsACopy(const QByteArray& role, const QString& journal)
{
    // The "tidy" role only tidies; any other role writes keys 0 to 119 in a section named after
    // itself.
    if (role == "tidy") {
        for (int i = 0; i < entriesPerCopy; ++i)
            TidyIniFile(journal, false);
        return;
    }
    for (int i = 0; i < entriesPerCopy; ++i)
        IniWriteString(QString::fromLatin1(role), QStringLiteral("%1").arg(i), "DUPONT Jean",
                       journal);
}

std::unique_ptr<QProcess> startCopy(const QByteArray& role, const QString& journal)
{
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childMarker), QString::fromLatin1(role));
    environment.insert(QStringLiteral("BRISOLT_TEST_JOURNAL"), journal);
    environment.insert(QStringLiteral("GTEST_FILTER"), QString::fromUtf8(self->test_suite_name()) +
                                                           '.' + QString::fromUtf8(self->name()));
    auto copy = std::make_unique<QProcess>();
    copy->setProcessEnvironment(environment);
    copy->setProcessChannelMode(QProcess::MergedChannels);
    // Started but not waited for, so both copies run at the same time.
    copy->start(QCoreApplication::applicationFilePath(), QStringList());
    return copy;
}

class TwoRunningCopies : public StoredFiles,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
};

TEST_P(TwoRunningCopies, LoseNoJournalEntry)
{
    if (qEnvironmentVariableIsSet(childMarker)) {
        // Child side: the role and the journal path come from the environment.
        workAsACopy(qgetenv(childMarker), qEnvironmentVariable("BRISOLT_TEST_JOURNAL"));
        return;
    }
    const QString journal = path("_JOURNAL.LOG");
    // A section written before either copy starts must survive both of them.
    store(journal, "[ancienne]\r\n0=MARTIN Luc\r\n");
    std::unique_ptr<QProcess> copies[] = {startCopy(GetParam().first, journal),
                                          startCopy(GetParam().second, journal)};
    for (const auto& copy : copies) {
        // The wait is in milliseconds: 100 seconds for each copy.
        ASSERT_TRUE(copy->waitForFinished(100000));
        const QByteArray output = copy->readAll();
        EXPECT_EQ(copy->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    EXPECT_EQ(IniReadString("ancienne", "0", QString(), journal), "MARTIN Luc");
    for (const char* role : {GetParam().first, GetParam().second}) {
        // The tidying copy writes no entries of its own.
        if (QByteArray(role) == "tidy")
            continue;
        int missing = 0;
        for (int i = 0; i < entriesPerCopy; ++i)
            missing += IniReadString(role, QString::number(i), QString(), journal) != "DUPONT Jean";
        EXPECT_EQ(missing, 0) << role;
    }
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, TwoRunningCopies,
                         ::testing::Values(std::pair{"premier", "second"},
                                           std::pair{"premier", "tidy"}));

TEST_F(StoredFiles, TheLockFileStandsHiddenBesideItsFile)
{
    // The lock file lies in the same folder as its file, with a leading dot and ".lock" added; a
    // bare name gives a bare lock name.
    EXPECT_EQ(platform::FileLock::lockPathOf("/a/b/_JOURNAL.LOG"), "/a/b/._JOURNAL.LOG.lock");
    EXPECT_EQ(platform::FileLock::lockPathOf("liste.txt"), ".liste.txt.lock");
    const QString journal = path("_JOURNAL.LOG");
    IniWriteString("S", "k", "v", journal);
    EXPECT_TRUE(QFileInfo::exists(path("._JOURNAL.LOG.lock")));
}

} // namespace
