/*
 * Runs the commands on the list's current row: showing its folder and journaling the visit,
 * copying its name to the clipboard with a tray balloon, and sending its folder to the recycle
 * bin. Each starts from currentRowName, which has already warned when it gives nothing, and builds
 * the path with folderPathOf from the data folder the box names now.
 */
#include "app/Unit1.h"

#include "platform/shell/Launcher.h"
#include "platform/text/LocalTime.h"
#include "platform/widgets/TrayBalloon.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_LISTES.h"
#include "utils/tovu_ini.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <optional>

namespace {

// The clock, read once per journal entry, in the user's regional forms.
struct Moment {
    QString date;
    QString time;
};

Moment now()
{
    const QDateTime clock = platform::localNow();
    return {platform::shortDateText(clock.date()), platform::longTimeText(clock.time())};
}

} // namespace

void TForm1::mnu_EXPLOREClick()
{
    const std::optional<QString> name =
        currentRowName(QStringLiteral("Vous devez sélectionner le dossier à ouvrir dans la liste"));
    if (!name)
        return;
    Cherche->setEditText(*name);
    AddToHistory(Cherche, *name, false);

    // A folder that cannot hold the journals was named at start-up.
    if (ExeFolderUsable()) {
        const Moment opening = now();
        // The opening journal groups entries by date, keyed by time, holding the name; the folder
        // journal groups by name, keyed by date, holding the time.
        IniWriteString(opening.date, opening.time, *name, GetExeFolder() + "_JOURNAL.LOG");
        // Read again, so its time may differ from the first entry's.
        const Moment again = now();
        IniWriteString(*name, again.date, again.time, GetExeFolder() + "_DOSSIERS.LOG");
    }

    QGuiApplication::clipboard()->setText(*name);
    platform::exploreFolder(folderPathOf(*name));
}

void TForm1::CopyExecute()
{
    const std::optional<QString> name = currentRowName(
        QStringLiteral("Vous devez sélectionner le nom du dossier à copier dans la liste"));
    if (!name)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(*name);
    // The icon must be visible for the balloon; entering the search box hides it again.
    TrayIcon1->setVisible(true);
    platform::showBalloon(
        *TrayIcon1, {clipboard->text(), QStringLiteral("Copié"), QSystemTrayIcon::Information});
}

void TForm1::Supprimer1Click()
{
    const std::optional<QString> name = currentRowName(
        QStringLiteral("Vous devez sélectionner le  dossier à supprimer dans la liste"));
    if (!name)
        return;
    DeleteToRecycleBin(folderPathOf(*name));
    // The search runs again so the deleted folder's row leaves the list.
    BTN_Chercher->trigger();
}

void TForm1::ChercheEnter()
{
    TrayIcon1->setVisible(false);
}
