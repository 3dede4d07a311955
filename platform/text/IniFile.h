#pragma once

#include <QString>

namespace platform {

// INI files read and written the way Windows' profile functions treat them,
// so a settings file or journal written by the Windows tool reads the same
// here and the other way round. Each call reads the whole file; a write
// replaces it atomically and leaves every line it does not touch as it was.
//
// Reading: a section name runs to the last "]" of its header line, so
// "[DUPONT Jean [2]]" is the section "DUPONT Jean [2]". Section and key names
// match without regard to case; the first section of a name and the first
// key of that section win; blanks around names and values are dropped, and
// one pair of matching outer quotes around a value; lines starting with ';'
// are comments; lines above the first section belong to none. A missing
// file, section or key gives the default (its trailing spaces dropped); at
// most 2,047 characters come back.
//
// Writing: a present key gets its new value on its own line, a missing key
// goes after the last non-empty line of its section, a missing section goes
// at the end of the file. Lines are ended with CR LF. A CR or LF inside a
// name or value is written as a blank, so one entry always stays one line.
// The file keeps its encoding, and every line the write does not touch keeps
// its bytes; a new file is UTF-8 without a mark.
namespace ini {

// The longest value a read gives back.
constexpr qsizetype maxValueLength = 2047;

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue);

// The whole read, change and rewrite holds the file's lock (FileLock), so
// writes from two running copies never undo one another.
// False when the file could not be written whole (it is then unchanged, byte
// for byte), with the system's reason in `failure`.
bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value, QString& failure);

} // namespace ini
} // namespace platform
