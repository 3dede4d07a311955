#include "platform/FolderMove.h"

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/SystemErrorText.h"
#include "platform/TemporaryItems.h"
#include "platform/Trash.h"
#include "platform/TreeCopy.h"
#include "platform/TreeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {
namespace {

enum class Way { Rename, Copy };

struct Paths {
    QString source;      // absolute, its folder resolved
    QString destination; // absolute and resolved
    QString target;      // destination/name of the source
};

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + '/');
}

// Resolves both ends; fails when the move could not make sense.
bool resolve(const QString& source, const QString& destinationFolder, Paths& paths)
{
    const QFileInfo sourceInfo(fs::absolutePath(source));
    const QString sourceFolder = sourceInfo.dir().canonicalPath();
    paths.destination = QFileInfo(fs::absolutePath(destinationFolder)).canonicalFilePath();
    if (sourceInfo.fileName().isEmpty() || sourceFolder.isEmpty() || paths.destination.isEmpty() ||
        !QFileInfo(paths.destination).isDir())
        return false;
    paths.source = QDir(sourceFolder).filePath(sourceInfo.fileName());
    if (!fs::entryExists(fs::native(paths.source)))
        return false;
    // A folder cannot go into itself, nor into its own parent onto itself.
    if (isSameOrInside(paths.destination, paths.source) || sourceFolder == paths.destination)
        return false;
    paths.target = QDir(paths.destination).filePath(sourceInfo.fileName());
    return true;
}

bool userAllowsReplacing(const Paths& paths)
{
    MessageRequest request;
    request.type = DialogType::Confirmation;
    request.caption = QStringLiteral("Confirmer");
    request.text = QStringLiteral("Le dossier « %1 » contient déjà un élément nommé « %2 ».\n\n"
                                  "Voulez-vous le remplacer ? L'élément déjà présent sera "
                                  "placé dans la corbeille.")
                       .arg(paths.destination, QFileInfo(paths.target).fileName());
    request.buttons = {DialogButton::Yes, DialogButton::No};
    request.defaultButton = DialogButton::No;
    request.escapeButton = DialogButton::No;
    return showMessage(request) == DialogButton::Yes;
}

void showMoveError(const QString& text)
{
    showMessage(messageDialog(DialogType::Error, text, {DialogButton::OK}));
}

bool onOneFileSystem(const Paths& paths)
{
    struct stat source, destination;
    return ::lstat(fs::native(paths.source).constData(), &source) == 0 &&
           ::stat(fs::native(paths.destination).constData(), &destination) == 0 &&
           source.st_dev == destination.st_dev;
}

// A move by copying must be able to remove the source afterwards; when it
// could not, the user hears why and nothing is copied.
bool sourceCanBeRemoved(const Paths& paths)
{
    const QString why = whyTreeCannotBeRemoved(fs::native(paths.source));
    if (why.isEmpty())
        return true;
    showMoveError(QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3, l'original ne "
                                 "pourrait donc pas être retiré après la copie. Rien n'a été "
                                 "déplacé.")
                      .arg(paths.source, paths.destination, why));
    return false;
}

// The shell's own word on a move that did not happen: the source stands as
// it was, and nothing of it stays at the destination.
void reportNothingMoved(const Paths& paths, int error)
{
    showMoveError(QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3. Rien n'a été "
                                 "déplacé.")
                      .arg(paths.source, paths.destination, systemErrorText(error)));
}

// The copy stands complete at the target; what could not be removed of the
// source is named, so the user knows both places hold it.
void reportRemains(const Paths& paths)
{
    constexpr int kShown = 10;
    const QList<QByteArray> remains = remainsOf(fs::native(paths.source));
    QStringList lines;
    for (const QByteArray& remain : remains.mid(0, kShown))
        lines.append(QFile::decodeName(remain));
    if (remains.size() > kShown)
        lines.append(QStringLiteral("… et %1 autre(s)").arg(remains.size() - kShown));
    showMoveError(QStringLiteral("« %1 » a été copié en entier dans « %2 », mais l'original n'a "
                                 "pas pu être entièrement retiré. Ces éléments sont restés à "
                                 "l'ancien emplacement :\r\n\r\n%3\r\n\r\nLa copie est "
                                 "complète : ces restes peuvent être supprimés.")
                      .arg(paths.source, paths.destination, lines.join(QStringLiteral("\r\n"))));
}

// Copies into a hidden staging folder in the destination, then renames the
// finished copy into place: the target never shows a partial copy, and the
// source goes only once the copy stands complete. A source that cannot then
// be removed whole keeps the copy, and the user is told what stayed behind.
bool copyThenRemove(const Paths& paths)
{
    const QByteArray destination = fs::native(paths.destination);
    trashStaleTemporaryItems(destination);
    QByteArray staging = temporaryItemTemplate(destination, "move");
    if (!::mkdtemp(staging.data())) {
        reportNothingMoved(paths, errno);
        return false;
    }
    const QByteArray source = fs::native(paths.source);
    const QByteArray staged = staging + '/' + fs::native(QFileInfo(paths.source).fileName());
    CopyFailure failure;
    bool placed = copyTree(source, staged, QFileInfo(paths.source).fileName(), failure);
    if (placed && !fs::renameNoReplace(staged, fs::native(paths.target))) {
        placed = false;
        failure.error = errno;
    }
    fs::removeTree(staging);
    if (!placed) {
        // A cancel is the user's own choice and needs no word.
        if (!failure.cancelled)
            reportNothingMoved(paths, failure.error);
        return false;
    }
    fs::syncFolder(destination);
    if (fs::removeTree(source))
        return true;
    reportRemains(paths);
    return false;
}

bool move(const QString& source, const QString& destinationFolder, Way way)
{
    Paths paths;
    if (!resolve(source, destinationFolder, paths))
        return false;
    // Checked before the question, so a move that could not finish asks nothing.
    const bool copying = way == Way::Copy || !onOneFileSystem(paths);
    if (copying && !sourceCanBeRemoved(paths))
        return false;
    if (fs::entryExists(fs::native(paths.target))) {
        if (!userAllowsReplacing(paths) || !moveToTrash(paths.target))
            return false;
    }
    if (!copying) {
        if (fs::renameNoReplace(fs::native(paths.source), fs::native(paths.target)))
            return true;
        // Two mounts of one file system look alike until the rename.
        if (errno != EXDEV) {
            reportNothingMoved(paths, errno);
            return false;
        }
        if (!sourceCanBeRemoved(paths))
            return false;
    }
    return copyThenRemove(paths);
}

} // namespace

bool moveInto(const QString& source, const QString& destinationFolder)
{
    return move(source, destinationFolder, Way::Rename);
}

bool moveIntoByCopy(const QString& source, const QString& destinationFolder)
{
    return move(source, destinationFolder, Way::Copy);
}

} // namespace platform
