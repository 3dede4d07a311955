/*
 * Tests how the main window starts: its title before and at the first showing, how command-line
 * words become the search text and an immediate folder search, and how keys, stored options,
 * visual styles, fonts and uncaught exceptions behave then. The StartUp fixture gives each test a
 * program file with a fixed modification time and a data folder of four subfolders. Its start()
 * sets the arguments through the command-line seam, then creates and shows the form. Tests that
 * need a real process run this test binary again. An environment marker sends the child into its
 * checking branch, and GTEST_FILTER limits it to the current test. Messages the program would show
 * are read back through the message seam.
 */
#include "app/Unit1.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/FontConfigWarmUp.h"
#include "platform/runtime/MessageBox.h"
#include "platform/style/StyleManager.h"
#include "utils/tovu_ini.h"

#include "tests/support/ProjectVersion.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::DialogButton;
using platform::DialogType;

namespace {

// The program as it starts: its executable written on 3 February 2022 in a
// temporary folder, a data folder of patients, and the given command line.
class StartUp : public ExecutableFolder {
protected:
    // Creates an empty file named after the program in the executable's folder and gives it a
    // fixed modification time, which the title's date part is checked against. It then makes four
    // subfolders under data, three of them starting with "DU", so the "DU" searches below find
    // three rows.
    void SetUp() override
    {
        // Runs first: m_root and inFolder() used below belong to the base fixture.
        ExecutableFolder::SetUp();
        QFile file(inFolder(QStringLiteral("Brisolt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // setFileTime works only on an open file, hence the WriteOnly open just above.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2022, 2, 3), QTime(9, 0)),
                                     QFileDevice::FileModificationTime));
        // mkpath also creates the data folder itself on the first pass.
        for (const char* name : {"DUPONT Jean 1950", "DUPONT Jeanne", "DURAND Paul", "MARTIN Luc"})
            ASSERT_TRUE(
                QDir(m_root.path()).mkpath(QStringLiteral("data/") + QString::fromUtf8(name)));
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down the folders it may still
        // refer to.
        m_form.reset();
        ExecutableFolder::TearDown();
    }

    // Builds the form without showing it and without touching the arguments seam, for tests that
    // do not start from a command line; replacing m_form destroys any earlier form.
    TForm1& create()
    {
        m_form = std::make_unique<TForm1>();
        // Set after construction but before showing; the rows the argument tests expect come from
        // this folder, so the search they check runs no earlier than this.
        m_form->JvDirectory_DATA->setText(m_root.filePath(QStringLiteral("data")));
        return *m_form;
    }
    // The arguments go to the seam before the form exists, so they are in place whenever the form
    // reads them during construction or its first showing.
    TForm1& start(const QStringList& arguments)
    {
        platform::commandLineSeam::setArguments(arguments);
        create();
        m_form->show();
        // The focus checks in the tests only mean something once the window is active; EXPECT
        // rather than ASSERT lets the form still be returned if activation times out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return *m_form;
    }

    // Owned by the fixture so TearDown can destroy the window before the base fixture's TearDown
    // runs.
    std::unique_ptr<TForm1> m_form;
};

TEST_F(StartUp, WithoutArgumentsNothingIsSearchedAndTheFocusIsInTheSearchBox)
{
    TForm1& form = start({});
    // The name part is the upper-cased name of the file written in SetUp, and the date part is
    // that file's modification time in day/month/year order.
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("BRISOLT %1 | Korvel ***{:-  | 03/02/2022").arg(projectMajorMinor()));
    EXPECT_EQ(form.Cherche->currentText(), QString());
    EXPECT_EQ(form.ListBox1->count(), 0);
    // With no search made, the list panel keeps its default caption rather than a count of found
    // folders.
    EXPECT_EQ(form.panel_liste->caption(), QStringLiteral("Liste des sous-dossiers trouvés :"));
    EXPECT_EQ(QApplication::focusWidget(), form.Cherche);
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

TEST_F(StartUp, TheLayoutCaptionIsReplacedBeforeTheFirstShowing)
{
    TForm1& form = create();
    // Straight after construction the form still carries the caption from its layout.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brisolt : ***{:- 1.21.03"));
    QString titleWhenShown;
    // Records the title at the moment the Show event is delivered, which proves the caption was
    // replaced before that event rather than after it; returning false lets the form handle the
    // event as usual.
    struct Watcher : QObject {
        QString* title;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                *title = static_cast<QWidget*>(watched)->windowTitle();
            return false;
        }
    } watcher;
    watcher.title = &titleWhenShown;
    form.installEventFilter(&watcher);
    form.show();
    // Removed right after show() so only the first showing is recorded.
    form.removeEventFilter(&watcher);
    EXPECT_TRUE(
        titleWhenShown.startsWith(QStringLiteral("BRISOLT %1 | Korvel").arg(projectMajorMinor())));
}

// One command line: the arguments given to the seam, the text expected in the search box, and the
// rows expected in the list, in order.
struct CommandLineCase {
    QStringList arguments;
    QString searchText;
    QStringList rows;
};

// Builds on StartUp so each case gets fresh folders and its own form.
class StartUpWithArguments : public StartUp,
                             public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(StartUpWithArguments, JoinsTrimsAndSearches)
{
    const CommandLineCase& c = GetParam();
    TForm1& form = start(c.arguments);
    EXPECT_EQ(form.Cherche->currentText(), c.searchText);
    EXPECT_EQ(form.ListBox1->items(), c.rows);
    // The first row is selected whenever the search finds any row; -1 means no selection.
    EXPECT_EQ(form.ListBox1->itemIndex(), c.rows.isEmpty() ? -1 : 0);
    EXPECT_EQ(QApplication::focusWidget(), form.Cherche);
}

// The words are joined with one space and only the ends of the joined text are trimmed. In the
// fourth case, the first argument's two trailing blanks plus the joining space give three blanks,
// so no folder matches. In the last case, a tab and a newline are trimmed like blanks, leaving
// "MA", which matches one folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpWithArguments,
    ::testing::Values(
        CommandLineCase{{QStringLiteral("DUPONT"), QStringLiteral("Jean")},
                        QStringLiteral("DUPONT Jean"),
                        {QStringLiteral("DUPONT Jean 1950"), QStringLiteral("DUPONT Jeanne")}},
        // One character: no search.
        CommandLineCase{{QStringLiteral("D")}, QStringLiteral("D"), {}},
        // A quoted argument keeps its inner blanks and loses those at the ends.
        CommandLineCase{{QStringLiteral("  DUPONT Jean 1950  ")},
                        QStringLiteral("DUPONT Jean 1950"),
                        {QStringLiteral("DUPONT Jean 1950")}},
        CommandLineCase{{QStringLiteral("DUPONT  "), QStringLiteral("Jean")},
                        QStringLiteral("DUPONT   Jean"),
                        {}},
        CommandLineCase{
            {QStringLiteral("\tMA\n")}, QStringLiteral("MA"), {QStringLiteral("MARTIN Luc")}}));

// A real start: this test program runs itself again with a command line that
// Qt would take as its own options, and the second run checks the window.
TEST(RealCommandLine, EveryArgumentIsSearchTextNoneIsReadByQt)
{
    // "-reverse" and "-style windows" are options QApplication normally consumes; the child must
    // see all four words as search text.
    const QStringList arguments{QStringLiteral("-reverse"), QStringLiteral("-style"),
                                QStringLiteral("windows"), QStringLiteral("du")};
    const char* marker = "BRISOLT_TEST_STARTED_AGAIN";
    if (qEnvironmentVariableIsSet(marker)) {
        QTemporaryDir root;
        // The child runs outside the StartUp fixture, so it points the executable path at a name
        // in its own temporary folder and resets that path before returning.
        platform::executableSeam::setPath(root.filePath(QStringLiteral("Brisolt")));
        // Drops any arguments set by a test so commandLineArguments() reflects the child's real
        // command line.
        platform::commandLineSeam::reset();
        EXPECT_EQ(platform::commandLineArguments(), arguments);
        // Neither option took effect: the layout stays left to right and the style is not the one
        // named.
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        EXPECT_NE(QApplication::style()->name(), QStringLiteral("windows"));
        TForm1 form;
        form.show();
        EXPECT_EQ(form.Cherche->currentText(), QStringLiteral("-reverse -style windows du"));
        EXPECT_FALSE(form.isRightToLeft());
        platform::executableSeam::reset();
        return;
    }
    // Parent side: run this binary again with the same arguments, filtered to this single test.
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(marker), QStringLiteral("1"));
    environment.insert(QStringLiteral("GTEST_FILTER"), QString::fromUtf8(self->test_suite_name()) +
                                                           '.' + QString::fromUtf8(self->name()));
    QProcess again;
    again.setProcessEnvironment(environment);
    // Merged channels put the child's gtest report and its errors in one text for the failure
    // message.
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QCoreApplication::applicationFilePath(), arguments);
    // The wait is in milliseconds: 60 seconds.
    ASSERT_TRUE(again.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(again.readAll());
    EXPECT_EQ(again.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough, because a filter that matches no test also exits with 0;
    // the summary line proves exactly one test ran and passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The program started for real from a folder of its own: this test program
// is copied there (written on 3 February 2022) and runs itself from it.
struct ExecutableFolderCase {
    // Raw bytes of the folder name, since it may not be valid text.
    QByteArray folder;
    // Whether the program may keep its settings, history and journals in that folder.
    bool usable;
};

class StartUpFromItsFolder : public ::testing::TestWithParam<ExecutableFolderCase> {};

// Carries the executable's path as hex, so bytes that are not valid text pass through the
// environment unchanged.
const char* const startedFromFolder = "BRISOLT_TEST_STARTED_FROM";

// In the started copy: its own path, read as the bytes the system knows it
// by, and what the window does with a folder that can or cannot be used.
void checkStartedCopy(const QByteArray& executable, bool usable)
{
    // Comparing hex strings keeps the comparison byte for byte and prints readable bytes when it
    // fails.
    const auto hex = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); };
    EXPECT_EQ(hex(platform::encodeFileName(platform::executablePath())), hex(executable));
    // The program's folder keeps its trailing slash: for ".../folder/test_startup", the expected
    // value is everything up to and including the last '/'.
    EXPECT_EQ(hex(platform::encodeFileName(GetExeFolder())),
              hex(executable.left(executable.lastIndexOf('/') + 1)));
    EXPECT_EQ(ExeFolderUsable(), usable);
    // Cleared so only messages raised while this form lives are counted.
    platform::messageSeam::clear();
    {
        TForm1 form;
        form.show();
        // The name part is now the copy's file name upper-cased, and the date is the modification
        // time the parent gave the copy.
        EXPECT_EQ(form.windowTitle(),
                  QStringLiteral("TEST_STARTUP %1 | Korvel ***{:-  | 03/02/2022")
                      .arg(projectMajorMinor()));
        form.close();
    }
    const QString folder = platform::readableFileName(GetExeFolder());
    QStringList texts;
    for (const platform::MessageRequest& box : platform::messageSeam::shown()) {
        EXPECT_EQ(box.type, DialogType::Error);
        texts.append(box.text);
    }
    const QString opening =
        QStringLiteral("Le dossier du programme \"%1\" ne peut pas être "
                       "utilisé : son nom n'est pas un nom de dossier valide.\r\n")
            .arg(folder);
    // A usable folder raises no message. An unusable one raises two errors with the same opening
    // naming the folder: one at start-up saying nothing will be read or saved, and one on closing
    // saying nothing was saved.
    EXPECT_EQ(texts, usable
                         ? QStringList()
                         : QStringList({opening + "Les réglages, l'historique et les journaux ne "
                                                  "seront ni lus ni enregistrés.",
                                        opening + "Les réglages, l'historique et les journaux "
                                                  "n'ont pas été enregistrés."}));
}

TEST_P(StartUpFromItsFolder, FindsItsOwnFolderAndKeepsItsFilesThereOrNowhere)
{
    if (qEnvironmentVariableIsSet(startedFromFolder)) {
        // Child side: the executable's path comes back from its hex form in the environment.
        checkStartedCopy(QByteArray::fromHex(qgetenv(startedFromFolder)), GetParam().usable);
        return;
    }
    QTemporaryDir root;
    const QByteArray folder = QFile::encodeName(root.path()) + '/' + GetParam().folder;
    // mkdir takes the raw bytes, which a QString path might not reproduce.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // The temporary folder cannot spell a name that is not UTF-8 to remove it.
    struct RemovedAtTheEnd {
        // Declared after root, so on leaving it empties the odd-named folder before QTemporaryDir
        // removes the rest.
        QByteArray folder;
        ~RemovedAtTheEnd() { platform::fs::removeTree(folder); }
    } removed{folder};
    // The copy is made under a plain name with QFile, then moved into the odd-named folder by
    // raw-byte rename.
    const QString staging = root.filePath(QStringLiteral("test_startup"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), staging));
    {
        QFile copy(staging);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        // Set before the rename, which keeps the modification time that the child's title check
        // expects.
        ASSERT_TRUE(copy.setFileTime(QDateTime(QDate(2022, 2, 3), QTime(9, 0)),
                                     QFileDevice::FileModificationTime));
    }
    const QByteArray executable = folder + "/test_startup";
    ASSERT_EQ(::rename(QFile::encodeName(staging).constData(), executable.constData()), 0);
    // Started through a link of a plain name: the system still runs the
    // file in its folder, and reports that file as the running program.
    const QString launcher = root.filePath(QStringLiteral("lanceur"));
    ASSERT_EQ(::symlink(executable.constData(), QFile::encodeName(launcher).constData()), 0);

    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(startedFromFolder), QString::fromLatin1(executable.toHex()));
    environment.insert(QStringLiteral("GTEST_FILTER"), QString::fromUtf8(self->test_suite_name()) +
                                                           '.' + QString::fromUtf8(self->name()));
    QProcess started;
    started.setProcessEnvironment(environment);
    started.setProcessChannelMode(QProcess::MergedChannels);
    // The child starts in the temporary root, not in the folder that holds the executable.
    started.setWorkingDirectory(root.path());
    started.start(launcher, QStringList());
    ASSERT_TRUE(started.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(started.readAll());
    EXPECT_EQ(started.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    struct stat status;
    // The settings file appears beside the executable exactly when the folder is usable.
    EXPECT_EQ(::stat((folder + "/test_startup.INI").constData(), &status) == 0, GetParam().usable);
    if (!GetParam().usable) {
        bool listed = false;
        // An unusable folder holds only the executable: no settings, history, journal or lock file
        // was written into it.
        EXPECT_EQ(platform::fs::entriesOf(folder, listed), QList<QByteArray>({"test_startup"}));
        for (const char* beside : {"/test_startup.INI", "/liste.txt", "/_JOURNAL.LOG"})
            EXPECT_NE(::stat((QByteArray("/") + beside).constData(), &status), 0) << beside;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, StartUpFromItsFolder,
                         ::testing::Values(ExecutableFolderCase{"Cabinet \xC3\xA9t\xC3\xA9", true},
                                           ExecutableFolderCase{"Cabinet \xFF", false}));

TEST_F(StartUp, StoredOptionsApplyAtTheFirstShowing)
{
    TForm1& form = create();
    // Options set before the first showing take effect at that showing: the folder panel is hidden
    // and the window is kept on top.
    form.chk_DOSSIER->setChecked(false);
    form.chk_StayOnTop->setChecked(true);
    form.show();
    EXPECT_FALSE(form.panel_dossier->isVisible());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags on a shown widget hides it in Qt, so the window still being visible
    // shows the flag change was handled at showing.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(StartUp, LayoutOptionsShowThePanelAndLeaveTheWindowAmongOthers)
{
    TForm1& form = start({});
    // With the layout's defaults, the folder panel shows and no stay-on-top flag is set.
    EXPECT_TRUE(form.panel_dossier->isVisible());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(StartUp, EscapeInTheListEmptiesTheSearchBoxAndKeepsTheList)
{
    TForm1& form = start({QStringLiteral("DU")});
    // The "DU" search finds three folders and selects the first; Down then moves the selection to
    // the second row.
    ASSERT_EQ(form.ListBox1->count(), 3);
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Down);
    ASSERT_EQ(form.ListBox1->itemIndex(), 1);

    QTest::keyClick(form.ListBox1, Qt::Key_Escape);

    // Escape in the list returns focus to the search box and empties it, while the list, its
    // selection and its caption still show the earlier "DU" search.
    EXPECT_EQ(QApplication::focusWidget(), form.Cherche);
    EXPECT_EQ(form.Cherche->currentText(), QString());
    EXPECT_EQ(form.ListBox1->count(), 3);
    EXPECT_EQ(form.ListBox1->itemIndex(), 1);
    EXPECT_EQ(form.panel_liste->caption(),
              QStringLiteral("3 dossier(s) trouvé(s) commençant par \"DU\""));
}

TEST_F(StartUp, F5SearchesAgainFromTheListOnly)
{
    TForm1& form = start({QStringLiteral("DU")});
    // The new folder appears after the first search, so only a fresh search can list it.
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("data/DUMAS Eve")));
    form.Cherche->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // F5 in the search box leaves the list as it was; only F5 in the list searches again and finds
    // the fourth folder.
    EXPECT_EQ(form.ListBox1->count(), 3);
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_F5);
    EXPECT_EQ(form.ListBox1->count(), 4);
}

TEST_F(StartUp, TheSearchBoxNeverCompletesFromItsHistory)
{
    TForm1& form = start({});
    // A default editable QComboBox would complete "MA" inline from this history item; the text
    // must stay exactly as typed.
    form.Cherche->addItem(QStringLiteral("MARTIN Luc"));
    form.Cherche->setEditText(QString());
    QTest::keyClicks(form.Cherche->lineEdit(), QStringLiteral("MA"));
    EXPECT_EQ(form.Cherche->currentText(), QStringLiteral("MA"));
    // The list row still comes from the folder search, not from the history.
    EXPECT_EQ(form.ListBox1->items(), QStringList{QStringLiteral("MARTIN Luc")});
}

TEST(VisualStyle, IsFoundIgnoringCaseAndApplied)
{
    platform::messageSeam::clear();
    // The name is matched ignoring case; the style's objectName gives its own spelling.
    EXPECT_TRUE(platform::trySetStyle(QStringLiteral("metropolis ui BLUE"), true));
    EXPECT_EQ(QApplication::style()->objectName(), QStringLiteral("Metropolis UI Blue"));
    // The style's palette is applied to the whole application.
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x1e, 0x6f, 0xd9));
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
    // Tests share one QApplication, so the plain style is restored for the tests that follow.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

TEST(VisualStyle, TheLayoutFontsSurviveTheStyleAndTheFirstShowing)
{
    ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), true));
    TForm1 form;
    // StayOnTop is checked so the first showing also changes the window flags, and the fonts must
    // survive that too.
    form.chk_StayOnTop->setChecked(true);
    form.show();
    EXPECT_EQ(form.Cherche->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(form.Cherche->font().bold());
    // The line edit inside the combo box must carry the bold font as well as the combo box itself.
    EXPECT_TRUE(form.Cherche->lineEdit()->font().bold());
    EXPECT_EQ(form.ListBox1->font().pointSize(), 10);
    EXPECT_EQ(form.chk_DEBUT->font().pointSize(), 8);
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// Fonts read on a thread of their own at start-up: the window's fonts resolve
// to the faces the layout's substitutes name, and the locale stays the user's.
TEST(FontConfigWarmUp, LeavesTheLayoutFontsAndTheLocaleAsTheToolkitHasThem)
{
    // Copied into a std::string because a later setlocale call may overwrite the buffer it
    // returns.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    {
        // Constructed, waited on and destroyed inside the scope, so the checks below run after the
        // warm-up thread has finished.
        platform::FontConfigWarmUp warmUp;
        warmUp.wait();
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
    // The checks assume a user locale whose decimal point is a comma.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    for (const bool bold : {false, true}) {
        QFont font(QStringLiteral("Tahoma"), 10);
        font.setBold(bold);
        const QFontInfo resolved(font);
        // Regular and bold requests both resolve to the same substitute face, each with the weight
        // asked for.
        EXPECT_EQ(resolved.family(), QStringLiteral("DejaVu Sans Condensed"));
        EXPECT_EQ(resolved.bold(), bold);
    }
}

TEST(VisualStyle, AMissingStyleIsReportedAndStartUpGoesOn)
{
    platform::messageSeam::clear();
    QApplication::setStyle(QStringLiteral("Fusion"));
    // A missing style returns false, and when reporting is asked for, it raises one error with a
    // single Close button.
    EXPECT_FALSE(platform::trySetStyle(QStringLiteral("Metropolis UI Green"), true));
    ASSERT_EQ(platform::messageSeam::shown().size(), 1);
    const platform::MessageRequest& box = platform::messageSeam::shown().front();
    EXPECT_EQ(box.type, DialogType::Error);
    EXPECT_EQ(box.text, QStringLiteral("Style 'Metropolis UI Green' non trouvé"));
    EXPECT_EQ(box.buttons, QList<DialogButton>{DialogButton::Close});
    // The current style is left as it was; name() gives the lower-case key.
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));

    platform::messageSeam::clear();
    // With reporting turned off, the same failure shows nothing.
    EXPECT_FALSE(platform::trySetStyle(QStringLiteral("Metropolis UI Green"), false));
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

TEST(ApplicationObject, ShowsAnUncaughtExceptionAndGoesOn)
{
    struct Throwing : QObject {
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::User)
                throw std::runtime_error("panne imprévue");
            return QObject::event(event);
        }
    } target;
    platform::messageSeam::clear();
    QEvent event(QEvent::User);
    // The exception is thrown during direct delivery; the application object catches it and shows
    // its text in an error captioned with the program name.
    QCoreApplication::sendEvent(&target, &event);
    ASSERT_EQ(platform::messageSeam::shown().size(), 1);
    const platform::MessageRequest& box = platform::messageSeam::shown().front();
    EXPECT_EQ(box.type, DialogType::Error);
    EXPECT_EQ(box.caption, QStringLiteral("Brisolt"));
    EXPECT_EQ(box.text, QStringLiteral("panne imprévue"));

    // A posted event goes through the event loop, and the second exception is reported there too,
    // so handling goes on after the first.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::messageSeam::shown().size(), 2);
}

} // namespace
