/*
 * Checks AddToHistory against a QComboBox set up like the window's search box. Text goes in at the
 * top only when no entry matches it with A to Z letters compared without case. Given no text, it
 * takes the edit field's text, and it never changes that field. An information notice is shown
 * only when requested and something was inserted. It throws, dropping nothing, when the box is at
 * its maximum count. fill adds entries, then sets edit text that each test checks survives.
 */
#include "platform/base/Exceptions.h"
#include "platform/runtime/MessageBox.h"
#include "tests/support/QtPrinting.h"
#include "utils/tovu_LISTES.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace seam = platform::messageSeam;

namespace {

// A search box as the window has it: editable, never inserting on its own.
class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam::clear();
        m_box.setEditable(true);
        // NoInsert keeps the box from adding typed text itself, so every entry seen comes from
        // AddToHistory.
        m_box.setInsertPolicy(QComboBox::NoInsert);
    }
    void TearDown() override { seam::clear(); }

    void fill(const QStringList& entries)
    {
        m_box.addItems(entries);
        // Set after addItems, since adding to an empty editable box makes the first item current
        // and puts its text in the edit field.
        m_box.setEditText(QStringLiteral("saisie en cours"));
    }

    QStringList entries() const
    {
        QStringList all;
        for (int row = 0; row < m_box.count(); ++row)
            all.append(m_box.itemText(row));
        return all;
    }

    QComboBox m_box;
};

} // namespace

TEST_F(History, InsertsOnlyWhatNoEntryHoldsWithTheCaseOfAToZAside)
{
    struct Case {
        QString text;
        bool inserted;
    };
    const Case cases[] = {
        {QStringLiteral("durand paul"), false}, // A-Z case ignored
        {QStringLiteral("DURAND PAUL"), false},
        {QStringLiteral("léa zoé"), false}, // same accented letters, other A-Z case
        {QStringLiteral("Léa Zoé"), false},
        {QStringLiteral("LéA ZOé"), false},
        {QStringLiteral("LÉA ZOÉ"), true},      // é and É differ
        {QStringLiteral("DURAND Paul "), true}, // trailing blank
        {QStringLiteral(" DURAND Paul"), true}, // leading blank
        {QStringLiteral("DURAND Paule"), true},
        {QStringLiteral("DURAND"), true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same three entries, so one insertion cannot mask the next
        // case.
        m_box.clear();
        fill({QStringLiteral("MARTIN Luc"), QStringLiteral("DURAND Paul"),
              QStringLiteral("Léa ZOé")});
        const QStringList before = entries();
        EXPECT_EQ(AddToHistory(&m_box, c.text, false), c.inserted) << c.text.toStdString();
        // An inserted text goes first, ahead of the existing entries.
        EXPECT_EQ(entries(), c.inserted ? QStringList{c.text} + before : before)
            << c.text.toStdString();
        EXPECT_EQ(m_box.currentText(), QStringLiteral("saisie en cours"));
    }
}

TEST_F(History, AnEntryAlreadyHeldKeepsItsPlaceAndText)
{
    fill({QStringLiteral("MARTIN Luc"), QStringLiteral("LE GALL Anne"),
          QStringLiteral("DURAND Paul")});
    // A notice is asked for, but a case-only match inserts nothing, so none is shown and "DURAND
    // Paul" keeps its spelling and place.
    EXPECT_FALSE(AddToHistory(&m_box, QStringLiteral("Durand Paul"), true));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("MARTIN Luc"), QStringLiteral("LE GALL Anne"),
                                      QStringLiteral("DURAND Paul")}));
    EXPECT_TRUE(seam::shown().isEmpty());
}

TEST_F(History, EmptyTextTakesTheEditFieldsText)
{
    fill({QStringLiteral("MARTIN Luc")});
    m_box.setEditText(QStringLiteral("DURAND Paul"));
    EXPECT_TRUE(AddToHistory(&m_box, QString(), false));
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("DURAND Paul"), QStringLiteral("MARTIN Luc")}));

    m_box.setEditText(QStringLiteral("martin luc"));
    // "martin luc" matches "MARTIN Luc" with A to Z case ignored, so the list stays at two.
    EXPECT_FALSE(AddToHistory(&m_box, QString(), false));
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(History, FirstEntryOfAnEmptyListLeavesTheEditFieldAlone)
{
    m_box.setEditText(QStringLiteral("DUR"));
    EXPECT_TRUE(AddToHistory(&m_box, QStringLiteral("DURAND Paul"), false));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("DURAND Paul")});
    // The edit text stays "DUR" although the list was empty before the insertion.
    EXPECT_EQ(m_box.currentText(), QStringLiteral("DUR"));
}

TEST_F(History, NoticeComesAfterTheInsertionOnly)
{
    fill({QStringLiteral("MARTIN Luc")});
    EXPECT_FALSE(AddToHistory(&m_box, QStringLiteral("MARTIN LUC"), true));
    EXPECT_TRUE(seam::shown().isEmpty());

    // The notice is dismissed with Escape; the insertion still counts.
    seam::escapeNext();
    EXPECT_TRUE(AddToHistory(&m_box, QStringLiteral("DURAND Paul"), true));
    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown().front().type, platform::DialogType::Information);
    EXPECT_EQ(seam::shown().front().caption, QStringLiteral("Informations"));
    EXPECT_EQ(seam::shown().front().text, QStringLiteral("\"DURAND Paul\" ajouté à la liste"));
    EXPECT_EQ(m_box.itemText(0), QStringLiteral("DURAND Paul"));

    EXPECT_TRUE(AddToHistory(&m_box, QStringLiteral("LE GALL Anne"), false));
    // A false third argument shows no notice, so the count stays one.
    EXPECT_EQ(seam::shown().size(), 1);
}

TEST_F(History, AFullListRaisesAndDropsNothing)
{
    // Two entries reach the maximum, so the next insertion has no room and must throw.
    m_box.setMaxCount(2);
    fill({QStringLiteral("MARTIN Luc"), QStringLiteral("DURAND Paul")});
    try {
        AddToHistory(&m_box, QStringLiteral("LE GALL Anne"), true);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Impossible d'insérer une ligne"));
    }
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("MARTIN Luc"), QStringLiteral("DURAND Paul")}));
    EXPECT_TRUE(seam::shown().isEmpty());
}
