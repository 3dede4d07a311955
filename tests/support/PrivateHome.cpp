#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>

namespace {

QString startedWithConfigHome;

// The rule of the XDG base folders: a variable that is unset, empty or
// relative counts as not set.
QString configHomeOf(const QByteArray& configHome, const QByteArray& home)
{
    const QString named = QFile::decodeName(configHome);
    return QDir::isAbsolutePath(named)
               ? named
               : QDir(QFile::decodeName(home)).filePath(QStringLiteral(".config"));
}

} // namespace

PrivateHome::PrivateHome()
{
    startedWithConfigHome = configHomeOf(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"));
    const QString home = m_folder.path();
    qputenv("HOME", QFile::encodeName(home));
    const struct {
        const char* variable;
        const char* folder;
    } baseFolders[] = {{"XDG_CONFIG_HOME", ".config"},
                       {"XDG_DATA_HOME", ".local/share"},
                       {"XDG_STATE_HOME", ".local/state"},
                       {"XDG_CACHE_HOME", ".cache"},
                       {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& base : baseFolders) {
        const QString path = QDir(home).filePath(QString::fromLatin1(base.folder));
        QDir().mkpath(path);
        qputenv(base.variable, QFile::encodeName(path));
    }
    // Qt uses a runtime folder only if no one else may enter it.
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString PrivateHome::userConfigHome()
{
    return startedWithConfigHome;
}
