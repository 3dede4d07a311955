/*
 * Tests mouse and keyboard gestures on the main window's list: the menu from a right click,
 * Shift+F10 or the menu key, Ctrl clicks and Ctrl+Space in each selection mode, a click below the
 * rows, and the frame painted round the current row. ListGestures builds on WindowOverDataFolder.
 * It adds four folders, shows the form, types a search that lists all four, clicks row 1 and moves
 * the mouse pointer near the window's top-right corner. ControlGestures and CurrentRowMark run the
 * same steps over tables of gestures, each with its expected current and highlighted rows.
 */
#include "platform/style/StyleManager.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window searched for "DU" over four patients, the second row current,
// the mouse resting far from the list.
class ListGestures : public WindowOverDataFolder {
public:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        // All four names start with the text typed below, so the search keeps them all, as the
        // count check confirms.
        addFolders({QStringLiteral("DUBOIS Marc"), QStringLiteral("DUMAS Eve"),
                    QStringLiteral("DUPONT Jean"), QStringLiteral("DURAND Paul")});
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClicks(m_form->Cherche->lineEdit(), QStringLiteral("DU"));
        ASSERT_EQ(m_form->ListBox1->count(), 4);
        // The click makes row 1 current and highlighted, the state every test starts from.
        clickRow(1);
        ASSERT_EQ(m_form->ListBox1->itemIndex(), 1);
        // Two pixels in from the top-right corner, away from the list, so the keyboard menu tests
        // can show that the menu ignores the mouse.
        QCursor::setPos(m_form->mapToGlobal(QPoint(m_form->width() - 2, 2)));
    }
    void TearDown() override
    {
        // Closes any menu a test opened, before the base fixture takes the window down.
        m_form->PopupMenu1->close();
        WindowOverDataFolder::TearDown();
    }

    platform::ListBox& list() const { return *m_form->ListBox1; }
    TForm1& form() const { return *m_form; }
    QPoint rowCentre(int row) const
    {
        // The centre of the row in viewport coordinates, which is what the QTest mouse calls on
        // the viewport expect.
        return list().visualRect(list().model()->index(row, 0)).center();
    }
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(list().viewport(), button, modifiers, rowCentre(row));
    }
    QList<int> highlightedRows() const
    {
        QList<int> rows;
        // selectedIndexes() gives no promised order, hence the sort before comparing with lists
        // such as {1, 3}.
        for (const QModelIndex& index : list().selectionModel()->selectedIndexes())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Where the menu should stand: at the current row, on the screen.
    QPoint currentRowOnScreen() const
    {
        return list().viewport()->mapToGlobal(rowCentre(list().itemIndex()));
    }
};

// The right press is over row 3, yet the menu leaves row 1 current and highlighted, so the delete
// removes row 1's folder and its entry in the list, and the other rows stay.
TEST_F(ListGestures, ARightClickOpensTheMenuAndDeleteActsOnTheCurrentRow)
{
    // The press, then the menu request the desktop sends with it.
    QWidget* viewport = list().viewport();
    const QPoint over = rowCentre(3);
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, over);
    QContextMenuEvent request(QContextMenuEvent::Mouse, over, viewport->mapToGlobal(over));
    QApplication::sendEvent(viewport, &request);

    ASSERT_TRUE(m_form->PopupMenu1->isVisible());
    EXPECT_EQ(list().itemIndex(), 1);
    EXPECT_EQ(highlightedRows(), QList<int>{1});

    // Clicks the centre of the delete action's rectangle inside the menu.
    QTest::mouseClick(m_form->PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                      m_form->PopupMenu1->actionGeometry(m_form->Supprimer1).center());
    EXPECT_FALSE(QDir(dataFolder()).exists(QStringLiteral("DUMAS Eve")));
    EXPECT_TRUE(QDir(dataFolder()).exists(QStringLiteral("DURAND Paul")));
    EXPECT_EQ(list().items(),
              (QStringList{QStringLiteral("DUBOIS Marc"), QStringLiteral("DUPONT Jean"),
                           QStringLiteral("DURAND Paul")}));
}

// multiSelect picks the mode, and current and highlighted are the rows expected after the gesture.
struct ControlGesture {
    const char* name;
    bool multiSelect;
    int clickedRow; // -1: Ctrl+Space instead of a click
    int current;
    QList<int> highlighted;
};

// Lets gtest name a failing case by its name instead of by its bytes.
void PrintTo(const ControlGesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

class ControlGestures : public ListGestures,
                        public ::testing::WithParamInterface<ControlGesture> {};

// A single-selection list keeps its current row marked; once in multiple
// selection, Ctrl toggles the mark as in any extended selection.
TEST_P(ControlGestures, LeaveTheCurrentRowAsTheModeWants)
{
    const ControlGesture& g = GetParam();
    list().setMultiSelect(g.multiSelect);
    // Each case starts with row 1 current and highlighted in the chosen mode.
    clickRow(1);
    if (g.clickedRow < 0)
        QTest::keyClick(&list(), Qt::Key_Space, Qt::ControlModifier);
    else
        clickRow(g.clickedRow, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list().itemIndex(), g.current) << g.name;
    EXPECT_EQ(highlightedRows(), g.highlighted) << g.name;
}

// In single selection, Ctrl never unmarks: a click on the current row or Ctrl+Space keeps {1}, and
// a click on another row moves the mark there alone. In multiple selection, Ctrl+click unmarks the
// current row, leaving {}, or adds another row, giving {1, 3}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlGestures,
    ::testing::Values(ControlGesture{"single, Ctrl+click on the current row", false, 1, 1, {1}},
                      ControlGesture{"single, Ctrl+Space", false, -1, 1, {1}},
                      ControlGesture{"single, Ctrl+click on another row", false, 3, 3, {3}},
                      ControlGesture{"multiple, Ctrl+click on the current row", true, 1, 1, {}},
                      ControlGesture{"multiple, Ctrl+click on another row", true, 3, 3, {1, 3}}));

// A click on the empty part of a single-selection list below its rows
// neither moves the current row nor takes its mark away.
TEST_F(ListGestures, AClickBelowTheRowsKeepsTheCurrentRowMarked)
{
    // Two pixels above the viewport's bottom, in row 3's column; the assert makes sure no row is
    // under that point.
    const QPoint below(rowCentre(3).x(), list().viewport()->height() - 2);
    ASSERT_FALSE(list().indexAt(below).isValid());
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(list().itemIndex(), 1);
    EXPECT_EQ(highlightedRows(), QList<int>{1});
}

struct MarkGesture {
    const char* name;
    bool multiSelect;
    std::function<void(ListGestures&)> act;
    int current;
    QList<int> highlighted;
};

void PrintTo(const MarkGesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

// Switches to the style whose frame colours framed() checks, and puts Fusion back before the base
// fixture's teardown.
class CurrentRowMark : public ListGestures, public ::testing::WithParamInterface<MarkGesture> {
protected:
    void SetUp() override
    {
        ListGestures::SetUp();
        ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
    }
    void TearDown() override
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        ListGestures::TearDown();
    }

    // Whether the row shows a frame all round: the accent's blue along the
    // edges of a plain row, white just inside the edges of a highlighted one.
    bool framed(const QImage& shot, int row) const
    {
        // Whether the row is highlighted picks both the colour and the rectangle: one pixel inside
        // the edges for a highlighted row, on the edges for a plain one. Any pixel that does not
        // match on any of the four sides gives false.
        const bool highlighted = list().selectionModel()->isRowSelected(row, QModelIndex());
        const QRect edges =
            highlighted ? list().visualRect(list().model()->index(row, 0)).adjusted(1, 1, -1, -1)
                        : list().visualRect(list().model()->index(row, 0));
        const QColor colour = highlighted ? QColor(Qt::white) : QColor(0x1e, 0x6f, 0xd9);
        for (int x = edges.left(); x <= edges.right(); ++x)
            if (shot.pixelColor(x, edges.top()) != colour ||
                shot.pixelColor(x, edges.bottom()) != colour)
                return false;
        for (int y = edges.top(); y <= edges.bottom(); ++y)
            if (shot.pixelColor(edges.left(), y) != colour ||
                shot.pixelColor(edges.right(), y) != colour)
                return false;
        return true;
    }
};

// The row the commands act on is the one framed, highlighted or not, in
// either selection mode, and wherever the keyboard focus is.
TEST_P(CurrentRowMark, FramesTheCurrentRowOnly)
{
    const MarkGesture& g = GetParam();
    list().setMultiSelect(g.multiSelect);
    g.act(*this);
    ASSERT_EQ(list().itemIndex(), g.current);
    ASSERT_EQ(highlightedRows(), g.highlighted);
    // Lets the repaints caused by the gesture and the focus change happen before the grab.
    QApplication::processEvents();
    const QImage shot = list().viewport()->grab().toImage();
    // Every row is checked, so a frame on any row other than the current one fails too.
    for (int row = 0; row < list().count(); ++row)
        EXPECT_EQ(framed(shot, row), row == g.current) << "row " << row;
}

// Ctrl+Down in multiple selection moves the current row to 2 but leaves the highlight on row 1, so
// the frame and the highlight fall on different rows. The search-box cases check that the frame
// stays when the list loses focus.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentRowMark,
    ::testing::Values(
        MarkGesture{
            "single, a click", false, [](ListGestures& fixture) { fixture.clickRow(2); }, 2, {2}},
        MarkGesture{"single, the focus in the search box",
                    false,
                    [](ListGestures& fixture) {
                        fixture.clickRow(3);
                        fixture.form().Cherche->setFocus();
                    },
                    3,
                    {3}},
        MarkGesture{
            "multiple, a click", true, [](ListGestures& fixture) { fixture.clickRow(0); }, 0, {0}},
        MarkGesture{"multiple, Ctrl+Down",
                    true,
                    [](ListGestures& fixture) {
                        fixture.clickRow(1);
                        QTest::keyClick(&fixture.list(), Qt::Key_Down, Qt::ControlModifier);
                    },
                    2,
                    {1}},
        MarkGesture{
            "multiple, Ctrl+click on another row",
            true,
            [](ListGestures& fixture) { fixture.clickRow(3, Qt::LeftButton, Qt::ControlModifier); },
            3,
            {1, 3}},
        MarkGesture{"multiple, Ctrl+Down, the focus in the search box",
                    true,
                    [](ListGestures& fixture) {
                        // There is no click here: row 1 is still current from SetUp.
                        QTest::keyClick(&fixture.list(), Qt::Key_Down, Qt::ControlModifier);
                        fixture.form().Cherche->setFocus();
                    },
                    2,
                    {1}}));

// Shift+F10 opens the menu at the current row's screen position and leaves row 1 current.
TEST_F(ListGestures, ShiftF10OpensTheMenuAtTheCurrentRow)
{
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(m_form->PopupMenu1->isVisible());
    EXPECT_EQ(m_form->PopupMenu1->pos(), currentRowOnScreen());
    EXPECT_EQ(list().itemIndex(), 1);
}

TEST_F(ListGestures, TheMenuKeyOpensTheMenuAtTheCurrentRowNotAtTheMouse)
{
    list().setFocus();
    // Moving the current row from 1 to 2 shows that the menu follows the current row, not the row
    // set up in SetUp.
    QTest::keyClick(&list(), Qt::Key_Down);
    ASSERT_EQ(list().itemIndex(), 2);
    // What the desktop sends for the menu key: a keyboard request to the
    // window, with the mouse pointer where it happens to be.
    const QPoint mouse = QCursor::pos();
    // Sent to the window's QWindow, as the platform delivers it, with the mouse pointer still
    // parked near the window's corner.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, m_form->mapFromGlobal(mouse), mouse);
    QApplication::sendEvent(m_form->windowHandle(), &request);
    ASSERT_TRUE(m_form->PopupMenu1->isVisible());
    EXPECT_EQ(m_form->PopupMenu1->pos(), currentRowOnScreen());
}

// With no current row, the menu falls back to the viewport's top-left corner in screen
// coordinates.
TEST_F(ListGestures, WithNoCurrentRowTheKeyboardMenuOpensAtTheListsCorner)
{
    list().setFocus();
    list().setItemIndex(-1);
    QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(m_form->PopupMenu1->isVisible());
    EXPECT_EQ(m_form->PopupMenu1->pos(), list().viewport()->mapToGlobal(QPoint(0, 0)));
}

} // namespace
