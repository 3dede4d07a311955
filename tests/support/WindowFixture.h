#pragma once

#include "app/Unit1.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The program's executable stands in a temporary folder, so its settings,
// history and journals are written there, and the trash lies under the same
// folder (XDG_DATA_HOME). Every test seam is back at rest before and after.
class ExecutableFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the executable another name inside the folder.
    void nameExecutable(const QString& fileName) const;
    QString inFolder(const QString& name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;

private:
    QByteArray m_savedDataHome;
};

// A window over that folder, set to search a data folder of real sub-folders.
class WindowOverDataFolder : public ExecutableFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const;
    void addFolders(const QStringList& names) const;

    std::unique_ptr<TForm1> m_form;
};
