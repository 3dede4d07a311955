#include "app/Unit1.h"

#include "platform/files/FileNameText.h"
#include "platform/text/TextFile.h"
#include "platform/widgets/ComboBoxItems.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_ini.h"

#include <QFileInfo>

namespace {

// "liste.txt" keeps the newest entries of the search history, up to this many.
constexpr int historyBound = 20;

QString besideExecutable(const char* fileName)
{
    return GetExeFolder() + QLatin1String(fileName);
}

// The stored files could only be opened under a look-alike name, perhaps
// another folder's: nothing is read or written there, and the user is told.
void warnUnusableFolder(const QString& consequence)
{
    ShowNotice(QStringLiteral("Le dossier du programme \"%1\" ne peut pas être utilisé : son "
                              "nom n'est pas un nom de dossier valide.\r\n%2")
                   .arg(platform::readableFileName(GetExeFolder()), consequence),
               mtError);
}

} // namespace

void TForm1::FormCreate()
{
    ini_get->trigger();
}

// The save runs guarded: an error it meets has been shown by the time the
// action returns, and the window still closes, so a settings file that
// cannot be written never keeps the user from leaving.
void TForm1::FormClose()
{
    ini_save->trigger();
}

void TForm1::ini_getExecute()
{
    m_restored = Restored::Nothing;
    if (!ExeFolderUsable()) {
        JvDirectory_DATA->setText(GetExeFolder());
        warnUnusableFolder(QStringLiteral(
            "Les réglages, l'historique et les journaux ne seront ni lus ni enregistrés."));
        return;
    }
    LoadFormGeometry(this, QString());
    m_restored = Restored::Geometry;
    LoadCheckStates(this, QString());
    m_restored = Restored::CheckStates;
    JvDirectory_DATA->setText(IniReadString(QStringLiteral("DOSSIER"), QStringLiteral("DATA"),
                                            GetExeFolder(), QString()));
    m_restored = Restored::DataFolder;
    Cherche->setEditText(QString());

    const QString historyFile = besideExecutable("liste.txt");
    if (QFileInfo::exists(historyFile)) {
        platform::StringListFile history = platform::loadStringList(historyFile);
        platform::setComboItems(Cherche, history.lines);
        m_historyFormat = std::move(history.format);
    }
    m_restored = Restored::History;
}

void TForm1::ini_saveExecute()
{
    if (!ExeFolderUsable()) {
        warnUnusableFolder(QStringLiteral(
            "Les réglages, l'historique et les journaux n'ont pas été enregistrés."));
        return;
    }
    SaveFormGeometry(this, QString());
    if (m_restored >= Restored::CheckStates)
        SaveCheckStates(this, QString());
    if (m_restored >= Restored::DataFolder)
        IniWriteString(QStringLiteral("DOSSIER"), QStringLiteral("DATA"), JvDirectory_DATA->text(),
                       QString());
    if (m_restored >= Restored::CheckStates)
        IniWriteBool(QStringLiteral("AFFICHER"), QStringLiteral("DOSSIER"),
                     chk_DOSSIER->isChecked(), QString());

    platform::keepFirstComboItems(Cherche, historyBound);
    if (m_restored >= Restored::History)
        platform::saveStringList(besideExecutable("liste.txt"), platform::comboItems(Cherche),
                                 m_historyFormat);

    if (chk_LOG->isChecked()) {
        TidyIniFile(besideExecutable("_JOURNAL.LOG"), false);
        TidyIniFile(besideExecutable("_DOSSIERS.LOG"), false);
    }
}
