#include "platform/shell/ItemReplacement.h"

#include "platform/base/LineBreak.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SystemErrorText.h"
#include "platform/files/TemporaryItems.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/Trash.h"

#include <cerrno>

namespace platform {
namespace {

QString textOf(const QByteArray& path)
{
    return readableFileName(decodeFileName(path.constData()));
}

// Moves the item to a fresh hidden name beside it that keeps its own; the
// name, or empty with errno set.
QByteArray putAside(const QByteArray& item)
{
    const int cut = int(item.lastIndexOf('/'));
    const QByteArray folder = item.left(qMax(1, cut));
    const QByteArray name = item.mid(cut + 1);
    // Another process may take the same random name first.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray aside = asideItemName(folder, name);
        if (fs::renameNoReplace(item, aside))
            return aside;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// An undo failed: the user must find both items by hand. A copy that stands
// at the target has its original still at its own place.
void reportStranded(const QByteArray& target, int error, const QByteArray& source, bool copyPlaced,
                    bool newPlaced, const QByteArray& oldAt)
{
    const QString breaks = lineBreak() + lineBreak();
    QString text =
        QStringLiteral("Le remplacement de « %1 » a échoué et n'a pas pu être "
                       "annulé (%2).")
            .arg(textOf(target), systemErrorText(error)) +
        breaks + QStringLiteral("Les éléments se trouvent maintenant ici :") + breaks +
        QStringLiteral("l'élément déplacé : « %1 »").arg(textOf(newPlaced ? target : source));
    if (copyPlaced)
        text += lineBreak() + QStringLiteral("son original : « %1 »").arg(textOf(source));
    text += lineBreak() +
            QStringLiteral("l'élément qui devait être remplacé : « %1 »").arg(textOf(oldAt));
    showMessage(messageDialog(DialogType::Error, text, {DialogButton::OK}));
}

} // namespace

ReplacementOutcome replaceItem(const QByteArray& from, const QByteArray& target,
                               const QByteArray& source)
{
    const QByteArray aside = putAside(target);
    if (aside.isEmpty())
        return ReplacementOutcome::Unchanged;
    if (!fs::renameNoReplace(from, target)) {
        const int error = errno;
        if (!fs::renameNoReplace(aside, target)) {
            reportStranded(target, errno, source, false, false, aside);
            return ReplacementOutcome::Reported;
        }
        errno = error;
        return ReplacementOutcome::Unchanged;
    }
    const QString originalPath = decodeFileName(target.constData());
    const QString why = moveToTrashSilentlyAs(decodeFileName(aside.constData()), originalPath);
    if (why.isEmpty())
        return ReplacementOutcome::Replaced;
    // Both items back in their places before the user hears why.
    const bool newBack = fs::renameNoReplace(target, from);
    const bool oldBack = newBack && fs::renameNoReplace(aside, target);
    const int error = errno;
    showTrashRefusal(originalPath, why);
    if (!oldBack)
        reportStranded(target, error, source, !newBack && from != source, !newBack, aside);
    return ReplacementOutcome::Reported;
}

} // namespace platform
