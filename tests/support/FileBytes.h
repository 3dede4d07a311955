#pragma once

#include <QByteArray>
#include <QString>

// Writes a file's whole content, creating or emptying it first.
void store(const QString& path, const QByteArray& bytes);

// A file's whole content; "<missing>" when it cannot be read, which no
// expected content equals.
QByteArray stored(const QString& path);
