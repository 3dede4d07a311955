#include "app/Unit1.h"

#include "platform/base/Exceptions.h"
#include "platform/base/LineBreak.h"
#include "platform/files/Paths.h"
#include "platform/runtime/MessageBox.h"
#include "utils/tovu_DRAG.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_FILE.h"

namespace {

const QString kTwoLineBreaks = platform::lineBreak().repeated(2);

// Back in single selection for a moment, the row is made current and
// selected alone; the list then goes on in multiple selection.
void reselect(platform::ListBox& list, int row)
{
    list.setMultiSelect(false);
    if (list.count() > 0 && row != -1) {
        list.setItemIndex(row);
        list.select(row);
    }
    list.setMultiSelect(true);
}

} // namespace

void TForm1::ListBox1DragOver(platform::ListBox* Sender, int X, int Y, platform::TDragState State,
                              bool& Accept)
{
    DrawListDropBar(*ListBox1, Sender, X, Y, State, Accept);
}

void TForm1::ListBox1DragDrop(platform::ListBox* Sender, int X, int Y)
{
    QString draggedName;
    QString targetName;
    if (!GetListDropTarget(*ListBox1, *Sender, X, Y, draggedName, targetName)) {
        ShowInfo(QStringLiteral("Vous devez placer la barre \"SOUS\" le Nom de la destination"));
        return;
    }
    if (draggedName == targetName) {
        ShowNotice(QStringLiteral("Il n'est pas possible de déplacer un dossier vers lui-même, car "
                                  "cela n'a pas de sens !") +
                       kTwoLineBreaks + draggedName + kTwoLineBreaks +
                       QStringLiteral("\"Source\" et \"cible\" doivent être différents"),
                   mtWarning);
        return;
    }
    if (!AskConfirmation(QStringLiteral("%1Déplacer tout vers ->%2")
                             .arg(draggedName + kTwoLineBreaks, kTwoLineBreaks + targetName),
                         mtConfirmation))
        return;

    const QString folder = platform::includeTrailingPathDelimiter(JvDirectory_DATA->text());
    const QString draggedPath = folder + draggedName;
    const QString targetPath = folder + targetName;
    // The rows as they stand at the drop: the row above the target.
    const int reselectRow = ListBox1->itemAtPos({X, Y}, false) - 2;
    // The move speaks for itself in its own questions; the list shows the outcome.
    MoveFolderInto(draggedPath, targetPath);
    BTN_Chercher->trigger();

    try {
        reselect(*ListBox1, reselectRow);
    } catch (const platform::Exception& error) {
        platform::showPlainMessage(QStringLiteral("ERR#325: Listbox1 Draganddrop") +
                                   kTwoLineBreaks + error.message());
    }
}
