/*
 * Checks platform::ListBox on the screen: which row a point names with and without the "existing"
 * flag, the row rectangles in the scrolled viewport, keeping rows, top row and current row when
 * the selection mode switches, selection of a missing row raising EListError, and the row a drag
 * starts from. ListOnScreen builds a fresh list for each show() and checks its model against Qt's
 * item-model rules, both at teardown and before the list is replaced. DragsOverTheList puts the
 * list inside a parent that takes file drops and records what reaches it, while the list's
 * dragOver and dragDrop signals are recorded beside it. This shows that only a drag of the list's
 * own rows reaches its handlers.
 */
#include "platform/base/Exceptions.h"
#include "platform/widgets/list/ListBox.h"
#include "tests/support/ListDrag.h"
#include "tests/support/ModelCheck.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::ListBox;

namespace {

// Six rows, so row 6 is the slot just past the last one and row 7 lies beyond it.
const QStringList kRows = {QStringLiteral("ARNAUD Léa"),  QStringLiteral("BERGER Paul"),
                           QStringLiteral("CARON Anne"),  QStringLiteral("DUBOIS Marc"),
                           QStringLiteral("ÉTIENNE Zoé"), QStringLiteral("FAURE Jean")};

// Names padded to three digits, "PATIENT 000" upward.
QStringList manyRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("PATIENT %1").arg(i, 3, 10, QLatin1Char('0')));
    return rows;
}

// A list on the screen, taller than its rows, with its vertical scroll bar
// shown; its model is held to Qt's rules of item models all along.
class ListOnScreen : public ::testing::Test {
protected:
    void SetUp() override { show(kRows); }
    void TearDown() override { expectTheModelKeptTheRules(); }

    // The old model's rule check is read before it is dropped, and it is dropped before the old
    // list is replaced, so it never watches a destroyed model.
    void show(const QStringList& rows, QSize size = {220, 180})
    {
        if (m_modelCheck)
            expectTheModelKeptTheRules();
        m_modelCheck.reset();
        m_list = std::make_unique<ListBox>();
        m_modelCheck = std::make_unique<ModelCheck>(m_list->model());
        // The bar is always shown, so the scroll-bar cases have a bar to point at even when all
        // rows fit.
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_list->setItems(rows);
        m_list->resize(size);
        m_list->show();
        // An ASSERT in this helper returns from show() only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
    }
    // A point just inside the viewport's top left; with existing set, an empty list gives -1.
    int topRow() const { return m_list->itemAtPos({2, 1}, true); }
    void expectTheModelKeptTheRules() const { EXPECT_EQ(m_modelCheck->failures(), QStringList()); }

    std::unique_ptr<ListBox> m_list;
    std::unique_ptr<ModelCheck> m_modelCheck;
};

TEST_F(ListOnScreen, ItemAtPosNamesTheRowUnderThePointInTheClientArea)
{
    struct Case {
        const char* where;
        std::function<QPoint(const ListBox&)> point;
        // The results of itemAtPos with existing false and with existing true, in that order.
        int notExisting; // Existing False
        int existing;    // Existing True
    };
    // Below the last row, the non-existing form names the slot after the last row, 6, while the
    // existing form gives -1; the frame and the scroll bar are outside the client area for both.
    const Case cases[] = {
        {"over row 3", [](const ListBox& l) { return overRow(l, 3); }, 3, 3},
        {"over row 0", [](const ListBox& l) { return overRow(l, 0); }, 0, 0},
        {"top left pixel of row 2", [](const ListBox& l) { return l.itemRect(2).topLeft(); }, 2, 2},
        {"below the last row", belowLastRow, 6, -1},
        {"over the frame", overFrame, -1, -1},
        {"over the scroll bar", overScrollBar, -1, -1},
    };
    for (const Case& c : cases) {
        const QPoint point = c.point(*m_list);
        EXPECT_EQ(m_list->itemAtPos(point, false), c.notExisting) << c.where;
        EXPECT_EQ(m_list->itemAtPos(point, true), c.existing) << c.where;
    }
}

TEST_F(ListOnScreen, ItemRectSpansTheClientWidthAndTheRowCountLiesUnderTheLastRow)
{
    const int width = m_list->viewport()->width();
    const QRect first = m_list->itemRect(0);
    ASSERT_GT(first.height(), 0);
    for (int row = 0; row < kRows.size(); ++row) {
        const QRect rect = m_list->itemRect(row);
        // Rows are stacked at the height of row 0, each spanning the viewport's whole width.
        EXPECT_EQ(rect, QRect(0, row * first.height(), width, first.height())) << row;
        EXPECT_EQ(m_list->itemAtPos(rect.center(), true), row);
    }
    // Row 6, one past the end, has the next slot's rectangle, where a bar after the last row goes;
    // rows -1 and 7 have none.
    EXPECT_EQ(m_list->itemRect(6), m_list->itemRect(5).translated(0, first.height()));
    EXPECT_TRUE(m_list->itemRect(-1).isEmpty());
    EXPECT_TRUE(m_list->itemRect(7).isEmpty());

    m_list->clear();
    EXPECT_EQ(m_list->itemRect(0).top(), 0) << "an empty list's bar goes at its top";
    // In an empty list, any client point names slot 0 when existing is false.
    EXPECT_EQ(m_list->itemAtPos({5, 5}, false), 0);
}

TEST_F(ListOnScreen, ScrolledRowsCountFromTheTopVisibleRow)
{
    // Sixty rows in 120 pixels so the list can scroll; setting the bar to 20 moves the top row off
    // row 0.
    show(manyRows(60), {220, 120});
    m_list->verticalScrollBar()->setValue(20);
    const int top = topRow();
    ASSERT_GT(top, 0);
    EXPECT_EQ(m_list->itemAtPos(overRow(*m_list, top + 2), false), top + 2);
    EXPECT_EQ(m_list->itemRect(top).top(), 0);
    // Rows above the viewport get rectangles with a negative top.
    EXPECT_LT(m_list->itemRect(top - 1).top(), 0);
}

TEST_F(ListOnScreen, SwitchingSelectionModeKeepsRowsTopRowAndCurrentRow)
{
    show(manyRows(60), {220, 120});
    m_list->verticalScrollBar()->setValue(12);
    m_list->setItemIndex(15);
    const int top = topRow();
    const QStringList rows = m_list->items();

    m_list->setMultiSelect(true);
    EXPECT_TRUE(m_list->multiSelect());
    EXPECT_EQ(m_list->items(), rows);
    EXPECT_EQ(topRow(), top);
    EXPECT_EQ(m_list->itemIndex(), 15);
    // In multiple selection, the current row is the only selected row at first.
    EXPECT_EQ(selectedRows(*m_list), QList<int>{15});

    // The focus moves without selecting; back in single selection the
    // current row is the one selected row.
    m_list->select(17);
    // In multiple selection, select(17) adds a row and setItemIndex(16) moves the focus without
    // selecting, so 15 and 17 stay selected.
    m_list->setItemIndex(16);
    EXPECT_EQ(selectedRows(*m_list), (QList<int>{15, 17}));
    m_list->setMultiSelect(false);
    EXPECT_FALSE(m_list->multiSelect());
    EXPECT_EQ(topRow(), top);
    EXPECT_EQ(m_list->itemIndex(), 16);
    // Back in single selection, only the current row, 16, stays selected.
    EXPECT_EQ(selectedRows(*m_list), QList<int>{16});
}

TEST_F(ListOnScreen, SelectAddsToAMultipleSelectionAndRejectsAMissingRow)
{
    struct Case {
        bool multi;
        int row;
        QList<int> selected;
        int current;
    };
    // In single selection, select(4) makes row 4 current and the only selected row; in multiple
    // selection it adds row 4 while row 1 stays current.
    const Case cases[] = {
        {false, 4, {4}, 4},
        {true, 4, {1, 4}, 1},
    };
    for (const Case& c : cases) {
        m_list->setMultiSelect(false);
        m_list->setItemIndex(1);
        m_list->setMultiSelect(c.multi);
        m_list->select(c.row);
        EXPECT_EQ(selectedRows(*m_list), c.selected) << c.multi;
        EXPECT_EQ(m_list->itemIndex(), c.current) << c.multi;

        // -1 and 6 lie outside the six rows; the error message carries the index, and the
        // selection stays as it was.
        for (int missing : {-1, 6}) {
            try {
                m_list->select(missing);
                ADD_FAILURE() << "row " << missing << " selected";
            } catch (const platform::EListError& error) {
                EXPECT_EQ(error.message(),
                          QStringLiteral("Index de liste hors limites (%1)").arg(missing));
            }
            EXPECT_EQ(selectedRows(*m_list), c.selected);
        }
    }
}

TEST_F(ListOnScreen, TheDraggedRowIsTheRowThePressStartedOn)
{
    struct Case {
        const char* gesture;
        bool multi;
        int moveToRow; // -1: a move shorter than the drag distance
        QList<int> selectedAfterRelease;
    };
    // Rows 0 and 2 selected, row 0 current, then a press on row 2.
    const Case cases[] = {
        {"single selection, dragged over row 4", false, 4, {2}},
        {"multiple selection, dragged over row 4", true, 4, {0, 2}},
        {"multiple selection, a click", true, -1, {2}},
    };
    for (const Case& c : cases) {
        m_list->setMultiSelect(c.multi);
        m_list->setItemIndex(2);
        m_list->select(0);
        m_list->setItemIndex(0);

        const QPoint pressed = overRow(*m_list, 2);
        // One pixel to the right stays under the drag distance, so the gesture is a click.
        const QPoint moved =
            c.moveToRow < 0 ? pressed + QPoint(1, 0) : overRow(*m_list, c.moveToRow);
        QTest::mousePress(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, pressed);
        QTest::mouseMove(m_list->viewport(), moved);
        EXPECT_EQ(m_list->itemIndex(), 2) << c.gesture;
        QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, moved);
        EXPECT_EQ(selectedRows(*m_list), c.selectedAfterRelease) << c.gesture;
        EXPECT_EQ(m_list->itemIndex(), 2) << c.gesture;
    }
}

// The list with a parent that takes drops of files, as the window does.
class DragsOverTheList : public ::testing::Test {
protected:
    struct Recorded {
        QString what;
        QPoint at;
        bool operator==(const Recorded& other) const
        {
            return what == other.what && at == other.at;
        }
    };

    // Stands for the window: takes every drag enter, move and drop that reaches it, noting "over"
    // or "drop", so drags the list passes on show up here.
    class FileDropTarget : public QWidget {
    public:
        QStringList received;

    protected:
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                event->type() == QEvent::Drop) {
                received.append(event->type() == QEvent::Drop ? QStringLiteral("drop")
                                                              : QStringLiteral("over"));
                event->accept();
                return true;
            }
            return QWidget::event(event);
        }
    };

    void SetUp() override
    {
        m_window.setAcceptDrops(true);
        m_window.resize(300, 250);
        m_list = new ListBox(&m_window);
        m_list->setItems(kRows);
        m_list->setGeometry(10, 10, 250, 200);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QObject::connect(m_list, &ListBox::dragOver, m_list,
                         [this](int x, int y, platform::TDragState state, bool& accept) {
                             static const char* names[] = {"enter", "leave", "move"};
                             m_recorded.append({QLatin1String(names[state]), {x, y}});
                             if (state == platform::dsDragLeave)
                                 accept = m_acceptAtLeave;
                         });
        QObject::connect(m_list, &ListBox::dragDrop, m_list, [this](int x, int y) {
            m_recorded.append({QStringLiteral("drop"), {x, y}});
        });
    }

    FileDropTarget m_window;
    ListBox* m_list = nullptr;
    QList<Recorded> m_recorded;
    bool m_acceptAtLeave = true;
};

TEST_F(DragsOverTheList, OnlyTheListsOwnRowDragReachesItsHandlersWithALeaveBeforeTheDrop)
{
    const QPoint first = overRow(*m_list, 1);
    const QPoint second = overRow(*m_list, 4);
    ListBox otherList;

    struct Case {
        const char* drag;
        std::function<QMimeData*()> data;
        bool acceptAtLeave;
        QList<Recorded> listSees;
        QStringList windowSees;
    };
    auto files = [] {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/ordonnance.pdf"))});
        return data;
    };
    // A drag of the list's own row gives a leave at the drop point before the drop, and refusing
    // at the leave drops nothing; files and rows of another list go past the list to the parent.
    const Case cases[] = {
        {"the list's own row",
         [this] { return m_list->createRowDragData(); },
         true,
         {{"enter", first}, {"move", second}, {"leave", second}, {"drop", second}},
         {}},
        {"the list's own row, refused at the leave",
         [this] { return m_list->createRowDragData(); },
         false,
         {{"enter", first}, {"move", second}, {"leave", second}},
         {}},
        {"files from the desktop", files, true, {}, {"over", "over", "drop"}},
        {"a row of another list",
         [&otherList] { return otherList.createRowDragData(); },
         true,
         {},
         {"over", "over", "drop"}},
    };
    for (const Case& c : cases) {
        m_recorded.clear();
        m_window.received.clear();
        m_acceptAtLeave = c.acceptAtLeave;
        // Each case returns a new QMimeData, owned here for the three events.
        const std::unique_ptr<QMimeData> data(c.data());
        sendDragEvent(*m_list, QEvent::DragEnter, first, data.get());
        sendDragEvent(*m_list, QEvent::DragMove, second, data.get());
        sendDragEvent(*m_list, QEvent::Drop, second, data.get());
        EXPECT_EQ(m_recorded, c.listSees) << c.drag;
        EXPECT_EQ(m_window.received, c.windowSees) << c.drag;
    }
}

TEST_F(DragsOverTheList, TheFrameAndScrollBarBelongToTheListAndALeaveEndsTheDrag)
{
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const std::unique_ptr<QMimeData> data(m_list->createRowDragData());
    const QPoint row = overRow(*m_list, 2);
    const QPoint bar = overScrollBar(*m_list);
    EXPECT_TRUE(sendDragEvent(*m_list, QEvent::DragEnter, row, data.get()));
    EXPECT_TRUE(sendDragEvent(*m_list, QEvent::DragMove, bar, data.get()));
    EXPECT_TRUE(sendDragEvent(*m_list, QEvent::DragMove, overFrame(*m_list), data.get()));
    // The leave ends the drag at the last point, the frame; a second leave, with no drag entered,
    // records nothing.
    sendDragLeave(*m_list);
    // A leave of a drag that never entered is no concern of the list's.
    sendDragLeave(*m_list);
    EXPECT_EQ(m_recorded, (QList<Recorded>{{"enter", row},
                                           {"move", bar},
                                           {"move", overFrame(*m_list)},
                                           {"leave", overFrame(*m_list)}}));
}

} // namespace
