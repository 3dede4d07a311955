#pragma once

#include "ui_Unit1.h"

#include "platform/text/TextEncoding.h"

#include <QWidget>

#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace platform {
class FileDropTarget;
class ImageList;
} // namespace platform

// The one window of the program. Components carry the names of the layout and
// are public, so the start-up code and tests reach them as `Form1->ListBox1`.
// Handlers are grouped by area, one source file each: Unit1.cpp (construction,
// wiring, the window as a whole), Unit1_search.cpp, Unit1_filters.cpp,
// Unit1_folders.cpp, Unit1_settings.cpp, Unit1_drops.cpp, Unit1_nesting.cpp,
// Unit1_options.cpp.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void setVisible(bool visible) override;

    // Components that have no place in the layout file.
    QObject* ActionList1;
    platform::ImageList* ImageList1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N6;
    QAction* N7;
    QMenu* Filtrerlesdossiers1;
    QMenu* Options1;
    QMenu* N4;
    QSystemTrayIcon* TrayIcon1;
    platform::FileDropTarget* JvDragDrop1;

    // Handlers, one per event (see the wiring in Unit1.cpp).
    void ini_saveExecute();
    void ini_getExecute();
    void FormClose();
    void FormCreate();
    void BTN_ChercherExecute();
    void FormShow();
    void FormKeyPress(QChar& key);
    void Button1Click();
    void mnu_EXPLOREClick();
    void Supprimer1Click();
    void chk_DEBUTClick();
    void CopyExecute();
    void ApartirduNOM1Click();
    void ApartirduNometduPrnom1Click();
    void ChercheEnter();
    void Filtrerselonleprnom1Click();
    void JvDragDrop1Drop(const QStringList& value);
    void ListBox1DragOver(platform::ListBox* Sender, int X, int Y, platform::TDragState State,
                          bool& Accept);
    void ListBox1DragDrop(platform::ListBox* Sender, int X, int Y);

    void chk_StayOnTopClick();
    void chk_DOSSIERClick();
    void chk_LOGClick();
    void panel_dossierButtonClick();
    void N5Click();
    void Rvisiions1Click();
    void Quitter1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLayoutImages();
    void buildPopupMenu();
    void wireEvents();

    // The current row's text, or nothing after the command's own warning; a
    // command that has a warning of its own for an empty list gives it too.
    std::optional<QString> currentRowName(const QString& warningWhenNone,
                                          const QString& warningWhenEmpty = QString()) const;
    // The entry of the data folder that the box names now, which may differ
    // from the folder the list was filled from.
    QString folderPathOf(const QString& name) const;

    bool m_shown = false;

    // How far the restore at creation came. A restore stopped by an error
    // leaves layout values in what it did not reach; the close then keeps
    // the stored ticks, data folder and history rather than overwrite them.
    enum class Restored { Nothing, Geometry, CheckStates, DataFolder, History };
    Restored m_restored = Restored::Nothing;
    // The search history goes back to "liste.txt" in the format it came in.
    platform::TextFormat m_historyFormat;
};
