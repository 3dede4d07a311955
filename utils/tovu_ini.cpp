#include "utils/tovu_ini.h"

#include "platform/DateFormat.h"
#include "platform/Executable.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFileInfo>

// ---- Settings file access ----

// ---- Window geometry and check states ----

// ---- Journal tidying ----

// ---- Executable identity and title line ----

namespace {

// The system's own case changes touch the letters A-Z and a-z only.
QString asciiUpper(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString exeFileName()
{
    const QString path = platform::executablePath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// The folder keeps its case: on a case-sensitive file system a lower-cased
// folder names another folder, usually a missing one.
QString GetExeFolder()
{
    const QString path = platform::executablePath();
    return platform::includeTrailingPathDelimiter(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString GetExeBaseName(bool upperCase)
{
    const QString fileName = exeFileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    return upperCase ? asciiUpper(baseName) : baseName;
}

QString GetExeVersion()
{
    const std::optional<platform::FileVersion> version = platform::executableVersion();
    const quint16 major = version ? version->major : 0xFFFF;
    const quint16 minor = version ? version->minor : 0xFFFF;
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

QString GetExeFileDate(const QString& datePattern)
{
    const QFileInfo file(platform::executablePath());
    if (!file.exists() || file.isDir())
        return QString();
    const QDateTime written = file.lastModified();
    if (!written.isValid())
        return QString();
    return platform::formatDate(datePattern, written.date());
}

QString BuildTitleLine(const QString& note, const QString& datePattern)
{
    return QStringLiteral("%1 %2 | Korvel ***{:- %3 | %4")
        .arg(asciiUpper(GetExeBaseName(false)), GetExeVersion(), note, GetExeFileDate(datePattern));
}

// ---- Trash ----
