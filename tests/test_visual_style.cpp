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

namespace {

const QColor kAccent(0x1e, 0x6f, 0xd9);
const QColor kBorder(0x8a, 0xa9, 0xd6);
const QColor kDisabledBorder(0xc8, 0xc8, 0xc8);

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
    EXPECT_EQ(pixel(button, leftEdge(button)), kBorder);
    button.setDown(true);
    EXPECT_EQ(pixel(button, QPoint(4, 4)), kAccent) << "a pressed button is filled";
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(pixel(button, leftEdge(button)), kDisabledBorder);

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
    for (QWidget* field :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(list)}) {
        SCOPED_TRACE(field->metaObject()->className());
        elsewhere->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(pixel(*field, leftEdge(*field)), kBorder);
        field->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(pixel(*field, leftEdge(*field)), kAccent);
    }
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
