#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The result of SplitText: the pieces of a text, in order.
using TarrayOfString = QStringList;

// Settings file beside the executable; every path argument left empty means it.
QString GetDefaultIniPath();
void IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& path);
QString IniReadString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& path);
void IniWriteBool(const QString& section, const QString& key, bool value, const QString& path);
bool IniReadBool(const QString& section, const QString& key, bool defaultValue,
                 const QString& path);

// Window geometry and the ticks of the window's chk_ components.
void SaveFormGeometry(QWidget* form, const QString& path);
void LoadFormGeometry(QWidget* form, const QString& path);
void SaveCheckStates(QWidget* form, const QString& path);
void LoadCheckStates(QWidget* form, const QString& path);
TarrayOfString SplitText(const QString& text, const QString& separator);

// Rewrites an INI-format text file so that its sections stand apart.
void TidyIniFile(const QString& fileName, bool breakAfterHeaders);

// The running program's own file: folder, name, version, date and title line.
QString GetExeFolder();
QString GetExeFileDate(const QString& datePattern);
QString BuildTitleLine(const QString& note, const QString& datePattern);
QString GetExeBaseName(bool upperCase);
QString GetExeVersion();
// True when the files beside the executable can be read and written: its
// path is known and holds only valid UTF-8, the only names the stored files
// can be opened by.
bool ExeFolderUsable();

// Sends a file or folder to the trash without asking; true when it went.
bool DeleteToRecycleBin(const QString& path);
