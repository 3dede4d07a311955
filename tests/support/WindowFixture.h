#pragma once

#include "app/Unit1.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A window whose executable lies in a temporary folder, so its settings and
// history stay there, set to search a data folder of real sub-folders.
class WindowOverDataFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const;
    void addFolders(const QStringList& names) const;

    QTemporaryDir m_root;
    std::unique_ptr<TForm1> m_form;
};
