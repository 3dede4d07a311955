#include "app/Unit1.h"

#include "platform/files/DirectoryListing.h"
#include "platform/files/Paths.h"
#include "platform/runtime/MessageBox.h"

#include <QLineEdit>

namespace {

const int kMinimumSearchLength = 2;

} // namespace

void TForm1::BTN_ChercherExecute()
{
    const QString text = Cherche->currentText();
    if (text.size() < kMinimumSearchLength)
        return;
    const bool beginsWith = chk_DEBUT->isChecked();
    const QString star = QStringLiteral("*");
    const QString namePattern = beginsWith ? text + star : star + text + star;
    const QString folder = platform::includeTrailingPathDelimiter(JvDirectory_DATA->text());

    ListBox1->clear();
    ListBox1->setSorted(false);
    ListBox1->setItems(platform::listMatchingEntries(folder, namePattern));
    ListBox1->setSorted(true);

    const QString format = beginsWith
                               ? QStringLiteral("%1 dossier(s) trouvé(s) commençant par \"%2\"")
                               : QStringLiteral("%1 dossier(s) trouvé(s) contenants \"%2\"");
    panel_liste->setCaption(format.arg(QString::number(ListBox1->count()), text));
    ListBox1->setItemIndex(0);
}

void TForm1::Button1Click()
{
    if (Cherche->currentText().size() >= kMinimumSearchLength) {
        BTN_Chercher->trigger();
        return;
    }
    platform::showPlainMessage(QStringLiteral("Entrez au moins 2 lettres"));

    Cherche->setFocus();
    // A Windows edit field selects its whole text when it receives the focus;
    // Qt's does not when the focus comes from code. Selecting it here keeps
    // the caret where the user expects it: after the text, nothing selected.
    QLineEdit* edit = Cherche->lineEdit();
    edit->selectAll();
    edit->setCursorPosition(int(edit->selectedText().size()));
}

void TForm1::chk_DEBUTClick()
{
    PANEL_SAISIE->setCaption(chk_DEBUT->isChecked()
                                 ? QStringLiteral("Rechercher les sous-dossiers commençant par ...")
                                 : QStringLiteral("Rechercher les sous-dossiers contenants ..."));
    BTN_Chercher->trigger();
}
