#include "app/Unit1.h"

#include "platform/base/LineBreak.h"
#include "platform/files/FileDelete.h"
#include "platform/files/FileNameText.h"
#include "platform/files/Paths.h"
#include "platform/widgets/BusyCursor.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_FILE.h"

namespace {

// Copies one dropped item into the target folder under its own name, the
// file of that name it replaces going to the trash, and deletes the source
// only once the copy is complete, and only while it is still the file that
// was copied: another program (a second window, a scanner) may have put
// another file under its name, or written to it, meanwhile; that stays, and
// the user hears so. A failed copy (a folder, a pipe, a missing target
// folder, the item already there as itself, an old file that cannot go to
// the trash) is reported and leaves the source where it was.
void MoveDroppedFile(const QString& source, const QString& targetFolder)
{
    const QString fileName = platform::extractFileName(source);
    platform::FileStamp copied;
    if (CopyFileTo(source, targetFolder + QLatin1Char('/') + fileName, &copied)) {
        if (platform::deleteFileIfUnchanged(source, copied) == platform::StampedDeletion::Changed)
            ShowInfo(QStringLiteral("Le fichier ") + platform::readableFileName(fileName) +
                     QStringLiteral(" a été copié sur la cible, mais il a été remplacé ou modifié "
                                    "à son emplacement d'origine pendant la copie : il y a été "
                                    "laissé."));
        return;
    }
    ShowInfo(QStringLiteral("Erreur en copie : le fichier ") +
             platform::readableFileName(fileName) +
             QStringLiteral(" existe peut être déjà sur la cible !"));
}

} // namespace

// The target is the current row, wherever over the window the items were
// dropped. Nothing follows the moves: the list keeps its rows until the next search.
void TForm1::JvDragDrop1Drop(const QStringList& value)
{
    const std::optional<QString> name =
        currentRowName(QStringLiteral("Vous devez sélectionner un dossier cible"));
    if (!name)
        return;
    const QString targetFolder = folderPathOf(*name);
    const QString question = QStringLiteral("Déplacer ") + QString::number(value.size()) +
                             QStringLiteral(" fichier(s)") + platform::lineBreak().repeated(2) +
                             QStringLiteral("vers") + platform::lineBreak().repeated(2) +
                             targetFolder;
    if (!AskConfirmation(question, mtConfirmation))
        return;
    // The copies run to their end with no progress shown and no input read.
    const platform::BusyCursor busy;
    for (const QString& item : value)
        MoveDroppedFile(item, targetFolder);
}
