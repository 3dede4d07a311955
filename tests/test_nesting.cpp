/*
 * Tests nesting, where a patient's row is dragged and dropped so its folder moves into the folder
 * of the row just above the drop bar. The fixture builds four patient folders, opens the window
 * over them, searches "DU" so they fill rows 0 to 3, snapshots the file tree and clears the
 * recorded boxes. Each test then drags with dragRowTo or dropRowAt, answers through the message
 * seam, and checks the recorded boxes, the file tree against the snapshot, the rows and the
 * selection. After a confirmed move the list is searched again and the row one above the target's
 * old index is reselected. A folder added after the search shows whether that second search took
 * place.
 */
#include "app/Unit1.h"
#include "platform/runtime/MessageBox.h"
#include "platform/widgets/TrayBalloon.h"
#include "tests/support/FileTree.h"
#include "tests/support/ListDrag.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/WindowFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

#include <functional>

using platform::DialogButton;
using platform::DialogType;
using platform::ListBox;
namespace messages = platform::messageSeam;

namespace {

// Alphabetical order, so the "DU" search lists them as rows 0 to 3; freshWindow asserts this
// order.
const QString A = QStringLiteral("DUBOIS Anne");
const QString B = QStringLiteral("DUCLOS Bruno");
const QString C = QStringLiteral("DUFOUR Claire");
const QString D = QStringLiteral("DUMONT Denis");
const QString kBreaks = QStringLiteral("\r\n\r\n");

QString confirmation(const QString& dragged, const QString& target)
{
    // The text of the box that confirms a nesting: the dragged name, a blank line, the arrow
    // phrase, a blank line, then the target name.
    return dragged + kBreaks + QStringLiteral("Déplacer tout vers ->") + kBreaks + target;
}

// The tree after a move of the dragged folder, whole, into the target folder.
FileTree movedInto(const FileTree& before, const QString& dragged, const QString& target)
{
    FileTree after;
    for (auto it = before.begin(); it != before.end(); ++it) {
        // Keys are paths relative to the data folder, and folders end in '/'. Moving A into C
        // turns "DUBOIS Anne/" into "DUFOUR Claire/DUBOIS Anne/" and leaves every other key alone.
        // The added '/' stops a sibling such as "DUBOIS Anne 2" from matching the prefix.
        const bool moves = it.key().startsWith(dragged + QLatin1Char('/'));
        after.insert(moves ? target + QLatin1Char('/') + it.key() : it.key(), it.value());
    }
    return after;
}

// The window on the screen listing the patients A, B, C and D (rows 0 to 3),
// each folder holding documents and sub-folders.
class Nesting : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        platform::balloonSeam::enable();
        freshWindow();
    }

    void freshWindow()
    {
        // The old window is destroyed before its data folder is removed and rebuilt, so each call
        // starts from a new window over fresh folders.
        m_form.reset();
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        for (const QString& name : {A, B, C, D})
            build(QDir(dataFolder()).filePath(name), patientFolder());
        m_form = std::make_unique<TForm1>();
        m_form->JvDirectory_DATA->setText(dataFolder());
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        searchFor(*m_form, QStringLiteral("DU"));
        ASSERT_EQ(rows(), (QStringList{A, B, C, D}));
        // Taken after the build and the search but before any drag, so it is the reference for
        // every later tree comparison.
        m_before = snapshot(dataFolder());
        // Clears the boxes recorded so far, so expectOneBox counts only what the drag shows.
        messages::clear();
    }

    ListBox& list() { return *m_form->ListBox1; }
    QStringList rows() const { return m_form->ListBox1->items(); }

    // The user's gesture: the row pressed and dragged, then dropped at the point.
    void drag(int row, const std::function<QPoint(const ListBox&)>& to)
    {
        // dragRowTo returns false when the press and move do not start a drag, and the test then
        // stops there.
        ASSERT_TRUE(dragRowTo(list(), row, to(list()))) << "the press and move start a drag";
    }
    static std::function<QPoint(const ListBox&)> overRowOf(int row)
    {
        // The row is captured by value because the returned function outlives this call.
        return [row](const ListBox& l) { return overRow(l, row); };
    }

    // A folder that a new search would list: its row shows whether the list was refreshed.
    void addUnlistedFolder()
    {
        // Added after the search, so its row appears only if the window searches again.
        build(QDir(dataFolder()).filePath(QStringLiteral("DUVAL Eva")), {});
    }
    FileTree untouched() const
    {
        FileTree tree = m_before;
        // The expected tree when nothing moved, plus the folder from addUnlistedFolder as an empty
        // folder key.
        tree.insert(QStringLiteral("DUVAL Eva/"), {});
        return tree;
    }

    void expectOneBox(DialogType type, const QString& text, QList<DialogButton> buttons)
    {
        // Stops the test unless exactly one box was shown, so first() below always exists.
        ASSERT_EQ(messages::shown().size(), 1);
        const platform::MessageRequest& box = messages::shown().first();
        EXPECT_EQ(box.type, type);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.buttons, buttons);
    }

    FileTree m_before;
};

TEST_F(Nesting, TheFolderMovesIntoTheRowAboveTheBarAndANearbyRowIsReselected)
{
    struct Case {
        int dragged;
        std::function<QPoint(const ListBox&)> to;
        QString target;
        QStringList rowsAfter;
        int selected;
    };
    // Each case drops over a row or below the last one. The target is the row above the bar, and
    // the reselected index is the target's old index minus one, taken in the searched-again list.
    // Example: dragging row 0 (A) over row 3 targets row 2 (C). The new list is B, C, D and index
    // 1 is C. Dragging row 3 (D) over row 2 targets B at index 1, so index 0 (A) is selected.
    const Case cases[] = {
        {0, overRowOf(3), C, {B, C, D}, 1},
        {3, overRowOf(2), B, {A, B, C}, 0},
        {0, belowLastRow, D, {B, C, D}, 2},
        // The target is row 0: nothing above it to reselect, the search's row stays.
        {2, overRowOf(1), A, {A, B, D}, 0},
    };
    for (const Case& c : cases) {
        // Each case moves a folder, so each gets fresh folders and a fresh window.
        freshWindow();
        const QString dragged = rows().at(c.dragged);
        drag(c.dragged, c.to);

        expectOneBox(DialogType::Confirmation, confirmation(dragged, c.target),
                     {DialogButton::OK, DialogButton::Cancel});
        EXPECT_EQ(snapshot(dataFolder()), movedInto(m_before, dragged, c.target))
            << dragged.toStdString();
        EXPECT_EQ(rows(), c.rowsAfter) << dragged.toStdString();
        EXPECT_EQ(list().itemIndex(), c.selected) << dragged.toStdString();
        EXPECT_EQ(selectedRows(list()), QList<int>{c.selected}) << dragged.toStdString();
        // A successful nesting leaves the list in multi-select mode.
        EXPECT_TRUE(list().multiSelect()) << dragged.toStdString();
    }
}

TEST_F(Nesting, AFolderDroppedOntoItselfIsRefusedHoweverTheWarningCloses)
{
    for (const std::function<void()>& close :
         {std::function<void()>([] { messages::pressNext(DialogButton::OK); }),
          std::function<void()>(messages::closeNext)}) {
        freshWindow();
        addUnlistedFolder();
        close();
        // Dropping row 2 over row 3 makes row 2 its own target.
        drag(2, overRowOf(3));

        expectOneBox(DialogType::Warning,
                     QStringLiteral("Il n'est pas possible de déplacer un dossier vers lui-même, "
                                    "car cela n'a pas de sens !") +
                         kBreaks + C + kBreaks +
                         QStringLiteral("\"Source\" et \"cible\" doivent être différents"),
                     {DialogButton::OK});
        // The unlisted folder stays unlisted and nothing moves, so the refusal neither moves nor
        // searches again, whichever button closes the warning.
        EXPECT_EQ(snapshot(dataFolder()), untouched());
        EXPECT_EQ(rows(), (QStringList{A, B, C, D}));
        EXPECT_TRUE(list().multiSelect());
        EXPECT_EQ(selectedRows(list()), QList<int>{2});
    }
}

TEST_F(Nesting, WithoutARowAboveTheBarTheUserIsToldWhereToPutIt)
{
    // Keeps a scroll bar on screen so overScrollBar has a bar to drop onto.
    list().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const std::pair<const char*, std::function<QPoint(const ListBox&)>> drops[] = {
        {"over the first row", overRowOf(0)},
        {"over the scroll bar", overScrollBar},
        {"over the frame", overFrame},
    };
    for (const auto& [where, to] : drops) {
        // The window is not rebuilt between drops, so only the records are cleared; nothing moves,
        // so m_before stays valid.
        messages::clear();
        drag(1, to);
        expectOneBox(DialogType::Information,
                     QStringLiteral("Vous devez placer la barre \"SOUS\" le Nom de la destination"),
                     {DialogButton::OK});
        EXPECT_EQ(snapshot(dataFolder()), m_before) << where;
        // Unlike a refusal after a confirmation, this case leaves the list in single-select mode
        // with the dragged row 1 selected and current.
        EXPECT_FALSE(list().multiSelect()) << where;
        EXPECT_EQ(selectedRows(list()), QList<int>{1}) << where;
        EXPECT_EQ(list().itemIndex(), 1) << where;
    }
}

TEST_F(Nesting, NoCurrentRowGivesTheSameInformation)
{
    struct Case {
        const char* list;
        QString search;
        int current;
    };
    // "DX" matches no folder, so the list is empty; the second case keeps the four rows but clears
    // the current row with -1.
    for (const Case& c : {Case{"empty", QStringLiteral("DX"), -1},
                          Case{"no current row", QStringLiteral("DU"), -1}}) {
        searchFor(*m_form, c.search);
        list().setItemIndex(c.current);
        messages::clear();
        // A drop without a press on a row, so there is no dragged row and no current one.
        dropRowAt(list(), overRow(list(), 2));
        expectOneBox(DialogType::Information,
                     QStringLiteral("Vous devez placer la barre \"SOUS\" le Nom de la destination"),
                     {DialogButton::OK});
        EXPECT_EQ(snapshot(dataFolder()), m_before) << c.list;
        EXPECT_FALSE(list().multiSelect()) << c.list;
    }
}

TEST_F(Nesting, RefusingTheConfirmationMovesNothingAndKeepsBothRowsHighlighted)
{
    for (const std::function<void()>& refuse :
         {std::function<void()>([] { messages::pressNext(DialogButton::Cancel); }),
          std::function<void()>(messages::escapeNext),
          std::function<void()>(messages::closeNext)}) {
        freshWindow();
        addUnlistedFolder();
        // Cancel, Escape and the close button each refuse the confirmation, and each case must
        // leave the folders and rows unchanged.
        refuse();
        drag(0, overRowOf(3));
        expectOneBox(DialogType::Confirmation, confirmation(A, C),
                     {DialogButton::OK, DialogButton::Cancel});
        EXPECT_EQ(snapshot(dataFolder()), untouched());
        EXPECT_EQ(rows(), (QStringList{A, B, C, D}));
        EXPECT_TRUE(list().multiSelect());
        // The dragged row 0 and the target row 2 both stay highlighted after a refusal.
        EXPECT_EQ(selectedRows(list()), (QList<int>{0, 2}));
    }
}

TEST_F(Nesting, AOneCharacterSearchTextLeavesTheListAsItWas)
{
    // The search text is changed without searching, and the move then leaves the rows as they
    // were: A is still listed although its folder now lies inside C.
    m_form->Cherche->setEditText(QStringLiteral("D"));
    drag(0, overRowOf(3));
    EXPECT_EQ(snapshot(dataFolder()), movedInto(m_before, A, C));
    EXPECT_EQ(rows(), (QStringList{A, B, C, D}));
    // Index 1 is the target row 2 minus one, reselected in the list as it was.
    EXPECT_EQ(selectedRows(list()), QList<int>{1});
    EXPECT_EQ(list().itemIndex(), 1);
}

TEST_F(Nesting, AReselectRowBeyondTheRefreshedListIsReportedAndTheListStaysSingle)
{
    // B and C vanish from the data folder while the list still shows them.
    ASSERT_TRUE(QDir(QDir(dataFolder()).filePath(B)).removeRecursively());
    ASSERT_TRUE(QDir(QDir(dataFolder()).filePath(C)).removeRecursively());
    // Target D is at index 3, so index 2 is to be reselected. After the move the new search finds
    // only D, and index 2 is beyond that one-row list.
    drag(0, belowLastRow);

    // The confirmation is at index 0 and the out-of-range error at index 1.
    ASSERT_EQ(messages::shown().size(), 2);
    const platform::MessageRequest& error = messages::shown().at(1);
    EXPECT_EQ(error.type, DialogType::Custom);
    EXPECT_EQ(error.caption, QStringLiteral("Brisolt"));
    EXPECT_EQ(error.text, QStringLiteral("ERR#325: Listbox1 Draganddrop") + kBreaks +
                              QStringLiteral("Index de liste hors limites (2)"));
    EXPECT_EQ(error.buttons, QList<DialogButton>{DialogButton::OK});
    EXPECT_EQ(rows(), QStringList{D});
    EXPECT_TRUE(QDir(QDir(dataFolder()).filePath(D)).exists(A));
    EXPECT_FALSE(list().multiSelect());
}

TEST_F(Nesting, AfterANestingCommandsTakeTheRowHoldingTheFocus)
{
    RecordingOpener opener;
    drag(0, overRowOf(3));
    ASSERT_EQ(rows(), (QStringList{B, C, D}));
    // Ctrl+Down moves the focus alone: D holds it, C stays the highlighted row.
    QTest::keyClick(&list(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(list().itemIndex(), 2);
    ASSERT_EQ(selectedRows(list()), QList<int>{1});

    m_form->mnu_EXPLORE->trigger();
    // The explore command opens the folder of the focused row D, not of the highlighted row C.
    EXPECT_EQ(opener.waitForCalls(1), QList<QStringList>{{QDir(dataFolder()).filePath(D)}});

    list().setItemIndex(2);
    m_form->ApartirduNOM1->trigger();
    // Searching from the name takes the focused row's first word and lists only the rows that
    // match it.
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DUMONT"));
    EXPECT_EQ(rows(), QStringList{D});
}

TEST_F(Nesting, TheDraggedRowIsThePressedRowEvenWhenAlreadySelected)
{
    // A refused nesting leaves A current, and A and C highlighted.
    messages::pressNext(DialogButton::Cancel);
    // Cancel is queued before the drag, so the first nesting is refused and A stays current.
    drag(0, overRowOf(3));
    ASSERT_EQ(list().itemIndex(), 0);
    ASSERT_EQ(selectedRows(list()), (QList<int>{0, 2}));

    messages::clear();
    // The press on row 2 drags C, although A is the current row and C is already selected.
    drag(2, belowLastRow);
    expectOneBox(DialogType::Confirmation, confirmation(C, D),
                 {DialogButton::OK, DialogButton::Cancel});
    EXPECT_EQ(snapshot(dataFolder()), movedInto(m_before, C, D));
}

// A nesting confirmed with OK that cannot take place says why, in the words
// of every refused move, and the window goes on as after any move: the list
// is searched again and the row above the target reselected.
TEST_F(Nesting, AConfirmedNestingThatCannotTakePlaceSaysWhyThenSearchesAgain)
{
    const QString fileRow = B + QStringLiteral(".pdf");
    const QString linkRow = QStringLiteral("DUCLOS Lien");
    const QString E = QStringLiteral("DUVAL Eva");
    struct Case {
        const char* name;
        std::function<void(const QString& data)> prepare; // run before the search
        QString target;
        QString reason;
        std::function<QString(const QString& data)> dataFolderAtDrop;
        QStringList rowsAfter;
    };
    const auto same = [](const QString& data) { return data; };
    // Three confirmed nestings that fail: the target is a plain file, a link to A itself, or the
    // data folder has vanished by the drop. The file and the link sort between B and C, so each is
    // the target at row 2.
    const Case cases[] = {
        {"onto a plain file",
         [&](const QString& data) {
             build(data, {{fileRow, "%PDF-1.4"}});
         },
         fileRow,
         QStringLiteral("la destination n'est pas un dossier"),
         same,
         {A, B, fileRow, C, D, E}},
        {"onto a link to the dragged folder",
         [&](const QString& data) {
             ASSERT_TRUE(QFile::link(QDir(data).filePath(A), QDir(data).filePath(linkRow)));
         },
         linkRow,
         QStringLiteral("la destination est l'élément déplacé lui-même"),
         same,
         {A, B, linkRow, C, D, E}},
        {"from a data folder that does not exist",
         [](const QString&) {},
         C,
         QStringLiteral("l'élément à déplacer est introuvable"),
         [](const QString& data) { return data + QStringLiteral("/absent"); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        // Files are prepared before the search so that the search lists the file or the link row.
        c.prepare(dataFolder());
        searchFor(*m_form, QStringLiteral("DU"));
        ASSERT_EQ(rows().indexOf(c.target), 2);
        // Added after the search, so its presence in rowsAfter shows the list was searched again
        // after the failure.
        addUnlistedFolder();
        const FileTree before = snapshot(dataFolder());
        const QString data = c.dataFolderAtDrop(dataFolder());
        // Changed after the search, so only the move and the new search see the absent folder; the
        // error names paths under this folder.
        m_form->JvDirectory_DATA->setText(data);
        messages::clear();

        drag(0, overRowOf(3));

        ASSERT_EQ(messages::shown().size(), 2);
        EXPECT_EQ(messages::shown().at(0).text, confirmation(A, c.target));
        const platform::MessageRequest& box = messages::shown().at(1);
        EXPECT_EQ(box.type, DialogType::Error);
        EXPECT_EQ(box.buttons, QList<DialogButton>{DialogButton::OK});
        EXPECT_EQ(box.text,
                  QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3. Rien "
                                 "n'a été déplacé.")
                      .arg(QDir(data).filePath(A), QDir(data).filePath(c.target), c.reason));
        EXPECT_EQ(snapshot(dataFolder()), before);
        EXPECT_EQ(rows(), c.rowsAfter);
        EXPECT_TRUE(list().multiSelect());
        // An empty list has nothing to reselect; otherwise index 1 is the target row 2 minus one.
        const QList<int> reselected = c.rowsAfter.isEmpty() ? QList<int>{} : QList<int>{1};
        EXPECT_EQ(selectedRows(list()), reselected);
    }
}

} // namespace
