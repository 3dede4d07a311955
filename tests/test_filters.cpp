/*
 * Tests the window's three filter commands, each of which turns the current row of the list into
 * search text and searches the data folder with it. Every case loads a fixed list over a data
 * folder that holds those rows and their neighbours, makes one row current, and puts "avant" in
 * the search box. It then triggers a command and compares the search text and the listed rows,
 * ignoring order. It also requires that no message box was shown and that the history stayed
 * empty. Separate tests cover a row with no second word, multiple selection, and the guard
 * warnings.
 */
#include "platform/runtime/MessageBox.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <algorithm>
#include <optional>

namespace seam = platform::messageSeam;

namespace {

// The rows the filters are tried on, each also a folder of the data folder.
const QStringList rows = {
    QStringLiteral("DURAND Paul"),  QStringLiteral("DURAND Paul 1950"),
    QStringLiteral("DURAND"),       QStringLiteral("LE GALL Anne"),
    QStringLiteral("DURAND  Paul"), QStringLiteral("DURAND,Paul"),
    QStringLiteral("DURAND, Paul"), QStringLiteral("DURAND,,Paul"),
    QStringLiteral(" DURAND Paul"), QStringLiteral("X Paul"),
};

// Their neighbours, which a filter must list or leave out.
const QStringList neighbours = {
    QStringLiteral("DURANDEAU Luc"), QStringLiteral("DURAND Paule"),
    QStringLiteral("LE BRIS Yann"),  QStringLiteral("MARTIN Pauline"),
    QStringLiteral("PAUL Jean"),
};

// Takes the list by value and sorts the copy, so comparisons ignore the order in which the window
// lists rows.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// What a filter does on one row: the text it puts into the search box, and the
// rows then listed; no listing means the list stays as it was.
struct FilterCase {
    QString row;
    QString searched;
    // std::nullopt means the search did not run; check then expects exactly the rows showRows put
    // in the list.
    std::optional<QStringList> listed;
};

// The window over a data folder holding the rows and their neighbours.
class Filters : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        // The folders hold neighbours as well as rows, so a search can list names that were never
        // in the shown list, such as "LE BRIS Yann" for "LE".
        addFolders(rows + neighbours);
    }

    // The list as a search left it, with `current` as the current row.
    void showRows(const QString& current)
    {
        // The list is filled directly rather than by a search, so every case starts from the same
        // ten rows whatever the previous case left.
        m_form->ListBox1->setItems(rows);
        m_form->ListBox1->setItemIndex(int(m_form->ListBox1->items().indexOf(current)));
        // Fails if `current` is not among the rows, since indexOf then gives -1; a fatal assertion
        // here ends only this helper.
        ASSERT_EQ(m_form->ListBox1->item(m_form->ListBox1->itemIndex()), current);
        // A known text that no filter produces, so a command that runs no search visibly leaves it
        // in place.
        m_form->Cherche->setEditText(QStringLiteral("avant"));
    }

    void check(QAction* filter, const QList<FilterCase>& cases)
    {
        for (const FilterCase& c : cases) {
            showRows(c.row);
            filter->trigger();
            const std::string name = '"' + c.row.toStdString() + '"';
            EXPECT_EQ(m_form->Cherche->currentText(), c.searched) << name;
            // value_or(rows) turns a case without a listing into "the list stays as it was".
            EXPECT_EQ(sorted(m_form->ListBox1->items()), sorted(c.listed.value_or(rows))) << name;
            EXPECT_TRUE(seam::shown().isEmpty()) << name;
            // The search box's item count is its history; a filter changes only the edit text.
            EXPECT_EQ(m_form->Cherche->count(), 0) << name << ": nothing goes into the history";
        }
    }
};

// All nine folders whose names begin with "DURAND": seven rows and two neighbours. " DURAND Paul"
// is left out because its leading blank stops the prefix from matching.
const QStringList allDurand = {
    QStringLiteral("DURAND"),           QStringLiteral("DURAND Paul"),
    QStringLiteral("DURAND Paul 1950"), QStringLiteral("DURAND Paule"),
    QStringLiteral("DURANDEAU Luc"),    QStringLiteral("DURAND  Paul"),
    QStringLiteral("DURAND,Paul"),      QStringLiteral("DURAND, Paul"),
    QStringLiteral("DURAND,,Paul"),
};

// A prefix search for "DURAND Paul" also takes "DURAND Paule".
const QStringList durandPaul = {QStringLiteral("DURAND Paul"), QStringLiteral("DURAND Paul 1950"),
                                QStringLiteral("DURAND Paule")};

// Every name in which a blank is followed by "Paul".
const QStringList blankPaul = {
    QStringLiteral("DURAND Paul"),  QStringLiteral("DURAND Paul 1950"),
    QStringLiteral("DURAND Paule"), QStringLiteral("DURAND  Paul"),
    QStringLiteral("DURAND, Paul"), QStringLiteral(" DURAND Paul"),
    QStringLiteral("X Paul"),       QStringLiteral("MARTIN Pauline"),
};

} // namespace

// "LE GALL Anne" gives "LE" and lists two folders. "DURAND, Paul" gives "DURAND," and so lists all
// three comma names, while rows with no blank are searched whole.
TEST_F(Filters, LastNameSearchesWhatStandsBeforeTheFirstBlank)
{
    check(m_form->ApartirduNOM1,
          {
              {QStringLiteral("DURAND Paul"), QStringLiteral("DURAND"), allDurand},
              {QStringLiteral("DURAND Paul 1950"), QStringLiteral("DURAND"), allDurand},
              {QStringLiteral("DURAND"), QStringLiteral("DURAND"), allDurand},
              {QStringLiteral("LE GALL Anne"), QStringLiteral("LE"),
               QStringList{QStringLiteral("LE GALL Anne"), QStringLiteral("LE BRIS Yann")}},
              {QStringLiteral("DURAND  Paul"), QStringLiteral("DURAND"), allDurand},
              {QStringLiteral("DURAND,Paul"), QStringLiteral("DURAND,Paul"),
               QStringList{QStringLiteral("DURAND,Paul")}},
              {QStringLiteral("DURAND, Paul"), QStringLiteral("DURAND,"),
               QStringList{QStringLiteral("DURAND,Paul"), QStringLiteral("DURAND, Paul"),
                           QStringLiteral("DURAND,,Paul")}},
              {QStringLiteral("DURAND,,Paul"), QStringLiteral("DURAND,,Paul"),
               QStringList{QStringLiteral("DURAND,,Paul")}},
              // Fewer than two characters run no search: the list stays.
              {QStringLiteral(" DURAND Paul"), QString(), std::nullopt},
              {QStringLiteral("X Paul"), QStringLiteral("X"), std::nullopt},
          });
}

// "DURAND  Paul" has its second blank right after the first, giving "DURAND ". That text lists the
// three "DURAND Paul…" names and the double-blank row, but neither "DURAND" nor "DURAND,Paul".
TEST_F(Filters, LastAndFirstNameSearchesWhatStandsBeforeTheSecondBlank)
{
    check(m_form->ApartirduNometduPrnom1,
          {
              {QStringLiteral("DURAND Paul"), QStringLiteral("DURAND Paul"), durandPaul},
              {QStringLiteral("DURAND Paul 1950"), QStringLiteral("DURAND Paul"), durandPaul},
              {QStringLiteral("DURAND"), QStringLiteral("DURAND"), allDurand},
              {QStringLiteral("LE GALL Anne"), QStringLiteral("LE GALL"),
               QStringList{QStringLiteral("LE GALL Anne")}},
              {QStringLiteral("DURAND  Paul"), QStringLiteral("DURAND "),
               durandPaul + QStringList{QStringLiteral("DURAND  Paul")}},
              {QStringLiteral("DURAND,Paul"), QStringLiteral("DURAND,Paul"),
               QStringList{QStringLiteral("DURAND,Paul")}},
              {QStringLiteral("DURAND, Paul"), QStringLiteral("DURAND, Paul"),
               QStringList{QStringLiteral("DURAND, Paul")}},
              {QStringLiteral("DURAND,,Paul"), QStringLiteral("DURAND,,Paul"),
               QStringList{QStringLiteral("DURAND,,Paul")}},
              {QStringLiteral(" DURAND Paul"), QStringLiteral(" DURAND"),
               QStringList{QStringLiteral(" DURAND Paul")}},
              {QStringLiteral("X Paul"), QStringLiteral("X Paul"),
               QStringList{QStringLiteral("X Paul")}},
          });
}

TEST_F(Filters, FirstNameSearchesTheSecondWordAfterABlank)
{
    // All fifteen folders except the three with no blank ("DURAND", "DURAND,Paul",
    // "DURAND,,Paul"), leaving twelve.
    const QStringList everyNameWithABlank = {
        QStringLiteral("DURAND Paul"),    QStringLiteral("DURAND Paul 1950"),
        QStringLiteral("DURAND Paule"),   QStringLiteral("DURANDEAU Luc"),
        QStringLiteral("LE GALL Anne"),   QStringLiteral("LE BRIS Yann"),
        QStringLiteral("DURAND  Paul"),   QStringLiteral("DURAND, Paul"),
        QStringLiteral(" DURAND Paul"),   QStringLiteral("X Paul"),
        QStringLiteral("MARTIN Pauline"), QStringLiteral("PAUL Jean"),
    };
    // Commas count as separators here, so "DURAND,Paul" still yields "* Paul". The row "DURAND" is
    // tested apart because it runs no search at all.
    check(m_form->Filtrerselonleprnom1,
          {
              {QStringLiteral("DURAND Paul"), QStringLiteral("* Paul"), blankPaul},
              {QStringLiteral("DURAND Paul 1950"), QStringLiteral("* Paul"), blankPaul},
              {QStringLiteral("LE GALL Anne"), QStringLiteral("* GALL"),
               QStringList{QStringLiteral("LE GALL Anne")}},
              {QStringLiteral("DURAND  Paul"), QStringLiteral("* Paul"), blankPaul},
              {QStringLiteral("DURAND,Paul"), QStringLiteral("* Paul"), blankPaul},
              {QStringLiteral("DURAND, Paul"), QStringLiteral("* Paul"), blankPaul},
              // The empty element between the commas leaves "* " alone, and the search runs.
              {QStringLiteral("DURAND,,Paul"), QStringLiteral("* "), everyNameWithABlank},
              {QStringLiteral(" DURAND Paul"), QStringLiteral("* Paul"), blankPaul},
              {QStringLiteral("X Paul"), QStringLiteral("* Paul"), blankPaul},
          });
}

// With no second word the command neither changes the text nor searches nor warns, so "avant" and
// the ten rows remain.
TEST_F(Filters, FirstNameOfARowWithoutSecondWordDoesNothing)
{
    showRows(QStringLiteral("DURAND"));
    m_form->Filtrerselonleprnom1->trigger();
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("avant"));
    EXPECT_EQ(sorted(m_form->ListBox1->items()), sorted(rows));
    EXPECT_TRUE(seam::shown().isEmpty());
}

// The selection is cleared after showRows, yet the focused row "LE GALL Anne" still gives "LE
// GALL" and a one-row listing.
TEST_F(Filters, InMultipleSelectionTheFocusedRowCountsEvenUnhighlighted)
{
    m_form->ListBox1->setMultiSelect(true);
    showRows(QStringLiteral("LE GALL Anne"));
    m_form->ListBox1->clearSelection();
    m_form->ApartirduNometduPrnom1->trigger();
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("LE GALL"));
    EXPECT_EQ(m_form->ListBox1->items(), QStringList{QStringLiteral("LE GALL Anne")});
}

TEST_F(Filters, GuardWarnsOfAnEmptyListFirstThenOfNoCurrentRow)
{
    struct GuardCase {
        QStringList rows;
        int current;
        QString warning;
    };
    // The empty list carries index -1 too, so the first case shows that the empty-list warning
    // wins over the no-current-row one.
    const GuardCase cases[] = {
        {{}, -1, QStringLiteral("La liste est vide !")},
        {rows, -1, QStringLiteral("Vous devez sélectionner une ligne dans la liste")},
    };
    // The same guard and the same two warnings hold for all three filter commands.
    for (QAction* filter :
         {m_form->ApartirduNOM1, m_form->ApartirduNometduPrnom1, m_form->Filtrerselonleprnom1}) {
        for (const GuardCase& c : cases) {
            // Shown boxes would otherwise pile up across the six case runs, and each run expects
            // exactly one box.
            seam::clear();
            m_form->ListBox1->setItems(c.rows);
            m_form->ListBox1->setItemIndex(c.current);
            m_form->Cherche->setEditText(QStringLiteral("avant"));
            seam::escapeNext();
            filter->trigger();
            const std::string name = filter->objectName().toStdString();
            // Fatal because the checks below read front(), which needs at least one box.
            ASSERT_EQ(seam::shown().size(), 1) << name;
            EXPECT_EQ(seam::shown().front().text, c.warning) << name;
            EXPECT_EQ(seam::shown().front().type, platform::DialogType::Warning) << name;
            EXPECT_EQ(seam::shown().front().caption, QStringLiteral("Avertissement")) << name;
            EXPECT_EQ(seam::shown().front().buttons,
                      QList<platform::DialogButton>{platform::DialogButton::OK})
                << name;
            // The guard stops the command before it touches the search box or the list.
            EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("avant")) << name;
            EXPECT_EQ(sorted(m_form->ListBox1->items()), sorted(c.rows)) << name;
        }
    }
}
