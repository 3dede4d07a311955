#pragma once

#include "tests/support/TestMount.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// A file system of its own, 256 KB, mounted for one test in a temporary
// folder, so the test can fill it and see what the tool does on a full disk.
// Mounting takes the superuser (continuous integration runs as root); any
// other run skips the test and says why.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override;

    // A path on the disk.
    QString onDisk(const QString& name) const;

    // Fills the disk with a filler file until not one byte more fits, then
    // gives back `room` bytes of it.
    void fill(qint64 room = 0) const;

private:
    QTemporaryDir m_mountPoint;
    std::optional<TestMount> m_disk;
};
