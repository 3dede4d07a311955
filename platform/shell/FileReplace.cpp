/*
 * Copies a file onto its target after sending the target folder's stale hidden items to the trash.
 * copyFileReplacing calls back to trash the replaced item, and any refusal is kept and shown only
 * once the copy has returned.
 */
#include "platform/shell/FileReplace.h"

#include "platform/files/FileSystem.h"
#include "platform/shell/StaleItems.h"
#include "platform/shell/Trash.h"

namespace platform {

FileCopyResult copyFileTrashingReplaced(const QString& source, const QString& target)
{
    const QByteArray to = fs::native(fs::absolutePath(target));
    // The folder part keeps its trailing slash, so for /a/b.txt the cleanup gets /a/.
    if (!to.isEmpty())
        trashStaleTemporaryItems(to.left(to.lastIndexOf('/') + 1));
    QString refusal;
    const FileCopyResult result =
        copyFileReplacing(source, target, [&](const QString& aside, const QString& original) {
            refusal = moveToTrashSilentlyAs(aside, original);
            return refusal.isEmpty();
        });
    // Only now, with the old item back in its place.
    if (!refusal.isEmpty())
        showTrashRefusal(fs::absolutePath(target), refusal);
    return result;
}

} // namespace platform
