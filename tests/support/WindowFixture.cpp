#include "tests/support/WindowFixture.h"

#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"

#include <QDir>

void WindowOverDataFolder::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    platform::executableSeam::setPath(m_root.filePath(QStringLiteral("Brisolt")));
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("Patients")));
    m_form = std::make_unique<TForm1>();
    m_form->JvDirectory_DATA->setText(dataFolder());
    platform::messageSeam::clear();
}

void WindowOverDataFolder::TearDown()
{
    m_form.reset();
    platform::executableSeam::reset();
    platform::messageSeam::clear();
}

QString WindowOverDataFolder::dataFolder() const
{
    return m_root.filePath(QStringLiteral("Patients"));
}

void WindowOverDataFolder::addFolders(const QStringList& names) const
{
    for (const QString& name : names)
        ASSERT_TRUE(QDir(dataFolder()).mkpath(name)) << name.toStdString();
}
