// The order of a large search result: the same as a case-insensitive
// QCollator sort of the listing (stable), whether a caller reads it while the
// window is still ordering the rows past the first screen or after.
#include "app/Unit1.h"
#include "platform/DirectoryListing.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// More rows than the list orders in one go, so its first screen comes first.
constexpr int kLargeFolder = 14000;

// The order the list had when it sorted every row with one QCollator sort
// key each: the reference every result is held to.
QStringList collatorOrder(const QStringList& rows)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    for (const QString& row : rows)
        keys.push_back(collator.sortKey(row));
    std::vector<int> order(size_t(rows.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QStringList sorted;
    for (int i : order)
        sorted.append(rows.at(i));
    return sorted;
}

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

// Where two lists first differ, for a readable failure on thousands of rows.
std::string firstDifference(const QStringList& actual, const QStringList& expected)
{
    const qsizetype common = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i)
        if (actual.at(i) != expected.at(i))
            return "row " + std::to_string(i) + ": " + actual.at(i).toStdString() + " instead of " +
                   expected.at(i).toStdString();
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " rows instead of " +
               std::to_string(expected.size());
    return {};
}

// Names that put the locale order to the test: accents precomposed and
// combining, case variants of one name (equal keys: their listing order
// stays), blanks, digits, punctuation, ligatures and other scripts.
QStringList mixedNames(int count)
{
    // clang-format off
    const QStringList lastNames = {
        "DUPONT", "Dupont", "dupont", "DUPONT-MARTIN", "D'ARTAGNAN", "DE LA FONTAINE", "Éric",
        "ERIC", "éric", "e\u0301ric", "ÉLODIE", "Eloïse", "eloise", "ÇA",
        "ŒUVRE", "oeuvre", "Œdipe", "Straße", "STRASSE", "Ærø", "Ångström", "Zoé", "zoe",
        "Ñandú", "Ωmega", "Юрий", "李", "😀", "_souligné", "(parenthèse)", "#1", "  deux",
        " un", "a.b", "a-b", "a b", "ab", "a_b", "a&b", "a+b", "@maison", "~tilde", "İstanbul",
        "ﬁnal", "ＡＢＣ", "Ⅻ", "\u212Aelvin", "1234", "12", "9",
        "010", "Lefèvre", "LEFEVRE", "lefêvre", "Côte", "côté", "cote", "coté"};
    const QStringList firstNames = {"Jean", "jean", "JEAN", "Hélène", "helene", "Zoé", "",
                                    "  ", "-", "Anne-Marie", "anne marie", "Noël", "1", "10",
                                    "2", "ß", "Ø", "ø"};
    // clang-format on
    std::mt19937 random(13u);
    QStringList names;
    QSet<QString> seen;
    while (names.size() < count) {
        const QString& last = lastNames.at(int(random() % lastNames.size()));
        const QString& first = firstNames.at(int(random() % firstNames.size()));
        const QString separator = random() % 7 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        QString name = last + separator + first;
        if (random() % 3)
            name += QLatin1Char(' ') + QString::number(random() % 400);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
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

class SearchOrder : public WindowOverDataFolder {
protected:
    void addFoldersQuickly(const QStringList& names) const
    {
        QDir folder(dataFolder());
        for (const QString& name : names)
            ASSERT_TRUE(folder.mkdir(name)) << name.toStdString();
    }
    void search(const QString& text)
    {
        m_form->Cherche->setEditText(text);
        m_form->BTN_Chercher->trigger();
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_form->Cherche->lineEdit(), &press);
        }
    }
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
};

TEST_F(SearchOrder, EveryRowStandsWhereTheCollatorSortPutsIt)
{
    addFoldersQuickly(mixedNames(kLargeFolder));
    const QStringList expected = expectedRows(QStringLiteral("*"));
    ASSERT_EQ(expected.size(), kLargeFolder);

    search(QStringLiteral("**"));

    ASSERT_TRUE(m_form->ListBox1->sortPending());
    EXPECT_EQ(m_form->ListBox1->count(), kLargeFolder);
    const int firstScreen = 40;
    EXPECT_EQ(firstDifference(shownRows(firstScreen), expected.mid(0, firstScreen)), "");
    EXPECT_TRUE(m_form->ListBox1->sortPending()) << "the first screen was ready without the rest";
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), expected), "");
}

TEST_F(SearchOrder, TheOrderFinishedWhileIdleIsTheSame)
{
    addFoldersQuickly(mixedNames(kLargeFolder));
    search(QStringLiteral("**"));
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

    search(QStringLiteral("du"));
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

    search(QStringLiteral("du"));
    ASSERT_TRUE(m_form->ListBox1->sortPending());
    m_form->ListBox1->setItemIndex(m_form->ListBox1->count() - 1);
    m_form->ApartirduNOM1->trigger();

    EXPECT_EQ(m_form->Cherche->currentText(), lastRowName);
    EXPECT_EQ(firstDifference(m_form->ListBox1->items(), expectedRows(lastRowName + "*")), "");
}

} // namespace
