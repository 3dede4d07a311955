/*
 * Captures a directory tree as a map from relative path to content and builds a tree from that
 * same map, so a test can build a tree, run an operation and compare snapshots taken before and
 * after.
 */
#include "FileTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

FileTree snapshot(const QString& root)
{
    FileTree tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = base.relativeFilePath(path);
        if (info.isSymLink()) {
            // readlink leaves no terminating NUL and returns -1 on failure, so the buffer is cut
            // to the returned length, or to nothing on failure.
            QByteArray target(4096, '\0');
            const ssize_t length =
                ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
            target.truncate(qMax<ssize_t>(0, length));
            tree.insert(relative, "-> " + target);
        } else if (info.isDir()) {
            // A folder's key ends in "/" with empty bytes, the form build() reads, so a tree built
            // from a map snapshots back to that same map.
            tree.insert(relative + '/', {});
        } else if (!info.isFile()) {
            tree.insert(relative, "<special>"); // a pipe would block a read
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

void build(const QString& root, const FileTree& entries)
{
    QDir().mkpath(root);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        // A trailing "/" marks a folder, and mkpath also makes an empty folder that holds no
        // entries.
        if (it.key().endsWith('/')) {
            QDir().mkpath(path);
            continue;
        }
        // Parent folders are made first, so a file can be written whatever the order its folder's
        // own entry takes in the map.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(it.value());
    }
}

FileTree patientFolder()
{
    // Holds names with spaces and accented letters, a 200000-byte file, a nested folder and an
    // empty one.
    return {{QStringLiteral("compte rendu.txt"), "Consultation du 13/12/2024\n"},
            {QStringLiteral("imagerie/"), {}},
            {QStringLiteral("imagerie/radio thorax.jpg"), QByteArray(200000, 'x')},
            {QStringLiteral("imagerie/2024/"), {}},
            {QStringLiteral("imagerie/2024/écho.pdf"), "%PDF-1.4 écho"},
            {QStringLiteral("vide/"), {}}};
}
