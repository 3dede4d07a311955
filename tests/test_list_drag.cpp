/*
 * Tests the list's drop bar, its drop-target lookup and the list's own mouse-started drag on a
 * shown ListBox. The DropBar fixture shows six rows, and over() sends one drag state and point to
 * DrawListDropBar, always with the list as the drag's source. The globals DropBarDrawn and
 * DropBarRow tell whether a bar is on screen and which row it stands on. SetUp asserts that no bar
 * is drawn and TearDown sends a leave, so each test must end with the bar gone. The drag test
 * swaps the real drag loop for a carrier through dragSeam, so the QDrag can be checked without
 * blocking.
 */
#include "platform/style/StyleManager.h"
#include "platform/widgets/list/DragExec.h"
#include "tests/support/ListDrag.h"
#include "tests/support/QtPrinting.h"
#include "utils/tovu_DRAG.h"

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::ListBox;

namespace {

// Rows 0 to 5 are these texts; row 6 stands for the place below the last row.
const QStringList kRows = {QStringLiteral("ARNAUD Léa"),  QStringLiteral("BERGER Paul"),
                           QStringLiteral("CARON Anne"),  QStringLiteral("DUBOIS Marc"),
                           QStringLiteral("ÉTIENNE Zoé"), QStringLiteral("FAURE Jean")};
// Put into the output strings before GetListDropTarget runs, so a value still equal to it shows
// that the call did not write that output.
const QString kUnwritten = QStringLiteral("(non écrit)");

// A list of six rows on the screen under the program's visual style, with
// room below its rows and its vertical scroll bar shown.
class DropBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A bar left drawn by an earlier test would spoil this test's flags and pictures.
        ASSERT_FALSE(DropBarDrawn);
        ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
        // With the scroll bar always shown, overScrollBar has a place to aim at.
        m_list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_list.setItems(kRows);
        m_list.resize(220, 180);
        m_list.show();
        // Grabs and hit tests need the window to be mapped first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    }
    // Only a leave takes the bar away and resets the unit's state.
    void TearDown() override
    {
        over(dsDragLeave, {});
        // Puts back the style that the other tests run under.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    // accept is a copy that DrawListDropBar takes by reference, so the return value is whatever
    // the call left in it; the default false lets a test see it set to true.
    bool over(TDragState state, QPoint point, bool accept = false)
    {
        DrawListDropBar(m_list, &m_list, point.x(), point.y(), state, accept);
        return accept;
    }
    // Turning multiple selection off first makes this row the only one selected, and -1 leaves no
    // row selected and none current.
    void makeCurrent(int row)
    {
        m_list.setMultiSelect(false);
        m_list.setItemIndex(row);
    }
    // Converting to RGB32 makes grabs comparable with each other and with the pixels set by hand
    // in the inversion test.
    QImage picture()
    {
        return m_list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ListBox m_list;
};

// The target is the row above the bar. A bar on row 3 targets row 2, and a bar below the last row
// (row 6) targets row 5. A bar on row 0 has no row above it, so nothing is found. A found target
// selects both the dragged row and the target and turns multiple selection on: current row 0 over
// row 3 ends as {0, 2}. Row 3 dragged over row 4 targets itself, so the selection stays {3}.
TEST_F(DropBar, BarFollowsTheRowUnderTheMouseAndTheTargetIsTheRowAboveIt)
{
    // current is the row made current before the drag (-1 for none), barRow is -1 where no row can
    // take the bar, and selected lists the rows selected after the lookup.
    struct Case {
        const char* where;
        int current;
        std::function<QPoint(const ListBox&)> point;
        int barRow;
        bool found;
        QString dragged;
        QString target;
        QList<int> selected;
    };
    const Case cases[] = {
        {"over row 3",
         0,
         [](const ListBox& l) { return overRow(l, 3); },
         3,
         true,
         kRows[0],
         kRows[2],
         {0, 2}},
        {"over row 0",
         2,
         [](const ListBox& l) { return overRow(l, 0); },
         0,
         false,
         kRows[2],
         kUnwritten,
         {2}},
        {"below the last row", 0, belowLastRow, 6, true, kRows[0], kRows[5], {0, 5}},
        {"over the frame", 0, overFrame, -1, false, kRows[0], kUnwritten, {0}},
        {"over the scroll bar", 0, overScrollBar, -1, false, kRows[0], kUnwritten, {0}},
        {"row 3 dragged over row 4",
         3,
         [](const ListBox& l) { return overRow(l, 4); },
         4,
         true,
         kRows[3],
         kRows[3],
         {3}},
        {"no current row",
         -1,
         [](const ListBox& l) { return overRow(l, 3); },
         3,
         false,
         kUnwritten,
         kUnwritten,
         {}},
    };
    for (const Case& c : cases) {
        makeCurrent(c.current);
        const QPoint point = c.point(m_list);

        // Enter accepts the drag but draws no bar yet.
        EXPECT_TRUE(over(dsDragEnter, point)) << c.where;
        EXPECT_FALSE(DropBarDrawn) << c.where;
        // Only a move draws the bar.
        EXPECT_TRUE(over(dsDragMove, point)) << c.where;
        EXPECT_TRUE(DropBarDrawn) << c.where;
        EXPECT_EQ(DropBarRow, c.barRow) << c.where;
        // Over the frame or the scroll bar there is no row to draw along.
        EXPECT_EQ(m_list.canvas().isBlank(), c.barRow == -1) << c.where;
        EXPECT_TRUE(over(dsDragLeave, point)) << c.where;
        EXPECT_FALSE(DropBarDrawn) << c.where;
        EXPECT_TRUE(m_list.canvas().isBlank()) << c.where;

        QString dragged = kUnwritten;
        QString target = kUnwritten;
        // The lookup is made after the leave, from the point alone.
        EXPECT_EQ(GetListDropTarget(m_list, m_list, point.x(), point.y(), dragged, target), c.found)
            << c.where;
        EXPECT_EQ(dragged, c.dragged) << c.where;
        EXPECT_EQ(target, c.target) << c.where;
        EXPECT_EQ(selectedRows(m_list), c.selected) << c.where;
        // Multiple selection is switched on only when a target is found.
        EXPECT_EQ(m_list.multiSelect(), c.found) << c.where;
    }
}

// The bar is a band two pixels high, inverted across the viewport's full width at the top of the
// bar's row. Moving to another row must restore the old band before inverting the new one, and the
// leave must give back the first picture exactly.
TEST_F(DropBar, TheBarInvertsTheRowsTopEdgeAndItsLeaveRestoresEveryPixel)
{
    makeCurrent(2);
    const QImage before = picture();
    auto inverted = [&before](int top) {
        QImage expected = before;
        for (int y = top; y < top + 2; ++y)
            for (int x = 0; x < expected.width(); ++x)
                expected.setPixel(x, y, ~before.pixel(x, y) | 0xff000000u);
        return expected;
    };

    // Twice over the highlighted row: the bar stays on it.
    over(dsDragMove, overRow(m_list, 2));
    // A second draw on the same row would invert the band back, and the picture would then equal
    // before instead of the inverted one.
    over(dsDragMove, overRow(m_list, 2));
    EXPECT_EQ(DropBarRow, 2);
    EXPECT_TRUE(picture() == inverted(m_list.itemRect(2).top()));

    over(dsDragMove, belowLastRow(m_list));
    // itemRect(6) is the rectangle a seventh row would have, so its top is the edge just below the
    // last row.
    EXPECT_TRUE(picture() == inverted(m_list.itemRect(6).top()));

    over(dsDragLeave, belowLastRow(m_list));
    EXPECT_TRUE(picture() == before);
}

// An enter followed at once by a leave never draws a bar: DropBarRow, the canvas and every pixel
// stay as they were.
TEST_F(DropBar, EnterAndLeaveWithNoBarDrawNothing)
{
    makeCurrent(1);
    const QImage before = picture();
    const int rowBefore = DropBarRow;
    EXPECT_TRUE(over(dsDragEnter, overRow(m_list, 3)));
    EXPECT_TRUE(over(dsDragLeave, overRow(m_list, 3)));
    EXPECT_FALSE(DropBarDrawn);
    EXPECT_EQ(DropBarRow, rowBefore);
    EXPECT_TRUE(m_list.canvas().isBlank());
    EXPECT_TRUE(picture() == before);
}

// With another list as source, DrawListDropBar leaves accept as it was given and draws nothing.
// GetListDropTarget still reports the other list's current row as dragged, and finds it only when
// that list has a current row. It never writes the target and never touches this list's selection.
TEST_F(DropBar, ASourceOtherThanTheListIsLeftAlone)
{
    makeCurrent(0);
    ListBox other;
    other.setItems({QStringLiteral("ZIMMER Eva"), QStringLiteral("ZOLA Émile")});
    for (bool accept : {false, true}) {
        bool flag = accept;
        // Called directly, because over() always passes this list as the source.
        DrawListDropBar(m_list, &other, 10, overRow(m_list, 3).y(), dsDragMove, flag);
        EXPECT_EQ(flag, accept);
        EXPECT_FALSE(DropBarDrawn);
        EXPECT_TRUE(m_list.canvas().isBlank());
    }

    struct Case {
        int otherCurrent;
        bool found;
        QString dragged;
    };
    for (const Case& c :
         {Case{1, true, QStringLiteral("ZOLA Émile")}, Case{-1, false, kUnwritten}}) {
        other.setItemIndex(c.otherCurrent);
        QString dragged = kUnwritten;
        QString target = kUnwritten;
        const QPoint point = overRow(m_list, 3);
        EXPECT_EQ(GetListDropTarget(m_list, other, point.x(), point.y(), dragged, target), c.found);
        EXPECT_EQ(dragged, c.dragged);
        EXPECT_EQ(target, kUnwritten);
        EXPECT_EQ(selectedRows(m_list), QList<int>{0});
        EXPECT_FALSE(m_list.multiSelect());
    }
}

// Row 4 targets row 3. In single selection the list switches to multiple selection and row 3 joins
// row 1; in multiple selection row 3 joins {1, 5}. Row 1 stays current in both modes.
TEST_F(DropBar, AFoundTargetAddsBothRowsToTheSelection)
{
    struct Case {
        const char* mode;
        bool multi;
        QList<int> selectedBefore;
        QList<int> selectedAfter;
    };
    const Case cases[] = {
        {"single selection", false, {1}, {1, 3}},
        {"multiple selection", true, {1, 5}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        makeCurrent(1);
        m_list.setMultiSelect(c.multi);
        for (int row : c.selectedBefore)
            m_list.select(row);
        // Puts row 1 back as current after the selects, so the selection check starts from a known
        // current row.
        m_list.setItemIndex(1);
        ASSERT_EQ(selectedRows(m_list), c.selectedBefore) << c.mode;

        QString dragged;
        QString target;
        const QPoint point = overRow(m_list, 4);
        EXPECT_TRUE(GetListDropTarget(m_list, m_list, point.x(), point.y(), dragged, target));
        EXPECT_EQ(target, kRows[3]) << c.mode;
        EXPECT_TRUE(m_list.multiSelect()) << c.mode;
        EXPECT_EQ(selectedRows(m_list), c.selectedAfter) << c.mode;
        EXPECT_EQ(m_list.itemIndex(), 1) << c.mode;
    }
}

// The list's own drag starts from the mouse: the left button pressed on a row
// and the mouse moved the desktop's drag distance drags that row; a shorter
// move, or the right button, drags nothing.
TEST_F(DropBar, APressAndAMovePastTheDragDistanceDragsThePressedRow)
{
    struct Case {
        const char* gesture;
        Qt::MouseButton button;
        bool multi;
        int moved; // pixels to the right of the press
        bool drags;
    };
    // The cases sit on both sides of the desktop's threshold: exactly the distance drags, one
    // pixel less does not.
    const int distance = QApplication::startDragDistance();
    const Case cases[] = {
        {"left button, the drag distance", Qt::LeftButton, false, distance, true},
        {"left button, one pixel short", Qt::LeftButton, false, distance - 1, false},
        {"right button, the drag distance", Qt::RightButton, false, distance, false},
        {"multiple selection, a highlighted row", Qt::LeftButton, true, distance, true},
    };
    // A second list is used to check that a list other than the source refuses the drag's data.
    ListBox other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        makeCurrent(1);
        m_list.setMultiSelect(c.multi);
        // Row 4 is selected and row 1 made current, so the press on row 4 must be what makes row 4
        // the dragged one.
        m_list.select(4);
        m_list.setItemIndex(1);
        int drags = 0;
        int currentRow = -1;
        bool listTakesIt = false;
        bool otherListTakesIt = true;
        // The carrier runs in place of the drag loop. It counts the drags and records the current
        // row at drag time. It then offers the drag's data, as a DragEnter over row 0, to both
        // lists, and sends a leave so that no bar stays drawn. Returning IgnoreAction ends the
        // drag with no drop.
        platform::dragSeam::setCarrier([&](QDrag& drag) {
            ++drags;
            currentRow = m_list.itemIndex();
            otherListTakesIt =
                sendDragEvent(other, QEvent::DragEnter, overRow(m_list, 0), drag.mimeData());
            listTakesIt =
                sendDragEvent(m_list, QEvent::DragEnter, overRow(m_list, 0), drag.mimeData());
            sendDragLeave(m_list);
            return Qt::IgnoreAction;
        });
        const QPoint press = overRow(m_list, 4);
        QTest::mousePress(m_list.viewport(), c.button, Qt::NoModifier, press);
        QTest::mouseMove(m_list.viewport(), press + QPoint(c.moved, 0));
        QTest::mouseRelease(m_list.viewport(), c.button, Qt::NoModifier,
                            press + QPoint(c.moved, 0));
        // Reset right after the gesture, so the carrier, which captures this iteration's locals,
        // is not called again later.
        platform::dragSeam::reset();
        EXPECT_EQ(drags, c.drags ? 1 : 0);
        // A gesture that drags nothing leaves no carrier results to check.
        if (!c.drags)
            continue;
        EXPECT_EQ(currentRow, 4) << "the pressed row is the dragged one";
        EXPECT_TRUE(listTakesIt) << "the drag is the list's own";
        EXPECT_FALSE(otherListTakesIt) << "and no other list's";
    }
}

} // namespace
