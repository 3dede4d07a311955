#include "utils/tovu_ini.h"

#include "platform/base/Exceptions.h"
#include "platform/base/LineBreak.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileNameText.h"
#include "platform/files/Paths.h"
#include "platform/runtime/Executable.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/DateFormat.h"
#include "platform/text/IniFile.h"
#include "platform/text/IntegerText.h"
#include "platform/text/Regex.h"
#include "platform/text/StoredText.h"
#include "platform/text/TextFile.h"
#include "platform/widgets/FormBounds.h"
#include "platform/widgets/Screen.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

// ---- Settings file access ----

namespace {

const QString checkStatesSection = QStringLiteral("CASES_A_COCHER");

QString settingsPathOr(const QString& path)
{
    return path.isEmpty() ? GetDefaultIniPath() : path;
}

} // namespace

QString GetDefaultIniPath()
{
    try {
        const QString exePath = platform::executablePath();
        if (exePath.isEmpty())
            return QString();
        const qsizetype nameLength = platform::extractFileName(exePath).size();
        return exePath.chopped(nameLength) + GetExeBaseName(false) + QStringLiteral(".INI");
    } catch (...) {
        return QString();
    }
}

void IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& path)
{
    const QString fileName = settingsPathOr(path);
    QString failure;
    if (!platform::ini::writeString(fileName, section, key, value, failure))
        throw platform::EIniFileException(
            QStringLiteral("Impossible d'écrire dans %1").arg(fileName));
}

QString IniReadString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& path)
{
    return platform::ini::readString(settingsPathOr(path), section, key, defaultValue);
}

void IniWriteBool(const QString& section, const QString& key, bool value, const QString& path)
{
    IniWriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), path);
}

bool IniReadBool(const QString& section, const QString& key, bool defaultValue, const QString& path)
{
    QString text = IniReadString(section, key, QString(), path);
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.replace(0, 2, QLatin1Char('$'));
    return platform::tryStrToInt(text).value_or(defaultValue ? 1 : 0) != 0;
}

// ---- Window geometry and check states ----

namespace {

QString geometryText(const platform::FormBounds& bounds)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(bounds.left())
        .arg(bounds.top())
        .arg(bounds.width())
        .arg(bounds.height());
}

// The form's components in the order a form lists what it owns: its controls
// as laid out (the widget tree, depth first), then the rest, such as its
// actions and menu items, in the order they were made.
QList<QObject*> componentsInOrder(QWidget* form)
{
    QList<QObject*> components = form->findChildren<QObject*>();
    std::stable_partition(components.begin(), components.end(),
                          [](const QObject* component) { return component->isWidgetType(); });
    return components;
}

// A menu item that carries a tick.
QAction* asMenuItem(QObject* component)
{
    auto* action = qobject_cast<QAction*>(component);
    return action && action->isCheckable() ? action : nullptr;
}

bool isTicked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

bool savedName(const QString& name)
{
    return platform::asciiLower(name).contains(QLatin1String("chk_"));
}

bool restoredName(const QString& name)
{
    return name.startsWith(QLatin1String("chk_"));
}

} // namespace

void SaveFormGeometry(QWidget* form, const QString& path)
{
    const QString fileName = settingsPathOr(path);
    IniWriteString(GetExeBaseName(false), form->objectName(),
                   geometryText(platform::FormBounds(form)), fileName);
}

// A value with fewer than four parts restores the parts it has and leaves the
// rest of the geometry as it is; the corrections still apply to what was set.
void LoadFormGeometry(QWidget* form, const QString& path)
{
    const QString fileName = settingsPathOr(path);
    platform::FormBounds bounds(form);
    const TarrayOfString parts = SplitText(
        IniReadString(GetExeBaseName(false), form->objectName(), geometryText(bounds), fileName),
        QStringLiteral(":"));

    if (parts.size() > 0) {
        bounds.setLeft(platform::strToInt(parts[0]));
        const int workAreaWidth = platform::primaryWorkArea().width();
        if (bounds.left() > workAreaWidth)
            bounds.setLeft(workAreaWidth - bounds.width());
    }
    if (parts.size() > 1) {
        bounds.setTop(platform::strToInt(parts[1]));
        if (bounds.top() < 0)
            bounds.setTop(0);
    }
    if (parts.size() > 2) {
        bounds.setWidth(platform::strToInt(parts[2]));
        const int workAreaWidth = platform::primaryWorkArea().width();
        if (bounds.width() > workAreaWidth)
            bounds.setWidth(workAreaWidth);
    }
    if (parts.size() > 3) {
        bounds.setHeight(platform::strToInt(parts[3]));
        const int workAreaHeight = platform::primaryWorkArea().height();
        if (bounds.height() > workAreaHeight)
            bounds.setHeight(workAreaHeight);
    }
}

void SaveCheckStates(QWidget* form, const QString& path)
{
    const QString fileName = settingsPathOr(path);
    for (QObject* component : componentsInOrder(form)) {
        if (!savedName(component->objectName()))
            continue;
        if (QAction* item = asMenuItem(component))
            IniWriteBool(checkStatesSection, item->objectName(), item->isChecked(), fileName);
        else if (auto* box = qobject_cast<QCheckBox*>(component))
            IniWriteBool(checkStatesSection, box->objectName(), isTicked(box), fileName);
    }
}

// A menu item's tick set here runs none of its handlers; a check box whose
// state changes runs its click at once, through its toggled signal.
void LoadCheckStates(QWidget* form, const QString& path)
{
    const QString fileName = settingsPathOr(path);
    for (QObject* component : componentsInOrder(form)) {
        if (!restoredName(component->objectName()))
            continue;
        if (QAction* item = asMenuItem(component)) {
            item->setChecked(
                IniReadBool(checkStatesSection, item->objectName(), item->isChecked(), fileName));
        } else if (auto* box = qobject_cast<QCheckBox*>(component)) {
            box->setChecked(
                IniReadBool(checkStatesSection, box->objectName(), isTicked(box), fileName));
        }
    }
}

TarrayOfString SplitText(const QString& text, const QString& separator)
{
    TarrayOfString parts;
    qsizetype start = 0;
    if (!separator.isEmpty()) {
        for (qsizetype found = text.indexOf(separator, start, Qt::CaseSensitive); found >= 0;
             found = text.indexOf(separator, start, Qt::CaseSensitive)) {
            parts.append(text.mid(start, found - start));
            start = found + separator.size();
        }
    }
    if (start < text.size())
        parts.append(text.mid(start));
    return parts;
}

// ---- Journal tidying ----

namespace {

// Characters the header expression's dot does not take, beside CR and LF,
// which no line holds: the other line ends (VT, FF, NEL, LS, PS).
bool endsALine(char16_t unit)
{
    return unit == u'\v' || unit == u'\f' || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

// A section header line: one whole match of the header expression "\[.+\]".
// Its dot takes any character but a line end, so a line between brackets of
// which no unit ends a line or is half of a surrogate pair is one; any other
// is left to the expression itself, which also knows which surrogates pair.
// A match that is not the whole line (bracketed text in a value, such as
// "DUPONT Jean [2]") is left alone, so no line but the header lines ever
// receives a break.
bool isHeaderLine(const platform::StoredText& file, const platform::StoredText::Line& line)
{
    if (line.end - line.begin < 3 || file.unitAt(line.begin) != u'[' ||
        file.unitAt(line.end - 1) != u']')
        return false;
    const auto doubtful = [](char16_t unit) { return endsALine(unit) || QChar::isSurrogate(unit); };
    if (file.isAscii(line)) {
        for (qsizetype at = line.begin; at < line.end; ++at)
            if (doubtful(file.unitAt(at)))
                return false;
        return true;
    }
    const QString text = file.text(line);
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar ch) { return doubtful(ch.unicode()); }))
        return true;
    static const platform::Regex header(QStringLiteral("\\[.+\\]"));
    const auto match = header.match(text);
    return match && match->start == 0 && match->length == text.size();
}

// A run of n line breaks after the replacement of every three by two, from
// left to right, in one pass.
int shortened(int breaks)
{
    return 2 * (breaks / 3) + breaks % 3;
}

// Whether the units between two lines are exactly `count` CR LF, so the
// tidied file may keep them as they stand.
bool standsAsCrLf(const platform::StoredText& file, qsizetype begin, qsizetype end, int count)
{
    if (end - begin != 2 * qsizetype(count))
        return false;
    for (qsizetype at = begin; at < end; at += 2)
        if (file.unitAt(at) != u'\r' || file.unitAt(at + 1) != u'\n')
            return false;
    return true;
}

} // namespace

// Every non-empty line comes out as the bytes it was read from, in its
// order; only the empty lines between them change, all ended by CR LF. One
// pass over the file: each line's header text alone decides its breaks, so
// no line is decoded but the few that may be a header and are not ASCII.
void TidyIniFile(const QString& fileName, bool breakAfterHeaders)
{
    const QString path = fileName.isEmpty() ? GetDefaultIniPath() : fileName;
    // A folder is no file: it is passed over like a missing one.
    if (!QFileInfo(path).isFile())
        return;
    // Another running copy may be writing the journal meanwhile: its entry
    // must be in what is tidied and written back, not be written over.
    const platform::FileLock lock(path);
    QString failure;
    const std::optional<platform::StoredText> file = platform::StoredText::read(path, failure);
    if (!file)
        platform::raiseOpenError(path, failure);

    platform::StoredTextWrite out(*file, path);
    // The breaks after the last non-empty line so far: its own, one more
    // behind a header on request, one per empty line, and one in front of
    // the next line when that is a header. The empty lines above the first
    // non-empty line are dropped, with the break in front of it.
    std::optional<platform::StoredText::Line> previous;
    int breaks = 0;
    const auto endPrevious = [&](qsizetype nextBegin) {
        const int count = shortened(breaks);
        if (standsAsCrLf(*file, previous->end, nextBegin, count))
            out.keep(previous->end, nextBegin);
        else
            out.addLineBreaks(count);
    };
    for (qsizetype at = 0; at < file->size();) {
        const platform::StoredText::Line line = file->lineAt(at);
        at = line.next;
        if (line.isEmpty()) {
            ++breaks;
            continue;
        }
        const bool header = isHeaderLine(*file, line);
        if (previous) {
            breaks += header ? 1 : 0;
            endPrevious(line.begin);
        }
        out.keep(line.begin, line.end);
        previous = line;
        breaks = 1 + (header && breakAfterHeaders ? 1 : 0);
    }
    if (previous)
        endPrevious(file->size());
    platform::raiseWriteError(path, out.commit(failure), failure);
}

// ---- Executable identity and title line ----

// The folder keeps its case: on a case-sensitive file system a lower-cased
// folder names another folder, usually a missing one.
QString GetExeFolder()
{
    const QString folder = platform::extractFileDir(platform::executablePath());
    return platform::includeTrailingPathDelimiter(folder);
}

QString GetExeBaseName(bool upperCase)
{
    const QString fileName = platform::extractFileName(platform::executablePath());
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    return upperCase ? platform::asciiUpper(baseName) : baseName;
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
    const std::optional<QDateTime> written = platform::executableLastWritten();
    if (!written || !written->isValid())
        return QString();
    return platform::formatDate(datePattern, written->date());
}

bool ExeFolderUsable()
{
    const QString path = platform::executablePath();
    return path.contains(QLatin1Char('/')) && !platform::hasUndecodableBytes(path);
}

QString BuildTitleLine(const QString& note, const QString& datePattern)
{
    return QStringLiteral("%1 %2 | Korvel ***{:- %3 | %4")
        .arg(platform::asciiUpper(GetExeBaseName(false)), GetExeVersion(), note,
             GetExeFileDate(datePattern));
}

// ---- Trash ----

#include "platform/shell/Trash.h"

bool DeleteToRecycleBin(const QString& path)
{
    return platform::moveToTrash(path);
}
