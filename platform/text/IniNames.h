#pragma once

#include <QString>

#include <optional>

// How a line of an INI file is read: which section it opens, which entry it
// holds, and how names are stored and matched.
namespace platform::ini {

// A space, tab or vertical tab: what a name and a value are trimmed of.
bool isBlank(QChar ch);
QString trimBlanks(const QString& text);

// Section and key names match whatever their case.
bool sameName(const QString& a, const QString& b);

// The section a header line opens, or nothing for any other line.
std::optional<QString> headerName(const QString& line);

struct Entry {
    QString key;
    QString value;
};

// The entry a line holds, both sides trimmed; nothing for a comment or a
// line without "=".
std::optional<Entry> entryOf(const QString& line);

// A value without the pair of quotes around it, if it has one.
QString unquoted(const QString& value);

// A section or key name as a write stores it, and so as a read looks for it.
QString nameAsStored(const QString& name);

QString withoutTrailingSpaces(const QString& text);

} // namespace platform::ini
