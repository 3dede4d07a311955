#include "platform/FolderMove.h"

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Trash.h"
#include "platform/TreeCopy.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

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

// Copies into a hidden staging folder in the destination, then renames the
// finished copy into place: the target never shows a partial copy, and the
// source goes only once the copy stands complete.
bool copyThenRemove(const Paths& paths)
{
    const QByteArray destination = fs::native(paths.destination);
    QByteArray staging = destination + "/.brisolt-move-XXXXXX";
    if (!::mkdtemp(staging.data()))
        return false;
    const QByteArray source = fs::native(paths.source);
    const QByteArray staged = staging + '/' + fs::native(QFileInfo(paths.source).fileName());
    const bool placed = copyTree(source, staged, QFileInfo(paths.source).fileName()) &&
                        fs::renameNoReplace(staged, fs::native(paths.target));
    fs::removeTree(staging);
    if (!placed)
        return false;
    fs::syncFolder(destination);
    return fs::removeTree(source);
}

bool move(const QString& source, const QString& destinationFolder, Way way)
{
    Paths paths;
    if (!resolve(source, destinationFolder, paths))
        return false;
    if (fs::entryExists(fs::native(paths.target))) {
        if (!userAllowsReplacing(paths) || !moveToTrash(paths.target))
            return false;
    }
    if (way == Way::Rename) {
        if (fs::renameNoReplace(fs::native(paths.source), fs::native(paths.target)))
            return true;
        if (errno != EXDEV)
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
