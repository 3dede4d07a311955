#pragma once

#include <QByteArray>
#include <QString>

// Writes a file's whole content, creating or emptying it first.
void store(const QString& path, const QByteArray& bytes);

// A file's whole content; "<missing>" when it cannot be read, which no
// expected content equals.
QByteArray stored(const QString& path);

// The same for a path given as the file system's own bytes, which may not be UTF-8.
void storeAt(const QByteArray& nativePath, const QByteArray& bytes);

// The same for a path given as the file system's own bytes, which may not be
// UTF-8; a pipe or a missing file reads as "<missing>" at once.
QByteArray storedAt(const QByteArray& nativePath);
