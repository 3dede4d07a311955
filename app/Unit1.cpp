#include "app/Unit1.h"

#include "platform/files/Paths.h"
#include "platform/runtime/ApplicationErrors.h"
#include "platform/runtime/CommandLine.h"
#include "platform/text/TrimBlanks.h"
#include "platform/widgets/FileDropTarget.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ResourceIcon.h"
#include "platform/widgets/WindowLayer.h"
#include "utils/tovu_Dialogs.h"
#include "utils/tovu_ini.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>

using platform::guarded;

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Set before the layout: changing a window's flags re-parents it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setupUi(this);
    // The search box never completes the typed text from its history.
    Cherche->setCompleter(nullptr);
    setObjectName(QStringLiteral("Form1"));

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    for (QAction* action : {ini_save, ini_get, BTN_Chercher, Copy})
        action->setParent(ActionList1);
    ImageList1 = new platform::ImageList(QStringLiteral(":/images/%1.png"), 16, this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    showLayoutImages();
    setWindowIcon(platform::pngResourceIcon(QStringLiteral(":/brisolt.png")));
    TrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    JvDragDrop1 = new platform::FileDropTarget(this);
    JvDragDrop1->setObjectName(QStringLiteral("JvDragDrop1"));

    // Ctrl+C belongs to the window, whatever control has the focus.
    Copy->setShortcutContext(Qt::WindowShortcut);
    addAction(Copy);
    buildPopupMenu();
    wireEvents();

    // Every character typed in the window reaches FormKeyPress first.
    qApp->installEventFilter(this);
    platform::runGuarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

// The layout gives actions and buttons an index into the image list; the
// images themselves come from the list, loaded once.
void TForm1::showLayoutImages()
{
    for (QObject* object : findChildren<QObject*>()) {
        const QVariant index = object->property("imageIndex");
        if (!index.isValid())
            continue;
        const QIcon image = ImageList1->image(index.toInt());
        if (auto* action = qobject_cast<QAction*>(object))
            action->setIcon(image);
        else if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setIcon(image);
    }
}

void TForm1::buildPopupMenu()
{
    auto separator = [this](const char* name) {
        auto* action = new QAction(this);
        action->setSeparator(true);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    auto subMenu = [this](const char* name, const QString& caption, int image) {
        auto* menu = new QMenu(caption, this);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        menu->menuAction()->setProperty("imageIndex", image);
        menu->setIcon(ImageList1->image(image));
        return menu;
    };
    N1 = separator("N1");
    N2 = separator("N2");
    N3 = separator("N3");
    N6 = separator("N6");
    N7 = separator("N7");

    Filtrerlesdossiers1 =
        subMenu("Filtrerlesdossiers1", QStringLiteral("Filtrer les dossiers"), 15);
    Filtrerlesdossiers1->addActions({ApartirduNOM1, ApartirduNometduPrnom1, Filtrerselonleprnom1});
    Options1 = subMenu("Options1", QStringLiteral("Options"), 14);
    Options1->addActions({chk_StayOnTop, chk_DOSSIER, chk_LOG});
    N4 = subMenu("N4", QStringLiteral("Aide"), 10);
    N4->addActions({N5, Rvisiions1});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({mnu_EXPLORE, Copierlenomdudossier1, N6,
                            Filtrerlesdossiers1->menuAction(), N2, Chercher1, Supprimer1, N1,
                            Options1->menuAction(), N7, N4->menuAction(), N3, Quitter1});
    PopupMenu1->setDefaultAction(mnu_EXPLORE);
    PopupMenu1->setToolTipsVisible(true);
    Filtrerlesdossiers1->setToolTipsVisible(true);

    // The menu's shortcuts act while the list, which carries the menu, has the focus.
    for (QAction* action :
         {mnu_EXPLORE, Chercher1, Supprimer1, chk_StayOnTop, chk_DOSSIER, chk_LOG, Quitter1,
          ApartirduNOM1, ApartirduNometduPrnom1, Filtrerselonleprnom1, N5, Rvisiions1}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        ListBox1->addAction(action);
    }
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos));
    });
}

// The whole wiring of the window's events to their handlers. Every connection
// runs its handler guarded, so an exception ends up in the application's error box.
void TForm1::wireEvents()
{
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, guarded([this, handler](auto&&...) { (this->*handler)(); }));
    };
    on(ini_save, &QAction::triggered, &TForm1::ini_saveExecute);
    on(ini_get, &QAction::triggered, &TForm1::ini_getExecute);
    on(BTN_Chercher, &QAction::triggered, &TForm1::BTN_ChercherExecute);
    on(Copy, &QAction::triggered, &TForm1::CopyExecute);

    // Only the user's edits and picks search; text set from code does not.
    on(Cherche->lineEdit(), &QLineEdit::textEdited, &TForm1::BTN_ChercherExecute);
    on(Cherche, &QComboBox::activated, &TForm1::BTN_ChercherExecute);
    on(chk_DEBUT, &QCheckBox::toggled, &TForm1::chk_DEBUTClick);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, Copy, &QAction::trigger);

    on(ListBox1, &platform::ListBox::click, &TForm1::CopyExecute);
    on(ListBox1, &platform::ListBox::dblClick, &TForm1::mnu_EXPLOREClick);
    connect(ListBox1, &platform::ListBox::dragOver, this,
            guarded([this](int x, int y, platform::TDragState state, bool& accept) {
                ListBox1DragOver(ListBox1, x, y, state, accept);
            }));
    connect(ListBox1, &platform::ListBox::dragDrop, this,
            guarded([this](int x, int y) { ListBox1DragDrop(ListBox1, x, y); }));

    on(mnu_EXPLORE, &QAction::triggered, &TForm1::mnu_EXPLOREClick);
    connect(Copierlenomdudossier1, &QAction::triggered, Copy, &QAction::trigger);
    on(ApartirduNOM1, &QAction::triggered, &TForm1::ApartirduNOM1Click);
    on(ApartirduNometduPrnom1, &QAction::triggered, &TForm1::ApartirduNometduPrnom1Click);
    on(Filtrerselonleprnom1, &QAction::triggered, &TForm1::Filtrerselonleprnom1Click);
    connect(Chercher1, &QAction::triggered, BTN_Chercher, &QAction::trigger);
    on(Supprimer1, &QAction::triggered, &TForm1::Supprimer1Click);

    connect(JvDragDrop1, &platform::FileDropTarget::drop, this,
            guarded([this](const QStringList& paths) { JvDragDrop1Drop(paths); }));

    on(chk_StayOnTop, &QAction::triggered, &TForm1::chk_StayOnTopClick);
    on(chk_DOSSIER, &QAction::triggered, &TForm1::chk_DOSSIERClick);
    on(chk_LOG, &QAction::triggered, &TForm1::chk_LOGClick);
    on(panel_dossier, &platform::CaptionPanel::buttonClicked, &TForm1::panel_dossierButtonClick);
    on(N5, &QAction::triggered, &TForm1::N5Click);
    on(Rvisiions1, &QAction::triggered, &TForm1::Rvisiions1Click);
    on(Quitter1, &QAction::triggered, &TForm1::Quitter1Click);
}

// The first showing runs FormShow before the window reaches the screen, so
// its title, panels and layer are in place when it is first drawn.
void TForm1::setVisible(bool visible)
{
    if (visible && !m_shown) {
        m_shown = true;
        platform::runGuarded([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    platform::runGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The window's Ctrl+C takes the place of an edit field's own copying (the
    // search box and the data-folder box would claim the key for it).
    auto* target = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::ShortcutOverride && target && target->window() == this &&
        QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) == Copy->shortcut()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWidgetType() && widget->window() == this && widget->hasFocus()) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty()) {
                QChar key = text.front();
                platform::runGuarded([this, &key] { FormKeyPress(key); });
            }
        }
    }
    // The search box's enter event: the focus coming to it from elsewhere in
    // the window, by the user or from code, not the window's own reactivation.
    if (event->type() == QEvent::FocusIn && watched == Cherche) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            platform::runGuarded([this] { ChercheEnter(); });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The window as a whole ----

void TForm1::FormShow()
{
    setWindowTitle(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")));
    panel_dossier->setVisible(chk_DOSSIER->isChecked());
    platform::setStayOnTop(this, chk_StayOnTop->isChecked());

    QString searchText;
    for (const QString& argument : platform::commandLineArguments())
        searchText += QLatin1Char(' ') + argument;
    Cherche->setEditText(platform::trimBlanksAndControls(searchText));
    BTN_Chercher->trigger();
    Cherche->setFocus();
}

void TForm1::FormKeyPress(QChar& key)
{
    if (key != QChar(27))
        return;
    Cherche->setFocus();
    Cherche->setEditText(QString());
}

// ---- The current row, shared by the commands on it ----

std::optional<QString> TForm1::currentRowName(const QString& warningWhenNone,
                                              const QString& warningWhenEmpty) const
{
    if (ListBox1->count() == 0 && !warningWhenEmpty.isEmpty()) {
        ShowNotice(warningWhenEmpty, mtWarning);
        return std::nullopt;
    }
    if (ListBox1->itemIndex() == -1) {
        ShowNotice(warningWhenNone, mtWarning);
        return std::nullopt;
    }
    return ListBox1->item(ListBox1->itemIndex());
}

QString TForm1::folderPathOf(const QString& name) const
{
    return platform::includeTrailingPathDelimiter(JvDirectory_DATA->text()) + name;
}
