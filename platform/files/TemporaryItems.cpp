#include "platform/files/TemporaryItems.h"

#include "platform/files/FileSystem.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kPrefix[] = ".brisolt-";
constexpr int kRandomLength = 6; // as mkostemp and mkdtemp fill XXXXXX

struct KindName {
    TemporaryKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {TemporaryKind::Copy, "copy"},
    {TemporaryKind::Move, "move"},
    {TemporaryKind::Save, "save"},
    {TemporaryKind::Aside, "aside"},
};

QByteArray nameOf(TemporaryKind kind)
{
    for (const KindName& known : kKinds)
        if (known.kind == kind)
            return known.name;
    return {};
}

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

QByteArray withSlash(const QByteArray& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

bool isRandomPart(const QByteArray& part)
{
    if (part.size() != kRandomLength)
        return false;
    for (const char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// True when the process that owns an item of this machine is gone: it ended,
// or its number now belongs to a process started at another time. A process
// that runs but cannot be looked at counts as running.
bool processIsGone(const QByteArray& pidText, const QByteArray& started)
{
    bool isNumber = false;
    const int pid = pidText.toInt(&isNumber);
    if (!isNumber || pid <= 0 || started.isEmpty())
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray now = startTimeOf(pidText);
    return !now.isEmpty() && now != started;
}

// What a name of the tool's own form tells:
// .brisolt-<kind>-<machine>-<pid>-<start>-<random>[-<original name>].
struct OwnName {
    TemporaryKind kind;
    QByteArray machine;
    QByteArray pid;
    QByteArray started;
    QByteArray originalName; // only for an item put aside: the rest of the name, any bytes
};

std::optional<OwnName> readOwnName(const QByteArray& name)
{
    if (!name.startsWith(kPrefix))
        return std::nullopt;
    QList<QByteArray> parts;
    qsizetype from = qsizetype(sizeof kPrefix - 1);
    while (from >= 0 && parts.size() < 5) {
        const qsizetype dash = name.indexOf('-', from);
        parts.append(name.mid(from, dash < 0 ? -1 : dash - from));
        from = dash < 0 ? -1 : dash + 1;
    }
    if (parts.size() != 5 || !isRandomPart(parts[4]))
        return std::nullopt;
    const auto known = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const KindName& kind) { return parts[0] == kind.name; });
    if (known == std::end(kKinds))
        return std::nullopt;
    OwnName own{known->kind, parts[1], parts[2], parts[3],
                from < 0 ? QByteArray() : name.mid(from)};
    const bool aside = own.kind == TemporaryKind::Aside;
    const bool namesItsPlace =
        !own.originalName.isEmpty() && own.originalName != "." && own.originalName != "..";
    if (aside ? !namesItsPlace : from >= 0)
        return std::nullopt;
    return own;
}

} // namespace

QByteArray temporaryItemTemplate(const QByteArray& folder, TemporaryKind kind)
{
    return withSlash(folder) + kPrefix + nameOf(kind) + '-' + owner() + "-XXXXXX";
}

QByteArray asideItemName(const QByteArray& folder, const QByteArray& originalName)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random;
    for (int i = 0; i < kRandomLength; ++i)
        random += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    const QByteArray hidden =
        kPrefix + nameOf(TemporaryKind::Aside) + '-' + owner() + '-' + random + '-';
    qsizetype room = NAME_MAX - hidden.size();
    if (originalName.size() > room)
        // Never in the middle of a UTF-8 character.
        while (room > 0 && (uchar(originalName.at(room)) & 0xC0) == 0x80)
            --room;
    return withSlash(folder) + hidden + originalName.left(room);
}

QList<StaleItem> staleTemporaryItems(const QByteArray& folder)
{
    QList<StaleItem> stale;
    bool listed = false;
    const QByteArray base = withSlash(folder);
    for (const QByteArray& name : fs::entriesOf(folder, listed)) {
        const std::optional<OwnName> own = readOwnName(name);
        if (!own || own->machine != thisMachine() || !processIsGone(own->pid, own->started))
            continue;
        stale.append({base + name, own->kind,
                      own->originalName.isEmpty() ? QByteArray() : base + own->originalName});
    }
    return stale;
}

} // namespace platform
