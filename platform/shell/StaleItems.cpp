/*
 * Sends each stale hidden item that staleTemporaryItems reports for the folder to the trash, and
 * drops the returned reason when the trash refuses.
 */
#include "platform/shell/StaleItems.h"

#include "platform/files/FileNameText.h"
#include "platform/files/TemporaryItems.h"
#include "platform/shell/Trash.h"

namespace platform {

void trashStaleTemporaryItems(const QByteArray& folder)
{
    for (const StaleItem& item : staleTemporaryItems(folder)) {
        const QString path = decodeFileName(item.path.constData());
        // An aside item is recorded as coming from its original path, and every other kind as
        // coming from itself.
        const QString from = item.kind == TemporaryKind::Aside
                                 ? decodeFileName(item.originalPath.constData())
                                 : path;
        moveToTrashSilentlyAs(path, from);
    }
}

} // namespace platform
