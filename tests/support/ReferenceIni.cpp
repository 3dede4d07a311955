#include "ReferenceIni.h"

#include "platform/base/LineBreak.h"
#include "platform/text/IniNames.h"
#include "platform/text/Regex.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextLines.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// A frozen copy of the engine as it stood before: the whole file decoded,
// split into line objects, edited or tidied and encoded again. The pieces
// the program still has unchanged (the whole-file and single-line
// encodings, the name and entry rules, the line splitting) are called, not
// copied. Only the file access is gone (these work on bytes).
namespace reference {
namespace {

using namespace platform;
using namespace platform::encoding;
using namespace platform::ini;

struct TextLine {
    QString text;
    QString ending;
};

QList<TextLine> splitLinesKeepingBreaks(const QString& text)
{
    QList<TextLine> lines;
    forEachLine(text, [&lines](QStringView line, QStringView ending) {
        lines.append({line.toString(), ending.toString()});
    });
    return lines;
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

// The lines that are a section header, as the tidy found them.
QSet<QString> headerLines(const QStringList& lines)
{
    static const platform::Regex header(QStringLiteral("\\[.+\\]"));
    QSet<QString> headers;
    for (const QString& line : lines) {
        const auto match = header.match(line);
        if (match && match->start == 0 && match->length == line.size())
            headers.insert(line);
    }
    return headers;
}

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += withoutLineBreaks(line) + lineBreak();
    return text;
}

} // namespace

QByteArray writeString(const std::optional<QByteArray>& file, const QString& section,
                       const QString& key, const QString& value)
{
    DecodedText decoded;
    if (file)
        decoded = decodeText(*file);
    QList<TextLine> lines = splitLinesKeepingBreaks(decoded.text);
    putEntry(lines, nameAsStored(section), nameAsStored(key), withoutLineBreaks(value));
    decoded.text = joinKeepingEndings(lines);
    return encodeText(decoded.text, decoded.format);
}

QString readString(const std::optional<QByteArray>& file, const QString& section,
                   const QString& key, const QString& defaultValue)
{
    QString value = withoutTrailingSpaces(defaultValue);
    if (file) {
        const QList<TextLine> lines = splitLinesKeepingBreaks(decodeText(*file).text);
        if (const std::optional<SectionSpan> span = findSection(lines, nameAsStored(section)))
            if (const auto found = findEntry(lines, *span, nameAsStored(key)))
                value = unquoted(found->second.value);
    }
    return value.left(2047);
}

QByteArray tidy(const QByteArray& file, bool breakAfterHeaders)
{
    const DecodedText decoded = decodeText(file);
    const QStringList fileLines = splitLines(decoded.text);
    const QSet<QString> headers = headerLines(fileLines);
    const QString crlf = lineBreak();
    QString text;
    for (const QString& line : fileLines) {
        const bool header = headers.contains(line);
        text += (header ? crlf : QString()) + line + crlf;
        if (header && breakAfterHeaders)
            text += crlf;
    }
    text.replace(crlf.repeated(3), crlf.repeated(2));
    QStringList lines = splitLines(text);
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return encodeText(joinLines(lines), decoded.format);
}

} // namespace reference