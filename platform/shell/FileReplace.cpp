#include "platform/shell/FileReplace.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/StaleItems.h"
#include "platform/shell/Trash.h"

namespace platform {

FileCopyResult copyFileTrashingReplaced(const QString& source, const QString& target)
{
    const QByteArray to = fs::native(fs::absolutePath(target));
    if (!to.isEmpty())
        trashStaleTemporaryItems(to.left(to.lastIndexOf('/') + 1));
    QString refusal;
    const FileCopyResult result =
        copyFileReplacing(source, target, [&](const QString& aside, const QString& original) {
            refusal = moveToTrashSilentlyAs(aside, original);
            return refusal.isEmpty();
        });
    // Only now, with the old item back in its place, or known not to be.
    if (!refusal.isEmpty())
        showTrashRefusal(fs::absolutePath(target), refusal);
    if (!result.replacedLeftAt.isEmpty())
        showMessage(messageDialog(
            DialogType::Error,
            QStringLiteral(
                "L'ancien fichier « %1 » n'a pas pu être remis à sa place : il se trouve "
                "maintenant sous le nom caché « %2 »%3.")
                .arg(readableFileName(fs::absolutePath(target)),
                     readableFileName(result.replacedLeftAt),
                     result.copied ? QStringLiteral(", et le fichier copié a pris sa place")
                                   : QString()),
            {DialogButton::OK}));
    return result;
}

} // namespace platform
