#include "platform/style/StyleManager.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

namespace {

// The window over a small data folder, searched for "DU", with the pop-up
// menu opened over the list by a right click and its filter sub-menu opened
// from the keyboard.
class FilterMenu : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        // The look the program starts with.
        ASSERT_TRUE(platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false));
        WindowOverDataFolder::SetUp();
        addFolders({QStringLiteral("DURAND Paul"), QStringLiteral("DURAND Paul 1950"),
                    QStringLiteral("DURAND Paule"), QStringLiteral("DURANDEAU Luc"),
                    QStringLiteral("DUBOIS Marie"), QStringLiteral("DUPONT Jean"),
                    QStringLiteral("MARTIN Pauline")});
        m_form->resize(520, 420);
        m_form->show();
        searchFor(*m_form, QStringLiteral("DU"));
        m_form->ListBox1->setItemIndex(
            int(m_form->ListBox1->items().indexOf(QStringLiteral("DURAND Paul 1950"))));
    }

    void openMenusOverCurrentRow()
    {
        QWidget* viewport = m_form->ListBox1->viewport();
        const QRect rowRect = m_form->ListBox1->visualRect(m_form->ListBox1->currentIndex());
        const QPoint at(rowRect.left() + 140, rowRect.center().y());
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &rightClick);
        m_form->PopupMenu1->setActiveAction(m_form->Filtrerlesdossiers1->menuAction());
        QTest::keyClick(m_form->PopupMenu1, Qt::Key_Right);
    }

    // The window with the open menus painted where they stand on the screen;
    // saved for the documentation when BRISOLT_MENU_PICTURE names a file.
    void savePicture() const
    {
        const QByteArray target = qgetenv("BRISOLT_MENU_PICTURE");
        if (target.isEmpty())
            return;
        const QList<QWidget*> layers = {m_form.get(), m_form->PopupMenu1,
                                        m_form->Filtrerlesdossiers1};
        QRect all;
        for (QWidget* layer : layers)
            all |= layer->frameGeometry();
        QImage image(all.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (QWidget* layer : layers)
            painter.drawPixmap(layer->geometry().topLeft() - all.topLeft(), layer->grab());
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(target), "PNG"));
    }
};

} // namespace

TEST_F(FilterMenu, RightClickOverTheListOffersTheThreeFiltersInTheirSubMenu)
{
    ASSERT_EQ(m_form->ListBox1->count(), 6);
    openMenusOverCurrentRow();

    ASSERT_TRUE(m_form->PopupMenu1->isVisible());
    ASSERT_TRUE(m_form->Filtrerlesdossiers1->isVisible());
    // The entries' order, captions, hints and shortcuts are the layout's, checked with it.
    EXPECT_GE(m_form->Filtrerlesdossiers1->x(), m_form->PopupMenu1->geometry().right() - 8)
        << "the sub-menu opens beside its entry";
    savePicture();

    // Choosing an entry from the keyboard runs its filter on the current row.
    QTest::keyClick(m_form->Filtrerlesdossiers1, Qt::Key_Down); // to the second entry
    QTest::keyClick(m_form->Filtrerlesdossiers1, Qt::Key_Return);
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DURAND Paul"));
    EXPECT_EQ(m_form->ListBox1->count(), 3);
}
