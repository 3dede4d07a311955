#include "platform/files/TemporaryItems.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/shell/Trash.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kPrefix[] = ".brisolt-";

// Short, and the same for every process of this machine across restarts.
QByteArray thisMachine()
{
    static const QByteArray machine = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty())
            id = QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(),
                                          QCryptographicHash::Sha1)
                     .toHex();
        return id.left(16);
    }();
    return machine;
}

// When the process started, in clock ticks since the machine started (the
// 22nd field of its stat line); empty when no such process runs.
QByteArray startTimeOf(const QByteArray& pid)
{
    QFile stat(QString::fromLatin1("/proc/" + pid + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name, in parentheses, may hold blanks of its own.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19);
}

QByteArray owner()
{
    const QByteArray pid = QByteArray::number(::getpid());
    return thisMachine() + '-' + pid + '-' + startTimeOf(pid);
}

// True for an item of the tool's own naming whose process is gone: same
// machine, and the process either ended or its number now belongs to a
// process started at another time. Items of another machine, named by an
// older version without their owner, or of a process that runs but cannot be
// looked at (another user's, where /proc hides them) are left alone.
bool isStale(const QByteArray& name)
{
    if (!name.startsWith(kPrefix))
        return false;
    const QList<QByteArray> parts = name.mid(int(sizeof kPrefix - 1)).split('-');
    if (parts.size() != 5 || parts[1] != thisMachine() || parts[3].isEmpty())
        return false;
    bool isNumber = false;
    const int pid = parts[2].toInt(&isNumber);
    if (!isNumber || pid <= 0)
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray started = startTimeOf(parts[2]);
    return !started.isEmpty() && started != parts[3];
}

} // namespace

QByteArray temporaryItemTemplate(const QByteArray& folder, const char* kind)
{
    const QByteArray base = folder.endsWith('/') ? folder : folder + '/';
    return base + kPrefix + kind + '-' + owner() + "-XXXXXX";
}

void trashStaleTemporaryItems(const QByteArray& folder)
{
    bool listed = false;
    const QByteArray base = folder.endsWith('/') ? folder : folder + '/';
    for (const QByteArray& name : fs::entriesOf(folder, listed))
        if (isStale(name))
            moveToTrashQuietly(decodeFileName(QByteArray(base + name).constData()));
}

} // namespace platform
