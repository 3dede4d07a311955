// The install as a user makes it: cmake --install of the built program into a
// folder of its own, with the menu entry and icon in a private XDG data
// folder, then the installed executable started and closed for real.
#include "tests/support/Bytes.h"
#include "tests/support/TestMount.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString buildFolder = QStringLiteral(BRISOLT_BUILD_DIR);
const QString cmakeCommand = QStringLiteral(BRISOLT_CMAKE_COMMAND);
const QString sourceFolder = QStringLiteral(BRISOLT_SOURCE_DIR);
const QString windowReporter = QStringLiteral(BRISOLT_WINDOW_REPORTER);

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(content), content.size());
}

struct Outcome {
    int exitCode = -1;
    QString output;
};

// What a user's earlier runs left in the folder: the settings file in the
// Windows encoding, a history with a byte-order mark, journals in the
// encodings the Windows tool wrote, and the revision notes.
QList<QPair<QString, QByteArray>> userFiles(const QString& dataFolder)
{
    return {
        {QStringLiteral("Brisolt.INI"),
         "[DOSSIER]\r\nDATA=" + dataFolder.toUtf8() +
             "\r\n[CASES_A_COCHER]\r\nchk_LOG=0\r\n; r\xe9glages de l'ancienne version\r\n"},
        {QStringLiteral("liste.txt"), "\xef\xbb\xbf"
                                      "DUPONT Jean\r\nDURAND Marie\r\n"},
        {QStringLiteral("_JOURNAL.LOG"), "[14/12/2026]\r\n10:00:00=DUPONT Jean\r\n"},
        {QStringLiteral("_DOSSIERS.LOG"), bytes("\xff\xfe[\0D\0U\0]\0\r\0\n\0")},
        {QStringLiteral("_REVISIONS.TXT"), "1.21 : premi\xc3\xa8re version\n"},
    };
}

class Install : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.filePath(QStringLiteral("Mon Brisolt"));
        m_dataHome = m_root.filePath(QStringLiteral("share"));
        m_data = m_root.filePath(QStringLiteral("patients"));
        for (const char* patient : {"DUPONT Jean", "DURAND Marie", "MARTIN Luc"})
            ASSERT_TRUE(QDir().mkpath(m_data + QLatin1Char('/') + QLatin1String(patient)));
    }

    Outcome install(const QString& folder, const QString& dataHome)
    {
        QProcess cmake;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.remove(QStringLiteral("DESTDIR"));
        cmake.setProcessEnvironment(environment);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(cmakeCommand,
                    {QStringLiteral("--install"), buildFolder, QStringLiteral("--prefix"), folder});
        if (!cmake.waitForFinished(60000))
            return {};
        return {cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1,
                QString::fromLocal8Bit(cmake.readAll())};
    }

    Outcome install() { return install(m_folder, m_dataHome); }

    void placeOldInstall()
    {
        ASSERT_TRUE(QDir().mkpath(m_folder));
        writeAll(m_folder + QStringLiteral("/Brisolt"), "#!/bin/sh\nexit 3\n");
        for (const auto& [name, content] : userFiles(m_data))
            writeAll(m_folder + QLatin1Char('/') + name, content);
        QFile::setPermissions(m_folder + QStringLiteral("/Brisolt"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts the installed program offscreen with a search text, the window
    // reporter loaded into it; returns once its window has been shown.
    void start(QProcess& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LD_PRELOAD"), windowReporter);
        // In a sanitized build the reporter is loaded ahead of the sanitizer's
        // own runtime, which that runtime would refuse.
        const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizerOptions + (sanitizerOptions.isEmpty() ? "" : ":") +
                               QStringLiteral("verify_asan_link_order=0"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_root.path());
        program.start(m_folder + QStringLiteral("/Brisolt"), arguments);
        ASSERT_TRUE(program.waitForStarted(10000)) << qPrintable(program.errorString());
        while (!program.canReadLine())
            ASSERT_TRUE(program.waitForReadyRead(30000))
                << "no window shown: " << program.readAllStandardError().constData();
    }

    // Asks the program's window to close, as the user does, and waits for the
    // program to end.
    static void close(QProcess& program)
    {
        program.write("\n");
        program.closeWriteChannel();
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    }

    QString entryPath() const
    {
        return m_dataHome + QStringLiteral("/applications/brisolt.desktop");
    }
    QString iconPath() const
    {
        return m_dataHome + QStringLiteral("/icons/hicolor/32x32/apps/brisolt.png");
    }

    QTemporaryDir m_root;
    QString m_folder;
    QString m_dataHome;
    QString m_data;
};

TEST_F(Install, ReplacesTheExecutableAndLeavesEveryUserFileAsItWas)
{
    placeOldInstall();
    QMap<QString, QDateTime> written;
    for (const auto& [name, content] : userFiles(m_data))
        written[name] = QFileInfo(m_folder + QLatin1Char('/') + name).lastModified();

    for (int round = 1; round <= 2; ++round) {
        const Outcome outcome = install();
        ASSERT_EQ(outcome.exitCode, 0) << "round " << round << ": " << qPrintable(outcome.output);

        const QString executable = m_folder + QStringLiteral("/Brisolt");
        EXPECT_EQ(readAll(executable), readAll(buildFolder + QStringLiteral("/Brisolt")));
        EXPECT_TRUE(QFileInfo(executable).isExecutable());
        for (const auto& [name, content] : userFiles(m_data)) {
            const QString path = m_folder + QLatin1Char('/') + name;
            EXPECT_EQ(readAll(path), content) << "round " << round << ": " << qPrintable(name);
            EXPECT_EQ(QFileInfo(path).lastModified(), written[name]) << qPrintable(name);
        }
        QStringList expected{QStringLiteral("Brisolt")};
        for (const auto& [name, content] : userFiles(m_data))
            expected << name;
        expected.sort();
        EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                           QDir::Name),
                  expected);
    }
}

TEST_F(Install, AddsAValidMenuEntryAndIconThatNameTheInstalledProgram)
{
    const Outcome outcome = install();
    ASSERT_EQ(outcome.exitCode, 0) << qPrintable(outcome.output);

    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(QStringLiteral("desktop-file-validate"), {entryPath()});
    ASSERT_TRUE(validator.waitForFinished(30000)) << qPrintable(validator.errorString());
    EXPECT_EQ(validator.exitCode(), 0);
    EXPECT_EQ(validator.readAll(), QByteArray());

    const QByteArray entry = readAll(entryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.constData();
    for (const QByteArray& line :
         {"Exec=\"" + m_folder.toUtf8() + "/Brisolt\"", "TryExec=" + m_folder.toUtf8() + "/Brisolt",
          QByteArray("Icon=brisolt"), QByteArray("StartupWMClass=Brisolt")})
        EXPECT_TRUE(entry.split('\n').contains(line)) << line.constData() << "\n"
                                                      << entry.constData();
    EXPECT_EQ(readAll(iconPath()), readAll(sourceFolder + QStringLiteral("/res/brisolt.png")));
}

TEST_F(Install, InstalledProgramSearchesItsOwnSettingsDataFolderAndSavesBesideItself)
{
    placeOldInstall();
    ASSERT_EQ(install().exitCode, 0);

    QProcess program;
    start(program, {QStringLiteral("du")});
    // The rows found for "du" in the data folder the old settings name; the
    // names by which the desktop joins the window to the installed entry.
    EXPECT_EQ(program.readLine().trimmed(), QByteArray("shown 2 brisolt Brisolt"));
    close(program);

    // The close saved the window's settings into the installed folder's file,
    // keeping what it held.
    const QByteArray settings = readAll(m_folder + QStringLiteral("/Brisolt.INI"));
    EXPECT_TRUE(settings.contains("[Brisolt]\r\nForm1=")) << settings.constData();
    EXPECT_TRUE(settings.contains("DATA=" + m_data.toUtf8() + "\r\n")) << settings.constData();
    EXPECT_TRUE(settings.contains("; r\xe9glages de l'ancienne version\r\n"));
}

TEST_F(Install, ARunningCopyGoesOnWhileTheProgramIsInstalledAgain)
{
    ASSERT_EQ(install().exitCode, 0);
    QProcess program;
    start(program, {QStringLiteral("du")});

    const Outcome again = install();
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.output);
    EXPECT_EQ(program.state(), QProcess::Running);
    close(program);
}

// A folder that cannot be written stops the install before anything changes:
// the old executable, the user's files and the desktop's entries stay as they
// were, and the message names the folder.
TEST_F(Install, AFolderThatCannotBeWrittenChangesNothing)
{
    placeOldInstall();
    const QString plainFile = m_root.filePath(QStringLiteral("a file"));
    writeAll(plainFile, "text");
    const QString lockedHome = m_root.filePath(QStringLiteral("locked share"));
    ASSERT_TRUE(QDir().mkpath(lockedHome));

    struct Case {
        const char* what;
        QString folder;
        QString dataHome;
        QString locked; // shown read-only during the install
        QString named;
    };
    const QList<Case> cases{
        {"read-only program folder", m_folder, m_dataHome, m_folder, m_folder},
        {"program folder under a plain file", plainFile + QStringLiteral("/Brisolt"), m_dataHome,
         QString(), plainFile},
        {"read-only menu entry folder", m_folder, lockedHome, lockedHome, lockedHome},
    };
    for (const Case& c : cases) {
        std::optional<TestMount> lock;
        if (!c.locked.isEmpty()) {
            lock.emplace(TestMount::readOnlyView(c.locked));
            if (!lock->mounted())
                GTEST_SKIP() << qPrintable(lock->failure());
        }
        const Outcome outcome = install(c.folder, c.dataHome);
        EXPECT_NE(outcome.exitCode, 0) << c.what;
        EXPECT_TRUE(outcome.output.simplified().contains(QStringLiteral("cannot install into")))
            << c.what << ": " << qPrintable(outcome.output);
        EXPECT_TRUE(outcome.output.simplified().contains(c.named))
            << c.what << ": " << qPrintable(outcome.output);
        EXPECT_EQ(readAll(m_folder + QStringLiteral("/Brisolt")), "#!/bin/sh\nexit 3\n") << c.what;
        for (const auto& [name, content] : userFiles(m_data))
            EXPECT_EQ(readAll(m_folder + QLatin1Char('/') + name), content) << c.what;
        EXPECT_FALSE(QFileInfo::exists(m_dataHome)) << c.what;
        EXPECT_TRUE(QDir(lockedHome).isEmpty()) << c.what;
    }
}

} // namespace
