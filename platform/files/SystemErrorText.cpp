/*
 * Maps errno values to short French phrases, with one case for each common file error, so messages
 * read the same whatever the system's locale. Any other value falls to the default, which shows
 * the number with strerror's text, decoded from the local 8-bit encoding.
 */
#include "platform/files/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace platform {

QString systemErrorText(int error)
{
    switch (error) {
    case EACCES:
        return QStringLiteral("permission refusée");
    case EPERM:
        return QStringLiteral("opération non permise");
    case EROFS:
        return QStringLiteral("système de fichiers en lecture seule");
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota de disque dépassé");
    case ENAMETOOLONG:
        return QStringLiteral("nom trop long");
    case ENOENT:
        return QStringLiteral("élément introuvable");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EEXIST:
        return QStringLiteral("un élément de ce nom existe déjà");
    case EXDEV:
        return QStringLiteral("les deux emplacements sont sur des systèmes de fichiers différents");
    case EBUSY:
        return QStringLiteral("élément en cours d'utilisation");
    case ENOTSUP:
        return QStringLiteral("type d'élément qui ne peut pas être copié");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie");
    default:
        // The number comes first, so the message stays identifiable even when strerror's text is
        // in another language.
        return QStringLiteral("erreur système %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace platform
