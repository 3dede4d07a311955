#include "platform/text/IniFile.h"

#include "platform/files/FileLock.h"
#include "platform/text/IniNames.h"
#include "platform/text/LineEdits.h"
#include "platform/text/StoredText.h"
#include "platform/text/TextFile.h"

#include <QFileInfo>

#include <optional>

namespace platform::ini {
namespace {

// Whether a line opens a section, told from its first unit that is no blank
// without decoding it: a header line is rare, a journal long.
bool opensSection(const StoredText& text, const StoredText::Line& line)
{
    for (qsizetype at = line.begin; at < line.end; ++at) {
        const char16_t unit = text.unitAt(at);
        if (unit != u' ' && unit != u'\t' && unit != u'\v')
            return unit == u'[';
    }
    return false;
}

// Whether a header line may name the section: an ASCII line can only when its
// name is as long (case folding keeps the length of a text), which spares
// decoding the many lines that cannot.
bool mayName(const StoredText& text, const StoredText::Line& line, const QString& section)
{
    if (!text.isAscii(line))
        return true;
    qsizetype begin = line.begin;
    while (isBlank(QChar(text.unitAt(begin))))
        ++begin;
    qsizetype end = line.end;
    while (end > begin + 1 && text.unitAt(end - 1) != u']')
        --end;
    if (end == begin + 1)
        end = line.end + 1; // no "]": the name runs to the end of the line
    ++begin;
    --end;
    while (begin < end && isBlank(QChar(text.unitAt(begin))))
        ++begin;
    while (end > begin && isBlank(QChar(text.unitAt(end - 1))))
        --end;
    return end - begin == section.size();
}

// Where the section and the key stand in the file.
struct Place {
    std::optional<StoredText::Line> header;
    // The section's last line that holds more than blanks (its header, if
    // none does): where a missing key goes.
    StoredText::Line last;
    std::optional<StoredText::Line> entryLine;
    Entry entry;
};

// Only the first section of the name is searched; the lines of the others,
// and the lines that open no section, are never decoded.
Place find(const StoredText& text, const QString& section, const QString& key)
{
    Place place;
    for (qsizetype at = 0; at < text.size();) {
        const StoredText::Line line = text.lineAt(at);
        at = line.next;
        const bool header = opensSection(text, line);
        if (!place.header) {
            if (header && mayName(text, line, section) &&
                sameName(*headerName(text.text(line)), section)) {
                place.header = line;
                place.last = line;
            }
            continue;
        }
        if (header)
            break;
        const QString content = text.text(line);
        if (std::optional<Entry> entry = entryOf(content); entry && sameName(entry->key, key)) {
            place.entryLine = line;
            place.entry = std::move(*entry);
            break;
        }
        if (!trimBlanks(content).isEmpty())
            place.last = line;
    }
    return place;
}

} // namespace

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QString value = withoutTrailingSpaces(defaultValue);
    QString failure;
    if (const std::optional<StoredText> file = StoredText::read(path, failure)) {
        const Place place = find(*file, nameAsStored(section), nameAsStored(key));
        if (place.entryLine)
            value = unquoted(place.entry.value);
    }
    return value.left(maxValueLength);
}

bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value, QString& failure)
{
    const FileLock lock(path);
    StoredText file;
    if (QFileInfo::exists(path)) {
        std::optional<StoredText> existing = StoredText::read(path, failure);
        if (!existing)
            return false;
        file = std::move(*existing);
    }
    const QString sectionName = nameAsStored(section);
    const QString keyName = nameAsStored(key);
    const QString written = withoutLineBreaks(value);
    const Place place = find(file, sectionName, keyName);
    LineEdits edits(file);
    if (!place.header) {
        edits.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        edits.append(keyName + QLatin1Char('=') + written);
    } else if (place.entryLine) {
        // The key keeps the spelling it is stored with.
        edits.replace(*place.entryLine, place.entry.key + QLatin1Char('=') + written);
    } else {
        edits.insertAfter(place.last, keyName + QLatin1Char('=') + written);
    }
    return edits.write(path, failure) == WriteResult::Written;
}

} // namespace platform::ini
