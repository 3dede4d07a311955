#include "platform/shell/FolderMove.h"

#include "platform/base/LineBreak.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/ItemReplacement.h"
#include "platform/shell/StaleItems.h"
#include "platform/shell/TreeCopy.h"
#include "platform/shell/TreeRemoval.h"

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

void reportUnremovable(const MoveEnds& paths, const QString& why)
{
    showMoveError(QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3, l'original ne "
                                 "pourrait donc pas être retiré après la copie. Rien n'a été "
                                 "déplacé.")
                      .arg(paths.source, paths.destination, why));
}

// A move by copying must be able to remove the source afterwards; when it
// could not, the user hears why and nothing is copied.
bool sourceCanBeRemoved(const MoveEnds& paths)
{
    const QString why = whyTreeCannotBeRemoved(fs::native(paths.source));
    if (why.isEmpty())
        return true;
    reportUnremovable(paths, why);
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

// Paths one to a line, the first ones only when there are many.
QString listed(const QList<QByteArray>& paths)
{
    constexpr int kShown = 10;
    QStringList lines;
    for (const QByteArray& path : paths.mid(0, kShown))
        lines.append(QFile::decodeName(path));
    if (paths.size() > kShown)
        lines.append(QStringLiteral("… et %1 autre(s)").arg(paths.size() - kShown));
    return lines.join(lineBreak());
}

// The copy stands complete at the target; what stayed at the old place is
// named, each kind in its own words: what came or changed during the move
// was never copied as it is, what was copied and could not go is a remain.
void reportLeftovers(const MoveEnds& paths, const RemovalLeftovers& left)
{
    const QString breaks = lineBreak() + lineBreak();
    const QString unmoved =
        QStringLiteral("Ces éléments sont apparus ou ont changé pendant le déplacement : ils "
                       "n'ont pas été déplacés et sont restés à l'ancien emplacement :") +
        breaks + listed(left.unmoved);
    if (left.remains.isEmpty()) {
        showMessage(messageDialog(DialogType::Warning,
                                  QStringLiteral("« %1 » a été déplacé dans « %2 ».")
                                          .arg(paths.source, paths.destination) +
                                      breaks + unmoved,
                                  {DialogButton::OK}));
        return;
    }
    QString text = QStringLiteral("« %1 » a été copié en entier dans « %2 », mais l'original n'a "
                                  "pas pu être entièrement retiré.")
                       .arg(paths.source, paths.destination);
    if (!left.unmoved.isEmpty())
        text += breaks + unmoved + breaks +
                QStringLiteral("Ces éléments ont été copiés, mais n'ont pas pu être retirés de "
                               "l'ancien emplacement :");
    else
        text += QStringLiteral(" Ces éléments sont restés à l'ancien emplacement :");
    text += breaks + listed(left.remains) + breaks +
            QStringLiteral("La copie est complète : ces restes peuvent être supprimés.");
    showMoveError(text);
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
    QByteArray staging = temporaryItemTemplate(destination, TemporaryKind::Move);
    if (!::mkdtemp(staging.data())) {
        reportNothingMoved(paths, errno);
        return false;
    }
    const QByteArray source = fs::native(paths.source);
    const QByteArray staged = staging + '/' + fs::native(QFileInfo(paths.source).fileName());
    CopyFailure failure;
    CopiedEntries copiedEntries;
    const bool copied =
        copyTree(source, staged, QFileInfo(paths.source).fileName(), failure, copiedEntries);
    ReplacementOutcome placement = ReplacementOutcome::Unchanged;
    if (copied && replacing)
        placement = replaceItem(staged, fs::native(paths.target), source);
    else if (copied && fs::renameNoReplace(staged, fs::native(paths.target)))
        placement = ReplacementOutcome::Replaced;
    if (copied && placement == ReplacementOutcome::Unchanged)
        failure.error = errno;
    fs::removeTree(staging);
    if (placement != ReplacementOutcome::Replaced) {
        // A cancel is the user's own choice and needs no word; a replace that
        // could not finish has said why. A mount met inside the tree is
        // refused as the checks refuse one found before the copy.
        if (!failure.otherMount.isEmpty())
            reportUnremovable(
                paths,
                whyMountPointStays(failure.otherMount, fs::native(QFileInfo(paths.source).path())));
        else if (!failure.cancelled && placement == ReplacementOutcome::Unchanged)
            reportNothingMoved(paths, failure.error);
        return false;
    }
    fs::syncFolder(destination);
    const RemovalLeftovers left = removeCopied(source, copiedEntries);
    if (left.isEmpty())
        return true;
    reportLeftovers(paths, left);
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
    // What a move killed half-way left here goes to the trash first.
    trashStaleTemporaryItems(fs::native(paths.destination));
    if (!copying) {
        const QByteArray from = fs::native(paths.source);
        const QByteArray target = fs::native(paths.target);
        const ReplacementOutcome outcome = replacing ? replaceItem(from, target, from)
                                           : fs::renameNoReplace(from, target)
                                               ? ReplacementOutcome::Replaced
                                               : ReplacementOutcome::Unchanged;
        if (outcome != ReplacementOutcome::Unchanged)
            return outcome == ReplacementOutcome::Replaced;
        // What a rename cannot do here (another mount after all), a copy can.
        if (errno != EXDEV) {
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
