#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What a file tree holds, to compare a tree before and after an operation:
// each entry's path relative to the root, with a file's bytes, a link's
// target or a mark for a folder.
using FileTree = QMap<QString, QByteArray>;
FileTree snapshot(const QString& root);

// Builds a tree from the same form: paths ending in "/" are folders, others
// files with the given bytes.
void build(const QString& root, const FileTree& entries);

// A patient's folder as the practice keeps it: documents and sub-folders.
FileTree patientFolder();
