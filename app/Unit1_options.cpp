#include "app/Unit1.h"

#include "platform/widgets/ImageList.h"
#include "platform/widgets/WindowLayer.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_WIN.h"
#include "utils/tovu_ini.h"

namespace {

// An option shows its own image while ticked and none while unticked. Only
// a click sets it: a tick restored or cleared from code keeps the image it had.
void showImageWhileTicked(QAction* option, const platform::ImageList& images, int image)
{
    const int index = option->isChecked() ? image : -1;
    option->setProperty("imageIndex", index);
    option->setIcon(images.image(index));
}

} // namespace

void TForm1::chk_StayOnTopClick()
{
    platform::setStayOnTop(this, chk_StayOnTop->isChecked());
    showImageWhileTicked(chk_StayOnTop, *ImageList1, 1);
}

void TForm1::chk_DOSSIERClick()
{
    panel_dossier->setVisible(chk_DOSSIER->isChecked());
    showImageWhileTicked(chk_DOSSIER, *ImageList1, 2);
}

// The option is read when the window closes, where it decides whether the
// journals are tidied; ticking it changes nothing else now.
void TForm1::chk_LOGClick()
{
    showImageWhileTicked(chk_LOG, *ImageList1, 13);
}

void TForm1::panel_dossierButtonClick()
{
    panel_dossier->hide();
    chk_DOSSIER->setChecked(false);
}

void TForm1::N5Click()
{
    ShowInfo(QStringLiteral("Le déplacement sert à imbriquer les dossiers du même patient\r\n"
                            "\r\n"
                            "Pour déplacer un dossier dans un autre\r\n"
                            "\r\n"
                            "Sélectionner le \"premier dossier\" à la souris et glisser la barre "
                            "sous le nom du \"dossier de destination\""));
}

// Whether an editor started, and what it makes of a missing file, is the
// desktop's affair: nothing is reported here.
void TForm1::Rvisiions1Click()
{
    OpenInNotepad(GetExeFolder() + QStringLiteral("_REVISIONS.TXT "));
}

// The same way out as the close box: the close event saves and tidies, and the
// main window's closing ends the program.
void TForm1::Quitter1Click()
{
    close();
}
