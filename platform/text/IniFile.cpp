#include "platform/text/IniFile.h"

#include "platform/base/LineBreak.h"
#include "platform/files/FileLock.h"
#include "platform/text/TextFile.h"

#include <QFileInfo>
#include <QList>

#include <optional>

namespace platform::ini {
namespace {

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\v';
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines keep the break that ended them, so untouched lines are written back
// unchanged.
QString joinKeepingEndings(const QList<TextLine>& lines)
{
    QString text;
    for (const TextLine& line : lines)
        text += line.text + line.ending;
    return text;
}

qsizetype firstNonBlank(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The section a header line opens, or nothing for any other line.
std::optional<QString> headerName(const QString& line)
{
    const qsizetype open = firstNonBlank(line);
    if (open >= line.size() || line[open] != u'[')
        return std::nullopt;
    // The name runs to the last "]": folder names may hold brackets.
    const qsizetype close = line.lastIndexOf(u']');
    const qsizetype end = close < 0 ? line.size() : close;
    return trimBlanks(line.mid(open + 1, end - open - 1));
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString& line)
{
    const qsizetype start = firstNonBlank(line);
    if (start < line.size() && line[start] == u';')
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return Entry{trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1))};
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

// Where a section stands: its header line and the line after its last line.
struct SectionSpan {
    qsizetype header;
    qsizetype end;
};

std::optional<SectionSpan> findSection(const QList<TextLine>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = headerName(lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !headerName(lines[end].text))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

// The line of the key's entry in the section, with the key as stored.
std::optional<std::pair<qsizetype, Entry>> findEntry(const QList<TextLine>& lines, SectionSpan span,
                                                     const QString& key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        std::optional<Entry> entry = entryOf(lines[i].text);
        if (entry && sameName(entry->key, key))
            return std::make_pair(i, *entry);
    }
    return std::nullopt;
}

// A section or key name as a write stores it, and so as a read looks for it.
QString nameAsStored(const QString& name)
{
    return trimBlanks(withoutLineBreaks(name));
}

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

void endLastLine(QList<TextLine>& lines)
{
    if (!lines.isEmpty() && lines.last().ending.isEmpty())
        lines.last().ending = lineBreak();
}

void putEntry(QList<TextLine>& lines, const QString& section, const QString& key,
              const QString& value)
{
    const std::optional<SectionSpan> span = findSection(lines, section);
    if (!span) {
        endLastLine(lines);
        lines.append({QLatin1Char('[') + section + QLatin1Char(']'), lineBreak()});
        lines.append({key + QLatin1Char('=') + value, lineBreak()});
        return;
    }
    if (const auto found = findEntry(lines, *span, key)) {
        TextLine& line = lines[found->first];
        line.text = found->second.key + QLatin1Char('=') + value;
        if (line.ending.isEmpty())
            line.ending = lineBreak();
        return;
    }
    qsizetype last = span->end - 1;
    while (last > span->header && trimBlanks(lines[last].text).isEmpty())
        --last;
    if (lines[last].ending.isEmpty())
        lines[last].ending = lineBreak();
    lines.insert(last + 1, {key + QLatin1Char('=') + value, lineBreak()});
}

} // namespace

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QString value = withoutTrailingSpaces(defaultValue);
    QString failure;
    if (const std::optional<DecodedText> file = readTextFile(path, failure)) {
        const QList<TextLine> lines = splitLinesKeepingBreaks(file->text);
        if (const std::optional<SectionSpan> span = findSection(lines, nameAsStored(section)))
            if (const auto found = findEntry(lines, *span, nameAsStored(key)))
                value = unquoted(found->second.value);
    }
    return value.left(maxValueLength);
}

bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value, QString& failure)
{
    const FileLock lock(path);
    DecodedText file;
    if (QFileInfo::exists(path)) {
        std::optional<DecodedText> existing = readTextFile(path, failure);
        if (!existing)
            return false;
        file = std::move(*existing);
    }
    QList<TextLine> lines = splitLinesKeepingBreaks(file.text);
    putEntry(lines, nameAsStored(section), nameAsStored(key), withoutLineBreaks(value));
    file.text = joinKeepingEndings(lines);
    return writeTextFile(path, file, failure) == WriteResult::Written;
}

} // namespace platform::ini
