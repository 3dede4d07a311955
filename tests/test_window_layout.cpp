/*
 * Checks the layout of the main window TForm1: object names, frame and font, caption panels,
 * control texts and hints, tab order, key and mouse handling of buttons, images taken from the
 * image list by index, the popup menu tree and what accessibility tools read. Each test gets a
 * fresh window built after the base folder fixture is set up and released before it is torn down.
 * Tests that depend on focus, key routing or positions first call showActive so the window is
 * shown and active; the others inspect the hidden window. Actions and menu entries are checked
 * through the Entry table and expectEntry, and ButtonKeys feeds key cases to one button test.
 */
#include "app/Unit1.h"
#include "platform/runtime/Executable.h"
#include "platform/widgets/CaptionPanel.h"
#include "platform/widgets/ImageList.h"

#include "tests/support/QtPrinting.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/WindowFixture.h"

namespace {

// Fixture owning one TForm1 per test on top of ExecutableFolder.
class WindowLayout : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        // The form is built only once the base SetUp has finished, so it is constructed inside the
        // prepared folder.
        m_form = std::make_unique<TForm1>();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the form goes first, then the base fixture.
        m_form.reset();
        ExecutableFolder::TearDown();
    }
    // Shows the window and waits until it is the active window; an ASSERT here returns from this
    // helper only, so the calling test goes on even when activation times out, with the failure
    // recorded.
    void showActive()
    {
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // The window under test, recreated for every test and never shared between tests.
    std::unique_ptr<TForm1> m_form;
};

TEST_F(WindowLayout, ComponentsCarryTheirNames)
{
    // Every component the layout names must be found among the form's descendants by object name;
    // streaming the name into the failure tells which one is missing.
    for (const char* name : {"panel_dossier",
                             "JvDirectory_DATA",
                             "PANEL_SAISIE",
                             "Cherche",
                             "chk_DEBUT",
                             "Button1",
                             "Button2",
                             "panel_liste",
                             "ListBox1",
                             "ActionList1",
                             "PopupMenu1",
                             "ImageList1",
                             "TrayIcon1",
                             "ini_save",
                             "ini_get",
                             "BTN_Chercher",
                             "Copy",
                             "mnu_EXPLORE",
                             "N1",
                             "Supprimer1",
                             "Chercher1",
                             "N2",
                             "Copierlenomdudossier1",
                             "chk_DOSSIER",
                             "N3",
                             "N5",
                             "chk_StayOnTop",
                             "ApartirduNOM1",
                             "ApartirduNometduPrnom1",
                             "N6",
                             "Quitter1",
                             "Filtrerselonleprnom1",
                             "N4",
                             "Rvisiions1",
                             "N7",
                             "Options1",
                             "chk_LOG",
                             "Filtrerlesdossiers1",
                             "JvDragDrop1"})
        EXPECT_NE(m_form->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    // The form's own name is checked apart, since findChild searches the children and never the
    // object itself.
    EXPECT_EQ(m_form->objectName(), QStringLiteral("Form1"));
}

TEST_F(WindowLayout, WindowFrameAndSize)
{
    // The size is read on the hidden window, as the layout sets it before any show.
    EXPECT_EQ(m_form->size(), QSize(338, 360));
    EXPECT_FALSE(m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(m_form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(m_form->windowIcon().isNull());
    EXPECT_EQ(m_form->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(m_form->font().pointSize(), 8);
}

TEST_F(WindowLayout, CaptionPanelsAndTheirBars)
{
    struct Panel {
        platform::CaptionPanel* panel;
        const char* caption;
        QColor bar;
        QColor text;
        bool closeButton;
    };
    // The table holds the three caption panels with their expected caption, bar colour, caption
    // text colour and close button; of the three, only panel_dossier has a close button.
    for (const Panel& p :
         {Panel{m_form->panel_dossier, "Dans le dossier de départ suivant ...",
                QColor(240, 240, 240), Qt::black, true},
          Panel{m_form->PANEL_SAISIE, "Rechercher les sous-dossiers commençant par ...",
                QColor(0, 0, 255), Qt::white, false},
          Panel{m_form->panel_liste, "Liste des sous-dossiers trouvés :", QColor(0, 128, 0),
                Qt::white, false}}) {
        // Captions are UTF-8 literals with accented letters, so they go through fromUtf8 before
        // the comparison.
        EXPECT_EQ(p.panel->caption(), QString::fromUtf8(p.caption));
        EXPECT_EQ(p.panel->captionColor(), p.bar) << p.caption;
        EXPECT_EQ(p.panel->captionTextColor(), p.text) << p.caption;
        EXPECT_EQ(p.panel->hasCloseButton(), p.closeButton) << p.caption;
    }
}

TEST_F(WindowLayout, ControlsTextsHintsAndSettings)
{
    EXPECT_EQ(
        m_form->JvDirectory_DATA->toolTip(),
        QStringLiteral("Choisissez le dossier Windows ou sont rangés les sous dossiers à trouver"));
    // The grey base colour belongs to the directory widget's inner line edit, so it is read from
    // that edit's palette.
    EXPECT_EQ(m_form->JvDirectory_DATA->lineEdit()->palette().color(QPalette::Base),
              QColor(240, 240, 240));
    EXPECT_TRUE(m_form->JvDirectory_DATA->acceptDrops());
    EXPECT_EQ(m_form->Button1->text(), QStringLiteral("Chercher"));
    EXPECT_EQ(m_form->Button1->toolTip(), QStringLiteral("Relancer la recherche"));
    EXPECT_EQ(m_form->chk_DEBUT->text(), QStringLiteral("Début"));
    EXPECT_EQ(
        m_form->chk_DEBUT->toolTip(),
        QStringLiteral("Recherche \"commençant par ...\" (coché) ou \"contenant ...\" (décoché)"));
    EXPECT_TRUE(m_form->chk_DEBUT->isChecked());
    EXPECT_TRUE(m_form->Cherche->isEditable());
    // The search box starts with empty text and no completer, so what is typed is never completed
    // from the history entries.
    EXPECT_EQ(m_form->Cherche->currentText(), QString());
    EXPECT_EQ(m_form->Cherche->completer(), nullptr);
    EXPECT_EQ(m_form->Cherche->maxVisibleItems(), 20);
    EXPECT_TRUE(m_form->Cherche->font().bold());
    // Button2 shows only a picture: its text is empty and its icon must not be null.
    EXPECT_EQ(m_form->Button2->text(), QString());
    EXPECT_FALSE(m_form->Button2->icon().isNull());
    EXPECT_EQ(m_form->ListBox1->toolTip(), QStringLiteral("Double clic pour ouvrir le dossier"));
    // The list has a pale yellow base, takes one selection at a time and starts with no rows.
    EXPECT_EQ(m_form->ListBox1->palette().color(QPalette::Base), QColor(255, 255, 225));
    EXPECT_EQ(m_form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m_form->ListBox1->count(), 0);
    // The tray icon exists on start but stays hidden.
    EXPECT_FALSE(m_form->TrayIcon1->isVisible());
}

TEST_F(WindowLayout, RowOfTheSearchPanelAndTabOrder)
{
    showActive();
    // Positions are compared only after showActive, since the layout places the row's widgets once
    // the window is shown; the order is search box, tick box, then the two buttons.
    EXPECT_LT(m_form->Cherche->x(), m_form->chk_DEBUT->x());
    EXPECT_LT(m_form->chk_DEBUT->x(), m_form->Button1->x());
    EXPECT_LT(m_form->Button1->x(), m_form->Button2->x());

    // Every stop, in order, round to the first again; nothing else stops Tab.
    const QList<QWidget*> stops{m_form->JvDirectory_DATA->lineEdit(),
                                m_form->Button1,
                                m_form->chk_DEBUT,
                                m_form->Cherche,
                                m_form->Button2,
                                m_form->ListBox1,
                                m_form->JvDirectory_DATA->lineEdit()};
    // The same walk runs forwards with Tab and backwards with Shift+Tab over the reversed list;
    // both lists start and end on the directory edit, so each walk takes six presses to come round
    // to its start.
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Tab, stops},
          std::pair{Qt::Key_Backtab, QList<QWidget*>(stops.rbegin(), stops.rend())}}) {
        // Focus starts on the first expected widget and is recorded after each press, so a skipped
        // or extra stop shifts every later entry and the whole list comparison fails.
        expected.front()->setFocus();
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            // Each key goes to whatever holds the focus at that moment, as a real keyboard would
            // deliver it.
            QTest::keyClick(QApplication::focusWidget(), key);
            visited.append(QApplication::focusWidget());
        }
        EXPECT_EQ(visited, expected) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
}

TEST_F(WindowLayout, ButtonsOffTheTabOrderStillAnswerTheMouse)
{
    showActive();
    // The caption panel's close button is not among the Tab stops tested above, yet a mouse click
    // on it must still emit buttonClicked exactly once.
    QSignalSpy closes(m_form->panel_dossier, &platform::CaptionPanel::buttonClicked);
    auto* closeButton =
        m_form->panel_dossier->findChild<QToolButton*>(QStringLiteral("captionCloseButton"));
    ASSERT_NE(closeButton, nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    EXPECT_EQ(closes.count(), 1);
}

// One key case: a printable name, the key with its modifiers, and how many clicked signals a
// focused push button must emit for it.
struct ButtonKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

// Makes gtest print a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const ButtonKey& key, std::ostream* out)
{
    *out << key.name;
}

// Parameterized over ButtonKey on top of the window fixture, so each key case gets its own fresh
// window.
class ButtonKeys : public WindowLayout, public ::testing::WithParamInterface<ButtonKey> {};

// A focused push button is clicked by Enter as by Space, in this window as
// in a dialog.
TEST_P(ButtonKeys, ClickTheFocusedButton)
{
    const ButtonKey& k = GetParam();
    showActive();
    // Both push buttons are tried in turn, each with its own spy, so every count belongs to one
    // button only.
    for (QPushButton* button :
         {static_cast<QPushButton*>(m_form->Button1), static_cast<QPushButton*>(m_form->Button2)}) {
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyClick(button, k.key, k.modifiers);
        EXPECT_EQ(clicks.count(), k.clicks)
            << k.name << " on " << button->objectName().toStdString();
    }
}

// Space, Return and keypad Enter each click once, while Ctrl+Return clicks nothing; keypad Enter
// is sent as Key_Enter with KeypadModifier, the way the numeric keypad delivers it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonKeys,
    ::testing::Values(ButtonKey{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                      ButtonKey{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                      ButtonKey{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                      ButtonKey{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0}));

TEST_F(WindowLayout, CaptionsShowTheSearchTextAsTyped)
{
    showActive();
    m_form->Cherche->setFocus();
    // Typing into the search box rewrites panel_liste's caption; with no folder found the count
    // reads 0 and the typed text appears between quotes exactly as typed.
    QTest::keyClicks(m_form->Cherche->lineEdit(), QStringLiteral("<b>X</b>"));
    const QString caption = QStringLiteral("0 dossier(s) trouvé(s) commençant par \"<b>X</b>\"");
    ASSERT_EQ(m_form->panel_liste->caption(), caption);
    // Drawn as markup, the tags would vanish and the caption would need less room.
    const auto* label = m_form->panel_liste->findChild<QLabel*>(QStringLiteral("captionLabel"));
    ASSERT_NE(label, nullptr);
    // The width is measured with the label's own font metrics, so both sides of the comparison use
    // the font the label draws with.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(caption));
}

// Reads the dynamic imageIndex property; an object without it gives an invalid QVariant, which
// toInt turns into 0, the same as a real index 0.
int imageIndex(const QObject* object)
{
    return object->property("imageIndex").toInt();
}

// What the layout gives an action or a menu entry.
struct Entry {
    QAction* action;
    const char* caption;
    // Expected imageIndex of the action, an index into ImageList1.
    int image;
    const char* shortcut;
    int ticked = -1; // -1: not a tick entry
};

// Checks one action against its Entry: text, image index, a non-null icon and shortcut, then the
// tick state; ticked below 0 requires a non-checkable action, while 0 or 1 requires a checkable
// one that is unticked or ticked.
void expectEntry(const Entry& e)
{
    EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
    EXPECT_EQ(imageIndex(e.action), e.image) << e.caption;
    EXPECT_FALSE(e.action->icon().isNull()) << e.caption;
    EXPECT_EQ(e.action->shortcut(), QKeySequence(QString::fromUtf8(e.shortcut))) << e.caption;
    EXPECT_EQ(e.action->isCheckable(), e.ticked >= 0) << e.caption;
    if (e.ticked >= 0) {
        EXPECT_EQ(e.action->isChecked(), e.ticked == 1) << e.caption;
    }
}

QImage pictureOf(const QIcon& icon)
{
    // Renders the icon at 32×32 so two icons can be compared as images, pixel by pixel.
    return icon.pixmap(32, 32).toImage();
}

// Every image the layout shows is the image list's picture at the layout's
// index, so a wrong index shows a wrong picture.
TEST_F(WindowLayout, ImagesComeFromTheImageListByIndex)
{
    const platform::ImageList& images = *m_form->ImageList1;
    // Sixteen pictures must exist, each non-null, before any index is checked against them.
    ASSERT_EQ(images.count(), 16);
    QSet<QByteArray> pictures;
    for (int i = 0; i < images.count(); ++i) {
        const QImage picture = pictureOf(images.image(i));
        ASSERT_FALSE(picture.isNull()) << i;
        // Each picture's raw pixel bytes go into a set, so the set's size counts the distinct
        // pictures: 16 means no two indexes share one.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                                   int(picture.sizeInBytes())));
    }
    ASSERT_EQ(pictures.size(), 16) << "two indexes with one picture could hide a wrong index";

    int shown = 0;
    // Walks every descendant of the form; only actions and buttons have an icon to compare, and
    // other objects carrying the property are skipped.
    for (const QObject* object : m_form->findChildren<QObject*>()) {
        const QVariant index = object->property("imageIndex");
        // A missing property or a negative value means the object shows no list picture.
        if (!index.isValid() || index.toInt() < 0)
            continue;
        QIcon icon;
        if (const auto* action = qobject_cast<const QAction*>(object))
            icon = action->icon();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(object))
            icon = button->icon();
        else
            continue;
        EXPECT_EQ(pictureOf(icon), pictureOf(images.image(index.toInt())))
            << object->objectName().toStdString();
        // Counting the comparisons lets the check below fail when the walk finds too few objects
        // to compare.
        ++shown;
    }
    EXPECT_GE(shown, 20); // the actions, menu entries, sub-menus and Button2

    // The window icon comes from a resource, not from the list; the resource image is converted to
    // the rendered icon's format before the two are compared.
    EXPECT_EQ(m_form->windowIcon().pixmap(32, 32).toImage(),
              QImage(QStringLiteral(":/brisolt.png"))
                  .convertToFormat(m_form->windowIcon().pixmap(32, 32).toImage().format()));
    // The browse button of the directory widget only needs to carry some icon.
    EXPECT_FALSE(m_form->JvDirectory_DATA->browseButton()->icon().isNull());
}

TEST_F(WindowLayout, ActionsCaptionsImagesAndShortcuts)
{
    // The four actions of ActionList1 are checked like menu entries, and each must also have the
    // action list as its parent.
    for (const Entry& e :
         {Entry{m_form->ini_save, "ini_save", 6, ""}, Entry{m_form->ini_get, "ini_get", 5, ""},
          Entry{m_form->BTN_Chercher, "Chercher", 8, ""},
          Entry{m_form->Copy, "Copier le nom du dossier dans le PP", 1, "Ctrl+C"}}) {
        expectEntry(e);
        EXPECT_EQ(e.action->parent(), m_form->ActionList1);
    }
    EXPECT_EQ(m_form->ImageList1->count(), 16);
    // Each list image must offer 32×32 as its first available size, the size pictureOf renders at;
    // an image with no sizes gives an invalid QSize and fails.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_form->ImageList1->image(i).availableSizes().value(0), QSize(32, 32)) << i;
}

TEST_F(WindowLayout, PopupMenuTree)
{
    const QList<QAction*> top = m_form->PopupMenu1->actions();
    // The top level must match in full and in order, with each sub-menu appearing through its
    // menuAction.
    const QList<QAction*> expectedTop{m_form->mnu_EXPLORE,
                                      m_form->Copierlenomdudossier1,
                                      m_form->N6,
                                      m_form->Filtrerlesdossiers1->menuAction(),
                                      m_form->N2,
                                      m_form->Chercher1,
                                      m_form->Supprimer1,
                                      m_form->N1,
                                      m_form->Options1->menuAction(),
                                      m_form->N7,
                                      m_form->N4->menuAction(),
                                      m_form->N3,
                                      m_form->Quitter1};
    EXPECT_EQ(top, expectedTop);
    // N4 is absent from the separators because it is the Aide sub-menu, not a separator.
    for (QAction* separator : {m_form->N1, m_form->N2, m_form->N3, m_form->N6, m_form->N7})
        EXPECT_TRUE(separator->isSeparator());
    // mnu_EXPLORE is the menu's default action, which QMenu draws in bold.
    EXPECT_EQ(m_form->PopupMenu1->defaultAction(), m_form->mnu_EXPLORE);
    EXPECT_EQ(m_form->Filtrerlesdossiers1->actions(),
              (QList<QAction*>{m_form->ApartirduNOM1, m_form->ApartirduNometduPrnom1,
                               m_form->Filtrerselonleprnom1}));
    EXPECT_EQ(m_form->Options1->actions(),
              (QList<QAction*>{m_form->chk_StayOnTop, m_form->chk_DOSSIER, m_form->chk_LOG}));
    EXPECT_EQ(m_form->N4->actions(), (QList<QAction*>{m_form->N5, m_form->Rvisiions1}));

    // Copierlenomdudossier1 carries the same caption and Ctrl+C as the Copy action but image 9
    // instead of 1; the three option entries are the only tick entries, with chk_StayOnTop
    // unticked and chk_DOSSIER and chk_LOG ticked.
    for (const Entry& e :
         {Entry{m_form->mnu_EXPLORE, "Ouvrir le dossier pointé", 4, "Ctrl+O", -1},
          Entry{m_form->Copierlenomdudossier1, "Copier le nom du dossier dans le PP", 9, "Ctrl+C",
                -1},
          Entry{m_form->Filtrerlesdossiers1->menuAction(), "Filtrer les dossiers", 15, "", -1},
          Entry{m_form->ApartirduNOM1, "Portant le même NOM", 7, "", -1},
          Entry{m_form->ApartirduNometduPrnom1, "Portants les mêmes Nom et Prénom", 11, "", -1},
          Entry{m_form->Filtrerselonleprnom1, "selon le prénom", 8, "", -1},
          Entry{m_form->Chercher1, "Rafraichir", 3, "F5", -1},
          Entry{m_form->Supprimer1, "Supprimer", 5, "Ctrl+Del", -1},
          Entry{m_form->Options1->menuAction(), "Options", 14, "", -1},
          Entry{m_form->chk_StayOnTop, "Toujours en avant", 1, "Alt+A", 0},
          Entry{m_form->chk_DOSSIER, "Afficher le dossier de départ de la recherche ...", 2,
                "Alt+D", 1},
          Entry{m_form->chk_LOG, "Créer des fichier LOG", 13, "", 1},
          Entry{m_form->N4->menuAction(), "Aide", 10, "", -1},
          Entry{m_form->N5, "Déplacer un dossier dans la liste", 2, "", -1},
          Entry{m_form->Rvisiions1, "Révisions", 12, "", -1},
          Entry{m_form->Quitter1, "Quitter", 0, "Ctrl+Q", -1}})
        expectEntry(e);
    EXPECT_EQ(m_form->ApartirduNOM1->toolTip(),
              QStringLiteral("Pointer une ligne dans la liste la recherche isolera le NOM"));
    EXPECT_EQ(m_form->Supprimer1->toolTip(), QStringLiteral("Supprime le dossier pointé"));
}

TEST_F(WindowLayout, OptionEntriesTickThemselvesWhenChosen)
{
    // Triggering a checkable action flips its tick: chk_StayOnTop goes from unticked to ticked,
    // and chk_LOG from ticked to unticked.
    m_form->chk_StayOnTop->trigger();
    EXPECT_TRUE(m_form->chk_StayOnTop->isChecked());
    m_form->chk_LOG->trigger();
    EXPECT_FALSE(m_form->chk_LOG->isChecked());
}

TEST_F(WindowLayout, CtrlCRunsCopyOnceWhateverHasTheFocus)
{
    showActive();
    QSignalSpy copies(m_form->Copy, &QAction::triggered);
    // The clipboard is primed with a known text so the test can see whether anything wrote to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    m_form->Cherche->setEditText(QStringLiteral("DUPONT"));
    m_form->Cherche->setFocus();
    m_form->Cherche->lineEdit()->selectAll();
    // With the edit's text selected, Ctrl+C must trigger Copy once, and the clipboard must still
    // hold the primed text afterwards.
    QTest::keyClick(m_form->Cherche->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));

    // From the list the same shortcut reaches Copy again, bringing the count to two.
    m_form->ListBox1->setFocus();
    QTest::keyClick(m_form->ListBox1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 2);
}

TEST_F(WindowLayout, MenuShortcutsActFromTheListOnly)
{
    showActive();
    QSignalSpy quits(m_form->Quitter1, &QAction::triggered);
    m_form->Cherche->setFocus();
    // In the search edit Ctrl+Q must not trigger Quitter1; only with the list focused does it
    // trigger, once.
    QTest::keyClick(m_form->Cherche->lineEdit(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 0);
    m_form->ListBox1->setFocus();
    QTest::keyClick(m_form->ListBox1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 1);
}

// An Alt+letter is a menu key, as on Windows: it never types into an edit
// field, so Alt+A or Alt+D pressed in the search box changes neither its
// text nor the list.
TEST_F(WindowLayout, AltLettersTypeNothingInTheEditFields)
{
    showActive();
    for (QLineEdit* edit : {m_form->Cherche->lineEdit(), m_form->JvDirectory_DATA->lineEdit()}) {
        edit->setFocus();
        edit->setText(QStringLiteral("DU"));
        for (Qt::Key key : {Qt::Key_A, Qt::Key_D})
            QTest::keyClick(edit, key, Qt::AltModifier);
        // The parent's object name tells which of the two edits failed.
        EXPECT_EQ(edit->text(), QStringLiteral("DU")) << edit->parent()->objectName().toStdString();
        // A plain key still types, so the field does take keys at all; keyClick sends Key_A
        // without Shift, which types a lowercase a.
        QTest::keyClick(edit, Qt::Key_A);
        EXPECT_EQ(edit->text(), QStringLiteral("DUa"));
    }
}

QString accessibleText(QObject* object, QAccessible::Text text)
{
    // Returns the text the accessibility layer exposes for the object, or an empty string when no
    // accessible interface exists for it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QString();
}

TEST_F(WindowLayout, CaptionsHintsButtonsAndRowsAreReadableByAccessibilityTools)
{
    showActive();
    EXPECT_EQ(accessibleText(m_form->panel_liste, QAccessible::Name),
              QStringLiteral("Liste des sous-dossiers trouvés :"));
    EXPECT_EQ(accessibleText(m_form->PANEL_SAISIE, QAccessible::Name),
              QStringLiteral("Rechercher les sous-dossiers commençant par ..."));
    EXPECT_EQ(accessibleText(m_form->panel_dossier, QAccessible::Name),
              QStringLiteral("Dans le dossier de départ suivant ..."));
    EXPECT_EQ(accessibleText(m_form->Button1, QAccessible::Name), QStringLiteral("Chercher"));
    EXPECT_EQ(accessibleText(m_form->Button1, QAccessible::Description),
              QStringLiteral("Relancer la recherche"));
    EXPECT_EQ(accessibleText(m_form->Button2, QAccessible::Name),
              QStringLiteral("Copier le nom du dossier dans le PP"));
    EXPECT_EQ(accessibleText(m_form->chk_DEBUT, QAccessible::Name), QStringLiteral("Début"));
    // The search box only needs some non-empty accessible name.
    EXPECT_FALSE(accessibleText(m_form->Cherche, QAccessible::Name).isEmpty());
    // The directory edit's description must equal the directory widget's tooltip, whatever that
    // text is.
    EXPECT_EQ(accessibleText(m_form->JvDirectory_DATA->lineEdit(), QAccessible::Description),
              m_form->JvDirectory_DATA->toolTip());
    EXPECT_EQ(accessibleText(m_form->ListBox1, QAccessible::Description),
              QStringLiteral("Double clic pour ouvrir le dossier"));

    // A caption set later must also reach the accessible name, not only the one set when the panel
    // is built.
    m_form->panel_liste->setCaption(QStringLiteral("2 dossier(s) trouvé(s) commençant par \"du\""));
    EXPECT_EQ(accessibleText(m_form->panel_liste, QAccessible::Name),
              QStringLiteral("2 dossier(s) trouvé(s) commençant par \"du\""));
    // Rows are read through the list's accessible children and matched with contains, so neither
    // their order nor any other children affect the check.
    m_form->ListBox1->setItems({QStringLiteral("DUPONT Jean"), QStringLiteral("DURAND Paul")});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_form->ListBox1);
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
        rows.append(list->child(i)->text(QAccessible::Name));
    EXPECT_TRUE(rows.contains(QStringLiteral("DUPONT Jean")));
    EXPECT_TRUE(rows.contains(QStringLiteral("DURAND Paul")));
}

} // namespace
