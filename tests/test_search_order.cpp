// The order of a large search result: the same as a case-insensitive
// QCollator sort of the listing (stable), whether a caller reads it while the
// window is still ordering the rows past the first screen or after.
#include "app/Unit1.h"
#include "platform/files/DirectoryListing.h"
#include "tests/support/ModelCheck.h"
#include "tests/support/OrderingNames.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/SearchBox.h"

namespace {

// More rows than the list orders in one go, so its first screen comes first.
constexpr int kLargeFolder = 14000;

// The rows of the folder as its listing gives them, before any sorting.
QStringList listed(const QString& folder, const QString& pattern)
{
    const platform::NameList names =
        platform::listMatchingEntries(folder + QLatin1Char('/'), pattern);
    QStringList rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append(names.text(i));
    return rows;
}

// Patients whose names begin with "du" or "dup", and others.
QStringList patients(int count)
{
    const QStringList lastNames = {"DUPONT", "dupuis", "DURAND", "Dubois", "MARTIN", "Éloi"};
    const QStringList firstNames = {"Jean", "Hélène", "zoé", "Anne", "Émile"};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(lastNames.at(i % lastNames.size()) + QLatin1Char(' ') +
                     firstNames.at((i / 7) % firstNames.size()) + QLatin1Char(' ') +
                     QString::number(i));
    return names;
}

// The list's model is held to Qt's rules of item models through every reset
// and ordering slice of the test.
class SearchOrder : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        m_modelCheck = std::make_unique<ModelCheck>(m_form->ListBox1->model());
    }
    void TearDown() override
    {
        EXPECT_EQ(m_modelCheck->failures(), QStringList());
        m_modelCheck.reset();
        WindowOverDataFolder::TearDown();
    }
    void addFoldersQuickly(const QStringList& names) const
    {
        QDir folder(dataFolder());
        for (const QString& name : names)
            ASSERT_TRUE(folder.mkdir(name)) << name.toStdString();
    }
    void type(const QString& text) { typeInto(*m_form->Cherche, text); }
    // Lets the window finish its idle work: each round waits for the next
    // event (a slice is one), with a bound in place of a clock.
    void letTheWindowIdle()
    {
        for (int round = 0; round < 100000 && m_form->ListBox1->sortPending(); ++round)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QStringList shownRows(int rows) const
    {
        QStringList shown;
        for (int row = 0; row < rows; ++row)
            shown.append(m_form->ListBox1->item(row));
        return shown;
    }
    QStringList expectedRows(const QString& pattern) const
    {
        return collatorOrder(listed(dataFolder(), pattern));
    }

private:
    std::unique_ptr<ModelCheck> m_modelCheck;
};

TEST_F(SearchOrder, EveryRowStandsWhereTheCollatorSortPutsIt)
{
    addFoldersQuickly(mixedNames(kLargeFolder));
    const QStringList expected = expectedRows(QStringLiteral("*"));
    ASSERT_EQ(expected.size(), kLargeFolder);

    searchFor(*m_form, QStringLiteral("**"));

    ASSERT_TRUE(m_form->ListBox1->sortPending());
    EXPECT_EQ(m_form->ListBox1->count(), kLargeFolder);
    const int firstScreen = 40;
    EXPECT_EQ(firstDifference(shownRows(firstScreen), expected.mid(0, firstScreen)), "");
    EXPECT_TRUE(m_form->ListBox1->sortPending()) << "the first screen was ready without the rest";
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), expected), "");
}

TEST_F(SearchOrder, ARowPastTheFirstScreenReadWhileTheRestIsPendingIsInItsFinalPlace)
{
    addFoldersQuickly(mixedNames(kLargeFolder));
    const QStringList expected = expectedRows(QStringLiteral("*"));
    platform::ListBox* list = m_form->ListBox1;
    // Past the rows ordered first (those of equal prefixes included), the
    // middle, the row before the last.
    const int rows[] = {1000, kLargeFolder / 2, kLargeFolder - 2};
    for (int row : rows) {
        // As a view scrolled there reads it, and as a command does.
        searchFor(*m_form, QStringLiteral("**"));
        ASSERT_TRUE(list->sortPending());
        EXPECT_EQ(list->model()->data(list->model()->index(row, 0), Qt::DisplayRole).toString(),
                  expected.at(row))
            << "row " << row;
        searchFor(*m_form, QStringLiteral("**"));
        ASSERT_TRUE(list->sortPending());
        EXPECT_EQ(list->item(row), expected.at(row)) << "row " << row;
    }
}

TEST_F(SearchOrder, TheOrderFinishedWhileIdleIsTheSame)
{
    addFoldersQuickly(mixedNames(kLargeFolder));
    searchFor(*m_form, QStringLiteral("**"));
    ASSERT_TRUE(m_form->ListBox1->sortPending());
    letTheWindowIdle();
    EXPECT_FALSE(m_form->ListBox1->sortPending());
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), expectedRows(QStringLiteral("*"))), "");
}

TEST_F(SearchOrder, AKeyTypedWhileTheRestIsPendingShowsTheNewSearchOnly)
{
    addFoldersQuickly(patients(kLargeFolder));
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    const QStringList dup = expectedRows(QStringLiteral("dup*"));
    ASSERT_GT(dup.size(), 4000);

    type(QStringLiteral("du"));
    ASSERT_TRUE(m_form->ListBox1->sortPending());
    type(QStringLiteral("p"));

    EXPECT_EQ(m_form->ListBox1->count(), dup.size());
    EXPECT_EQ(m_form->panel_liste->caption(),
              QStringLiteral("%1 dossier(s) trouvé(s) commençant par \"dup\"").arg(dup.size()));
    EXPECT_EQ(m_form->ListBox1->itemIndex(), 0);
    EXPECT_EQ(firstDifference(shownRows(20), dup.mid(0, 20)), "");
    letTheWindowIdle();
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), dup), "");
    EXPECT_EQ(m_form->ListBox1->item(m_form->ListBox1->itemIndex()), dup.first());
}

TEST_F(SearchOrder, EndAndPageDownReachTheFullySortedList)
{
    addFoldersQuickly(patients(kLargeFolder));
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    const QStringList du = expectedRows(QStringLiteral("du*"));
    platform::ListBox* list = m_form->ListBox1;

    type(QStringLiteral("du"));
    list->setFocus();
    ASSERT_TRUE(list->sortPending());
    QTest::keyClick(list, Qt::Key_PageDown);
    ASSERT_GT(list->itemIndex(), 0);
    EXPECT_EQ(list->item(list->itemIndex()), du.at(list->itemIndex()));

    searchFor(*m_form, QStringLiteral("du"));
    list->setFocus();
    ASSERT_TRUE(list->sortPending());
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->itemIndex(), du.size() - 1);
    EXPECT_EQ(list->item(list->itemIndex()), du.last());
    EXPECT_EQ(list->model()->data(list->currentIndex(), Qt::DisplayRole).toString(), du.last());
}

TEST_F(SearchOrder, AFilterTakesItsNameFromTheFullySortedList)
{
    addFoldersQuickly(patients(kLargeFolder));
    const QStringList du = expectedRows(QStringLiteral("du*"));
    const QString lastRowName = du.last().section(QLatin1Char(' '), 0, 0);

    searchFor(*m_form, QStringLiteral("du"));
    ASSERT_TRUE(m_form->ListBox1->sortPending());
    m_form->ListBox1->setItemIndex(m_form->ListBox1->count() - 1);
    m_form->ApartirduNOM1->trigger();

    EXPECT_EQ(m_form->Cherche->currentText(), lastRowName);
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), expectedRows(lastRowName + "*")), "");
}

} // namespace
