#include "app/Unit1.h"

#include "platform/Launcher.h"
#include "platform/LocalTime.h"
#include "platform/Paths.h"
#include "platform/TrayBalloon.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_LISTES.h"
#include "utils/tovu_ini.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <optional>

namespace {

// The text of the list's current row, or nothing after the command's own warning.
std::optional<QString> currentRow(const platform::ListBox& list, const QString& warning)
{
    if (list.itemIndex() == -1) {
        ShowNotice(warning, mtWarning);
        return std::nullopt;
    }
    return list.item(list.itemIndex());
}

// The entry of the data folder that the box names now, which may differ from
// the folder the list was filled from.
QString folderPathOf(const TForm1& form, const QString& name)
{
    return platform::includeTrailingPathDelimiter(form.JvDirectory_DATA->text()) + name;
}

// The clock, read once per journal entry, in the user's regional forms.
struct Moment {
    QString date;
    QString time;
};

Moment now()
{
    const QDateTime clock = QDateTime::currentDateTime();
    return {platform::shortDateText(clock.date()), platform::longTimeText(clock.time())};
}

} // namespace

void TForm1::mnu_EXPLOREClick()
{
    const std::optional<QString> name = currentRow(
        *ListBox1, QStringLiteral("Vous devez sélectionner le dossier à ouvrir dans la liste"));
    if (!name)
        return;
    Cherche->setEditText(*name);
    AddToHistory(Cherche, *name, false);

    const Moment opening = now();
    IniWriteString(opening.date, opening.time, *name, GetExeFolder() + "_JOURNAL.LOG");
    const Moment again = now();
    IniWriteString(*name, again.date, again.time, GetExeFolder() + "_DOSSIERS.LOG");

    QGuiApplication::clipboard()->setText(*name);
    platform::exploreFolder(folderPathOf(*this, *name));
}

void TForm1::CopyExecute()
{
    const std::optional<QString> name = currentRow(
        *ListBox1,
        QStringLiteral("Vous devez sélectionner le nom du dossier à copier dans la liste"));
    if (!name)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(*name);
    TrayIcon1->setVisible(true);
    platform::showBalloon(
        *TrayIcon1, {clipboard->text(), QStringLiteral("Copié"), QSystemTrayIcon::Information});
}

void TForm1::Supprimer1Click()
{
    const std::optional<QString> name = currentRow(
        *ListBox1, QStringLiteral("Vous devez sélectionner le  dossier à supprimer dans la liste"));
    if (!name)
        return;
    DeleteToRecycleBin(folderPathOf(*this, *name));
    BTN_Chercher->trigger();
}

void TForm1::ChercheEnter()
{
    TrayIcon1->setVisible(false);
}
