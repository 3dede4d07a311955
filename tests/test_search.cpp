/*
 * Drives the main window's search box over a temporary data folder and checks what the user sees:
 * the result rows, the list panel caption, the current row, the input panel title and any message
 * requests. The Search fixture builds on WindowOverDataFolder: each test creates folders or files
 * first, then types, clicks or triggers actions on m_form, and reads the list back. Typing and
 * history picks search, while text set from code does not. A search runs only from two characters
 * up, and shorter text leaves the previous result in place. Two parameterized suites cover typed
 * patterns and the search button below that threshold.
 */
#include "app/Unit1.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"

#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

#include <ostream>

using platform::DialogButton;
using platform::DialogType;

namespace {

// The shared window over a real data folder, with the user's typing.
class Search : public WindowOverDataFolder {
protected:
    // Opening for writing creates an empty file. An ASSERT inside this void helper returns only
    // from the helper, so the calling test goes on after a failure.
    void addFile(const QString& name) const
    {
        QFile file(QDir(dataFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // What the user does: typing in the search box's edit field.
    void type(const QString& text) { typeInto(*m_form->Cherche, text); }
    // The key goes to the combo's line edit, so it is edited like a real keystroke and can start a
    // search.
    void backspace() { QTest::keyClick(m_form->Cherche->lineEdit(), Qt::Key_Backspace); }
    QStringList rows() const { return m_form->ListBox1->items(); }
    QString listCaption() const { return m_form->panel_liste->caption(); }
};

// Three names start with "du" in any case (DUPONT, dupuis, Durand). "ADUPONT Luc" only contains
// it, so it separates the start mode from the contains mode.
const QStringList kPatients = {
    QStringLiteral("DUPONT Jean 1950"), QStringLiteral("dupuis Marie"),
    QStringLiteral("Durand Paul"),      QStringLiteral("MARTIN Paul 1961"),
    QStringLiteral("ONFRAY Léon"),      QStringLiteral("ADUPONT Luc")};

// A single character does not search, so the caption keeps its plain title. The second character
// lists the three "DU" names and makes row 0 current.
TEST_F(Search, TypingDThenUSearchesFromTheSecondCharacter)
{
    addFolders(kPatients);
    type(QStringLiteral("D"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(listCaption(), QStringLiteral("Liste des sous-dossiers trouvés :"));

    type(QStringLiteral("U"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("DUPONT Jean 1950"),
                                   QStringLiteral("dupuis Marie"), QStringLiteral("Durand Paul")}));
    EXPECT_EQ(listCaption(), QStringLiteral("3 dossier(s) trouvé(s) commençant par \"DU\""));
    EXPECT_EQ(m_form->ListBox1->itemIndex(), 0);
}

// "DUP" gives 2 rows and backspacing to "DU" gives 3. At "D" the list and its "DU" caption stay as
// they were.
TEST_F(Search, DeletingBackBelowTwoCharactersKeepsTheLastResult)
{
    addFolders(kPatients);
    type(QStringLiteral("DUP"));
    const QStringList dup = rows();
    ASSERT_EQ(dup.size(), 2);
    backspace();
    EXPECT_EQ(rows().size(), 3);
    backspace();
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("D"));
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(listCaption(), QStringLiteral("3 dossier(s) trouvé(s) commençant par \"DU\""));
}

// Clicking chk_DEBUT switches to contains mode. "ON" then matches ADUPONT, DUPONT and ONFRAY
// anywhere in the name.
TEST_F(Search, ContainsModeFindsTheTextAnywhere)
{
    addFolders(kPatients);
    m_form->chk_DEBUT->click();
    type(QStringLiteral("ON"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("ADUPONT Luc"), QStringLiteral("DUPONT Jean 1950"),
                           QStringLiteral("ONFRAY Léon")}));
    EXPECT_EQ(listCaption(), QStringLiteral("3 dossier(s) trouvé(s) contenants \"ON\""));
}

// Entries whose names begin with a dot are skipped, whether folders or files. Plain files are
// listed alongside folders.
TEST_F(Search, HiddenEntriesAreSkippedAndPlainFilesListed)
{
    addFolders({QStringLiteral(".dupont cache"), QStringLiteral("DUPONT Jean")});
    addFile(QStringLiteral("dupont notes.txt"));
    addFile(QStringLiteral(".dupont.swp"));
    m_form->chk_DEBUT->click();
    type(QStringLiteral("dupont"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("DUPONT Jean"), QStringLiteral("dupont notes.txt")}));
}

// The pattern ".*" lists nothing here, yet the caption still reports 0 with the typed text.
TEST_F(Search, DotsNeverListEvenWithAPatternOfDotsAndWildcards)
{
    addFolders(kPatients);
    type(QStringLiteral(".*"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(listCaption(), QStringLiteral("0 dossier(s) trouvé(s) commençant par \".*\""));
}

// The rules of matching are the name pattern's, tried in its own suite; here
// the typed text reaches it as the start of a name, and the list shows the
// names it accepts, in the list's order.
struct TypedCase {
    // Test name, which the name generator below uses as the gtest identifier.
    const char* name;
    // Raw UTF-8 text to type.
    const char* typed;
    // Folders created before typing.
    QStringList folders;
    // Expected rows, in list order.
    QStringList listed;
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchByPattern : public Search, public ::testing::WithParamInterface<TypedCase> {};

// The expected caption count comes from the size of the expected list, so each case fixes only
// names.
TEST_P(SearchByPattern, ListsTheNamesThePatternOfTheTypedTextAccepts)
{
    addFolders(GetParam().folders);
    const QString typed = QString::fromUtf8(GetParam().typed);

    type(typed);

    EXPECT_EQ(rows(), GetParam().listed);
    EXPECT_EQ(listCaption(), QStringLiteral("%1 dossier(s) trouvé(s) commençant par \"%2\"")
                                 .arg(GetParam().listed.size())
                                 .arg(typed));
}

// Worked cases: two blanks match only the name that starts with two blanks. In "* Paul", the star
// takes any prefix, so "MARTIN Paul 1961" matches even with text after Paul, while "PAULIN Jean"
// has no blank before Paul. "él" folds case but not accents, so "ELSA" is left out.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, SearchByPattern,
    ::testing::Values(
        TypedCase{
            "TwoBlanks",
            "  ",
            {QStringLiteral("  BLANC Anne"), QStringLiteral(" NOIR Eve"), QStringLiteral("ROUGE")},
            {QStringLiteral("  BLANC Anne")}},
        TypedCase{"StarAndBlankBeforeAFirstName",
                  "* Paul",
                  {QStringLiteral("Durand Paul"), QStringLiteral("MARTIN Paul 1961"),
                   QStringLiteral("PAULIN Jean"), QStringLiteral("DUPONT Jean 1950")},
                  {QStringLiteral("Durand Paul"), QStringLiteral("MARTIN Paul 1961")}},
        TypedCase{"AccentedCaseFolding",
                  "él",
                  {QStringLiteral("ÉLODIE Marie"), QStringLiteral("élise"), QStringLiteral("ELSA")},
                  {QStringLiteral("élise"), QStringLiteral("ÉLODIE Marie")}},
        TypedCase{"ForeignCaseFolding",
                  "ka",
                  {QString::fromUtf8("\xE2\x84\xAA"
                                     "ARL"),
                   QStringLiteral("MARTIN Luc")},
                  {QString::fromUtf8("\xE2\x84\xAA"
                                     "ARL")}}),
    [](const ::testing::TestParamInfo<TypedCase>& test) { return std::string(test.param.name); });

// A folder that does not exist gives no rows, no current row (-1), a 0 caption and no message box.
TEST_F(Search, AMissingDataFolderGivesAnEmptyListWithoutMessage)
{
    m_form->JvDirectory_DATA->setText(m_root.filePath(QStringLiteral("nowhere")));
    type(QStringLiteral("du"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(m_form->ListBox1->itemIndex(), -1);
    EXPECT_EQ(listCaption(), QStringLiteral("0 dossier(s) trouvé(s) commençant par \"du\""));
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

// An empty data folder text searches the filesystem root, so a root holding "usr" must list it.
TEST_F(Search, AnEmptyDataFolderSearchesTheRootFolder)
{
    m_form->JvDirectory_DATA->setText(QString());
    type(QStringLiteral("us"));
    EXPECT_TRUE(rows().contains(QStringLiteral("usr")));
}

// Making the first row current selects exactly one row and leaves the clipboard text as it was.
TEST_F(Search, TheFirstRowBecomesCurrentWithoutTouchingTheClipboard)
{
    addFolders(kPatients);
    QGuiApplication::clipboard()->setText(QStringLiteral("inchangé"));
    type(QStringLiteral("du"));
    EXPECT_EQ(m_form->ListBox1->itemIndex(), 0);
    EXPECT_EQ(m_form->ListBox1->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("inchangé"));
}

TEST_F(Search, RowsFollowTheFrenchOrderIgnoringCase)
{
    addFolders({QStringLiteral("Zoé"), QStringLiteral("eric"), QStringLiteral("École"),
                QStringLiteral("ETIENNE"), QStringLiteral("Émile"), QStringLiteral("ezra"),
                QStringLiteral("abel")});
    type(QStringLiteral("??"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("abel"), QStringLiteral("École"), QStringLiteral("Émile"),
                           QStringLiteral("eric"), QStringLiteral("ETIENNE"),
                           QStringLiteral("ezra"), QStringLiteral("Zoé")}));
}

// Programmatic text does not search. BTN_Chercher does, and "DUPONT" in start mode excludes
// "ADUPONT Luc".
TEST_F(Search, TextSetFromCodeDoesNotSearch)
{
    addFolders(kPatients);
    m_form->Cherche->setEditText(QStringLiteral("DUPONT"));
    EXPECT_TRUE(rows().isEmpty());
    m_form->BTN_Chercher->trigger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("DUPONT Jean 1950")});
}

// With no current entry, Down picks the first history item, and that pick runs the search.
TEST_F(Search, PickingAHistoryEntrySearchesWithIt)
{
    addFolders(kPatients);
    m_form->Cherche->addItems({QStringLiteral("MARTIN"), QStringLiteral("ONFRAY")});
    m_form->Cherche->setCurrentIndex(-1);
    m_form->Cherche->setEditText(QString());
    QTest::keyClick(m_form->Cherche, Qt::Key_Down);
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("MARTIN"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("MARTIN Paul 1961")});
}

// Changing the data folder does not refresh the list: the old 3 rows stay until the search is
// triggered again.
TEST_F(Search, ANewDataFolderIsUsedByTheNextSearchOnly)
{
    addFolders(kPatients);
    type(QStringLiteral("du"));
    QDir(m_root.path()).mkpath(QStringLiteral("other/DUMAS Eve"));
    m_form->JvDirectory_DATA->setText(m_root.filePath(QStringLiteral("other")));
    EXPECT_EQ(rows().size(), 3);
    m_form->BTN_Chercher->trigger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("DUMAS Eve")});
}

class SearchButtonBelowThreshold : public Search,
                                   public ::testing::WithParamInterface<const char*> {};

// Cases "" and "d": the button shows one OK box asking for two letters and leaves the previous
// "du" list and caption. Focus returns to the edit field with no selection and the caret at the
// end of the text (1 or 0).
TEST_P(SearchButtonBelowThreshold, AsksForTwoLettersAndLeavesTheList)
{
    addFolders(kPatients);
    // The window must be shown and active for the focus checks to mean anything.
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    type(QStringLiteral("du"));
    m_form->Cherche->setEditText(QString::fromUtf8(GetParam()));
    m_form->ListBox1->setFocus();
    // Cleared here so that only the button's message is counted.
    platform::messageSeam::clear();

    QTest::mouseClick(m_form->Button1, Qt::LeftButton);

    ASSERT_EQ(platform::messageSeam::shown().size(), 1);
    const platform::MessageRequest& box = platform::messageSeam::shown().front();
    EXPECT_EQ(box.type, DialogType::Custom);
    EXPECT_EQ(box.caption, QStringLiteral("Brisolt"));
    EXPECT_EQ(box.text, QStringLiteral("Entrez au moins 2 lettres"));
    EXPECT_EQ(box.buttons, QList<DialogButton>{DialogButton::OK});
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(listCaption(), QStringLiteral("3 dossier(s) trouvé(s) commençant par \"du\""));
    EXPECT_EQ(QApplication::focusWidget(), m_form->Cherche);
    EXPECT_FALSE(m_form->Cherche->lineEdit()->hasSelectedText());
    EXPECT_EQ(m_form->Cherche->lineEdit()->cursorPosition(), int(qstrlen(GetParam()) ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Texts, SearchButtonBelowThreshold, ::testing::Values("", "d"));

// From two characters, the button searches again and picks up the folder added since the last
// search (4 rows).
TEST_F(Search, SearchButtonSearchesAgainFromTwoCharacters)
{
    addFolders(kPatients);
    type(QStringLiteral("du"));
    addFolders({QStringLiteral("DUMAS Eve")});
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    EXPECT_EQ(rows().size(), 4);
    EXPECT_TRUE(platform::messageSeam::shown().isEmpty());
}

// With one character left, a mode change only retitles the input panel. The list and caption keep
// the earlier "du" result.
TEST_F(Search, ModeChangeWithOneCharacterRetitlesOnly)
{
    addFolders(kPatients);
    type(QStringLiteral("du"));
    backspace();
    m_form->chk_DEBUT->click();
    EXPECT_EQ(m_form->PANEL_SAISIE->caption(),
              QStringLiteral("Rechercher les sous-dossiers contenants ..."));
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(listCaption(), QStringLiteral("3 dossier(s) trouvé(s) commençant par \"du\""));

    m_form->chk_DEBUT->click();
    EXPECT_EQ(m_form->PANEL_SAISIE->caption(),
              QStringLiteral("Rechercher les sous-dossiers commençant par ..."));
}

// With "du" in contains mode, "ADUPONT Luc" joins the three others.
TEST_F(Search, ModeChangeWithTwoCharactersSearchesInTheNewMode)
{
    addFolders(kPatients);
    type(QStringLiteral("du"));
    m_form->chk_DEBUT->click();
    EXPECT_EQ(rows().size(), 4);
    EXPECT_EQ(listCaption(), QStringLiteral("4 dossier(s) trouvé(s) contenants \"du\""));
}

} // namespace
