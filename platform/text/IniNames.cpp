/*
 * Reads INI lines: headerName takes the section a bracketed line opens, entryOf splits a key=value
 * line, and the trimming helpers strip spaces, tabs and vertical tabs from names and values.
 * sameName matches names case-insensitively.
 */
#include "platform/text/IniNames.h"

#include "platform/text/TextFile.h"

namespace platform::ini {
namespace {

// Gives the text's size when the line is all blanks.
qsizetype firstNonBlank(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

} // namespace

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

std::optional<QString> headerName(const QString& line)
{
    const qsizetype open = firstNonBlank(line);
    if (open >= line.size() || line[open] != u'[')
        return std::nullopt;
    // The name runs to the last "]": folder names may hold brackets.
    const qsizetype close = line.lastIndexOf(u']');
    // Without a "]" the name runs to the line's end; "  [ Foo ] x" gives "Foo".
    const qsizetype end = close < 0 ? line.size() : close;
    return trimBlanks(line.mid(open + 1, end - open - 1));
}

std::optional<Entry> entryOf(const QString& line)
{
    const qsizetype start = firstNonBlank(line);
    // A ";" after leading blanks makes a comment even if the line holds "=".
    if (start < line.size() && line[start] == u';')
        return std::nullopt;
    // The first "=" splits, so a value may hold more: "a = b=c" gives "a" and "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return Entry{trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1))};
}

QString unquoted(const QString& value)
{
    // A lone quote, or a mixed pair such as "x', is kept as it is.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

QString nameAsStored(const QString& name)
{
    return trimBlanks(withoutLineBreaks(name));
}

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    // Trims spaces only, unlike trimBlanks: a trailing tab stays.
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

} // namespace platform::ini
