#include "platform/shell/FolderMove.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/StaleItems.h"
#include "platform/shell/Trash.h"
#include "platform/shell/TreeCopy.h"
#include "platform/shell/TreeRemoval.h"
#include "platform/text/LineBreak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

enum class Way { Rename, Copy };

struct MoveEnds {
    QString source;      // absolute, its folder resolved
    QString destination; // absolute and resolved
    QString target;      // destination/name of the source
};

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + '/');
}

// Resolves both ends; when the move could not make sense, says why.
QString resolve(const QString& source, const QString& destinationFolder, MoveEnds& paths)
{
    const QFileInfo sourceInfo(fs::absolutePath(source));
    const QString sourceFolder = sourceInfo.dir().canonicalPath();
    if (sourceInfo.fileName().isEmpty() || sourceFolder.isEmpty())
        return QStringLiteral("l'élément à déplacer est introuvable");
    paths.source = QDir(sourceFolder).filePath(sourceInfo.fileName());
    if (!fs::entryExists(fs::native(paths.source)))
        return QStringLiteral("l'élément à déplacer est introuvable");
    paths.destination = QFileInfo(fs::absolutePath(destinationFolder)).canonicalFilePath();
    if (paths.destination.isEmpty())
        return QStringLiteral("la destination est introuvable");
    if (!QFileInfo(paths.destination).isDir())
        return QStringLiteral("la destination n'est pas un dossier");
    // A folder cannot go into itself, nor into its own parent onto itself;
    // a link may lead there under another name.
    if (paths.destination == paths.source)
        return QStringLiteral("la destination est l'élément déplacé lui-même");
    if (isSameOrInside(paths.destination, paths.source))
        return QStringLiteral("la destination se trouve à l'intérieur de l'élément déplacé");
    if (sourceFolder == paths.destination)
        return QStringLiteral("l'élément se trouve déjà dans ce dossier");
    paths.target = QDir(paths.destination).filePath(sourceInfo.fileName());
    return {};
}

bool userAllowsReplacing(const MoveEnds& paths)
{
    // Enter and Escape both keep what is there.
    MessageRequest request =
        messageDialog(DialogType::Confirmation,
                      QStringLiteral("Le dossier « %1 » contient déjà un élément nommé « %2 ».\n\n"
                                     "Voulez-vous le remplacer ? L'élément déjà présent sera "
                                     "placé dans la corbeille.")
                          .arg(paths.destination, QFileInfo(paths.target).fileName()),
                      {DialogButton::Yes, DialogButton::No});
    request.defaultButton = DialogButton::No;
    request.escapeButton = DialogButton::No;
    return showMessage(request) == DialogButton::Yes;
}

void showMoveError(const QString& text)
{
    showMessage(messageDialog(DialogType::Error, text, {DialogButton::OK}));
}

// Where a rename can carry the source: two views of one file system are two
// places to it.
bool onOneFileSystem(const MoveEnds& paths)
{
    return fs::onOneMount(fs::native(paths.source), fs::native(paths.destination));
}

// A move by copying must be able to remove the source afterwards; when it
// could not, the user hears why and nothing is copied.
bool sourceCanBeRemoved(const MoveEnds& paths)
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
void reportNothingMoved(const QString& source, const QString& destination, const QString& why)
{
    showMoveError(QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3. Rien n'a été "
                                 "déplacé.")
                      .arg(source, destination, why));
}

void reportNothingMoved(const MoveEnds& paths, int error)
{
    reportNothingMoved(paths.source, paths.destination, systemErrorText(error));
}

// The copy stands complete at the target; what could not be removed of the
// source is named, so the user knows both places hold it.
void reportRemains(const MoveEnds& paths)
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
                      .arg(paths.source, paths.destination, lines.join(lineBreak())));
}

// Copies into a hidden staging folder in the destination, then renames the
// finished copy into place: the target never shows a partial copy, and the
// source goes only once the copy stands complete. An item being replaced
// goes to the trash only then too, so a failed or cancelled copy leaves it
// where it was. A source that cannot then be removed whole keeps the copy,
// and the user is told what stayed behind.
bool copyThenRemove(const MoveEnds& paths, bool replacing)
{
    const QByteArray destination = fs::native(paths.destination);
    trashStaleTemporaryItems(destination);
    QByteArray staging = temporaryItemTemplate(destination, TemporaryKind::Move);
    if (!::mkdtemp(staging.data())) {
        reportNothingMoved(paths, errno);
        return false;
    }
    const QByteArray source = fs::native(paths.source);
    const QByteArray staged = staging + '/' + fs::native(QFileInfo(paths.source).fileName());
    CopyFailure failure;
    const bool copied = copyTree(source, staged, QFileInfo(paths.source).fileName(), failure);
    // A trash that refuses the old item has said why in its own box.
    const bool trashRefused = copied && replacing && !moveToTrash(paths.target);
    bool placed = copied && !trashRefused;
    if (placed && !fs::renameNoReplace(staged, fs::native(paths.target))) {
        placed = false;
        failure.error = errno;
    }
    fs::removeTree(staging);
    if (!placed) {
        // A cancel is the user's own choice and needs no word.
        if (!failure.cancelled && !trashRefused)
            reportNothingMoved(paths, failure.error);
        return false;
    }
    fs::syncFolder(destination);
    if (fs::removeTree(source))
        return true;
    reportRemains(paths);
    return false;
}

// Within one mount the source takes the old item's place in one step, the
// old item coming out under the source's path; from there it goes to the
// trash as the item it replaced. A trash that refuses it swaps both back, so
// the user finds both sides as they were. False with errno set when the swap
// could not be made.
bool renameReplacing(const MoveEnds& paths, bool& trashRefused)
{
    const QByteArray source = fs::native(paths.source);
    const QByteArray target = fs::native(paths.target);
    if (!fs::exchange(source, target))
        return false;
    if (moveToTrashAs(paths.source, paths.target))
        return true;
    fs::exchange(source, target);
    trashRefused = true;
    return false;
}

bool move(const QString& source, const QString& destinationFolder, Way way)
{
    MoveEnds paths;
    const QString why = resolve(source, destinationFolder, paths);
    if (!why.isEmpty()) {
        reportNothingMoved(fs::absolutePath(source), fs::absolutePath(destinationFolder), why);
        return false;
    }
    // Checked before the question, so a move that could not finish asks nothing.
    const bool copying = way == Way::Copy || !onOneFileSystem(paths);
    if (copying && !sourceCanBeRemoved(paths))
        return false;
    const bool replacing = fs::entryExists(fs::native(paths.target));
    if (replacing && !userAllowsReplacing(paths))
        return false;
    if (!copying) {
        bool trashRefused = false;
        const bool renamed =
            replacing ? renameReplacing(paths, trashRefused)
                      : fs::renameNoReplace(fs::native(paths.source), fs::native(paths.target));
        if (renamed)
            return true;
        // A trash that refused the old item has said why in its own box.
        if (trashRefused)
            return false;
        // What a rename cannot do here (another mount after all, a file
        // system that cannot swap two items), a copy can.
        if (errno != EXDEV && errno != EINVAL) {
            reportNothingMoved(paths, errno);
            return false;
        }
        if (!sourceCanBeRemoved(paths))
            return false;
    }
    return copyThenRemove(paths, replacing);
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
