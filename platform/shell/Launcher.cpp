#include "platform/shell/Launcher.h"

#include "platform/files/FileSystem.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {
namespace {

QString withoutTrailingBlanksAndStops(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype end = path.size();
    while (end > nameStart &&
           (path[end - 1] == QLatin1Char(' ') || path[end - 1] == QLatin1Char('.')))
        --end;
    return path.left(end);
}

// Hands a file or folder to the desktop's opener (xdg-open), which shows a
// folder in the file manager and a file in its usual program. The path goes
// as one argument, made absolute, never through a shell.
int openWithDesktop(const QString& path)
{
    // An absolute path never begins with "-", so the opener cannot take it for an option.
    const QString absolute = fs::absolutePath(path);
    if (absolute.isEmpty())
        return OpenerNotFound;
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {absolute});
    return started ? OpenerStarted : OpenerNotFound;
}

} // namespace

int exploreFolder(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return OpenerNoAssociation;
    return openWithDesktop(path);
}

int openTextFile(const QString& fileName)
{
    return openWithDesktop(withoutTrailingBlanksAndStops(fileName));
}

} // namespace platform
