#include "app/Unit1.h"

#include <gtest/gtest.h>

TEST(WindowLayout, ComponentsCarryTheirNames)
{
    TForm1 form;
    for (const char* name : {"panel_dossier", "JvDirectory_DATA", "PANEL_SAISIE", "Cherche",
                             "chk_DEBUT", "Button1", "Button2", "panel_liste", "ListBox1",
                             "PopupMenu1", "ImageList1", "TrayIcon1", "mnu_EXPLORE", "Quitter1",
                             "Filtrerlesdossiers1", "N6"})
        EXPECT_NE(form.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
}
