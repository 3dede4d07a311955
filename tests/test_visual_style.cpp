#include "platform/style/StyleManager.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// How far a colour leans to blue: zero for a grey.
int blueness(const QColor& colour)
{
    return colour.blue() - std::max(colour.red(), colour.green());
}

class VisualStyleLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
    }
    void TearDown() override { QApplication::setStyle(QStringLiteral("Fusion")); }

    static QColor pixel(QWidget& widget, QPoint at)
    {
        return widget.grab().toImage().pixelColor(at);
    }
    static QPoint leftEdge(const QWidget& widget) { return {0, widget.height() / 2}; }
};

TEST_F(VisualStyleLook, ButtonsAndFieldsHaveThinBordersThatTheFocusTurnsBlue)
{
    QPushButton button(QStringLiteral("Chercher"));
    button.resize(64, 27);
    const QColor border = pixel(button, leftEdge(button));
    EXPECT_GT(blueness(border), 0) << "the border is a pale blue";
    const QColor face = pixel(button, QPoint(4, 4));
    button.setDown(true);
    const QColor pressedFace = pixel(button, QPoint(4, 4));
    button.setDown(false);
    button.setEnabled(false);
    const QColor disabledBorder = pixel(button, leftEdge(button));
    EXPECT_NE(disabledBorder, border);
    EXPECT_EQ(blueness(disabledBorder), 0) << "a disabled border is grey";

    QWidget window;
    auto* elsewhere = new QPushButton(QStringLiteral("OK"), &window);
    elsewhere->setGeometry(160, 0, 40, 20);
    auto* edit = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* list = new QListWidget(&window);
    edit->setGeometry(0, 0, 120, 21);
    combo->setGeometry(0, 30, 150, 22);
    list->setGeometry(0, 60, 150, 100);
    window.move(300, 300); // away from the pointer: no field under the mouse
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QList<QColor> focusedBorders;
    for (QWidget* field :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(list)}) {
        SCOPED_TRACE(field->metaObject()->className());
        elsewhere->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(pixel(*field, leftEdge(*field)), border);
        field->setFocus();
        QApplication::processEvents();
        const QColor focused = pixel(*field, leftEdge(*field));
        EXPECT_NE(focused, border);
        EXPECT_GT(blueness(focused), blueness(border))
            << "the focus turns the border a deeper blue";
        focusedBorders.append(focused);
    }
    // One accent for every focus, and a pressed button is filled with it.
    EXPECT_EQ(focusedBorders.count(focusedBorders.value(0)), 3);
    EXPECT_NE(pressedFace, face);
    EXPECT_EQ(pressedFace, focusedBorders.value(0)) << "a pressed button is filled";
}

// No arrow buttons: the whole bar is the groove, a click on it turns a page,
// and the handle keeps a length the mouse can take however long the list.
TEST_F(VisualStyleLook, ScrollBarsAreGroovesWithAHandleOfAtLeast24Pixels)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100000);
    bar.setPageStep(10);
    bar.resize(bar.sizeHint().width(), 200);
    EXPECT_EQ(bar.width(), 12);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = bar.value();
    QStyle* style = bar.style();
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
            .isEmpty());
    const QRect handle =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(handle, QRect(0, 0, 12, 24));

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(6, 195));
    EXPECT_EQ(bar.value(), 10);
    bar.setValue(bar.maximum());
    option.sliderPosition = bar.value();
    EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
                  .bottom(),
              199);
}

} // namespace
