#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A data home of the test's own, so the desktop's trash the code writes to
// starts empty and is never the user's: XDG_DATA_HOME names a temporary
// folder while the object lives, and gets its old value back afterwards.
class PrivateTrash {
public:
    PrivateTrash();
    ~PrivateTrash();
    PrivateTrash(const PrivateTrash&) = delete;
    PrivateTrash& operator=(const PrivateTrash&) = delete;

    QString path() const { return m_dataHome.path(); }
    QString filePath(const QString& relative) const { return m_dataHome.filePath(relative); }

private:
    QTemporaryDir m_dataHome;
    QByteArray m_savedDataHome;
};
