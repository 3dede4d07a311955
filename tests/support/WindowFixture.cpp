/*
 * Test fixtures. ExecutableFolder puts every seam at rest, points the executable seam at a file in
 * a temporary folder and XDG_DATA_HOME at its share subfolder, and undoes both in TearDown.
 * WindowOverDataFolder adds a Patients folder, builds the main window with it as the data
 * directory, and destroys the window before the base teardown.
 */
#include "tests/support/WindowFixture.h"

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/text/LocalTime.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/TrayBalloon.h"
#include "platform/widgets/list/DragExec.h"

#include <QDir>
#include <QFile>

namespace {

// The seams as the shared main leaves them: messages answered by the seam,
// no stand-in arguments, clock, screen, drag carrier or recorded balloon.
void restSeams()
{
    // Called from both SetUp and TearDown, so a test neither sees what the previous test set nor
    // leaves anything set for the next.
    platform::executableSeam::reset();
    platform::messageSeam::clear();
    platform::commandLineSeam::setArguments({});
    platform::clockSeam::reset();
    platform::screenSeam::reset();
    platform::dragSeam::reset();
    platform::balloonSeam::clear();
}

} // namespace

void ExecutableFolder::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    restSeams();
    nameExecutable(QStringLiteral("Brisolt"));
    // Saved before it is replaced, so TearDown can give the variable back its old value.
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("share"))));
}

void ExecutableFolder::TearDown()
{
    qputenv("XDG_DATA_HOME", m_savedDataHome);
    restSeams();
}

void ExecutableFolder::nameExecutable(const QString& fileName) const
{
    platform::executableSeam::setPath(m_root.filePath(fileName));
}

void WindowOverDataFolder::SetUp()
{
    ExecutableFolder::SetUp();
    // mkdir fails if the folder already exists; the failed assertion then ends SetUp, and the test
    // does not run.
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("Patients")));
    m_form = std::make_unique<TForm1>();
    m_form->JvDirectory_DATA->setText(dataFolder());
    // Drops any message the window raised while it was being built, so a test sees only messages
    // of its own.
    platform::messageSeam::clear();
}

void WindowOverDataFolder::TearDown()
{
    // The window goes first, while the executable seam and XDG_DATA_HOME still name the test's
    // folder.
    m_form.reset();
    ExecutableFolder::TearDown();
}

QString WindowOverDataFolder::dataFolder() const
{
    return m_root.filePath(QStringLiteral("Patients"));
}

void WindowOverDataFolder::addFolders(const QStringList& names) const
{
    // mkpath makes nested names such as "a/b" in one call; the failing name is printed.
    for (const QString& name : names)
        ASSERT_TRUE(QDir(dataFolder()).mkpath(name)) << name.toStdString();
}
