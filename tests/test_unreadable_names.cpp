#include "platform/base/Exceptions.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/MessageBox.h"
#include "support/FileBytes.h"
#include "support/FileDropping.h"
#include "support/FileTree.h"
#include "support/QtPrinting.h"
#include "support/RecordingOpener.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace messages = platform::messageSeam;

namespace {

// A folder name that is not UTF-8, and the valid name a lossy decoding
// would read for it: two folders that must never be taken for each other.
const QByteArray kBadName = "Z bad\xFF";
const QString kSibling = QString::fromUtf8("Z bad\xEF\xBF\xBD");

// The window over a data folder holding both folders side by side, each with
// a note that tells them apart, after a search that lists them both.
class UnreadableName : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        makeFolder(kBadName, "illisible");
        makeFolder(kSibling.toUtf8(), "lisible");
        build(m_root.filePath(QStringLiteral("Bureau")),
              {{QStringLiteral("scan.pdf"), "%PDF scan"}});
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        m_form->Cherche->addItem(QStringLiteral("MARTIN Luc"));
        searchFor(*m_form, QStringLiteral("Z "));
        ASSERT_EQ(m_form->ListBox1->count(), 2);
    }
    void TearDown() override
    {
        // Qt's own removal cannot spell the name that is not UTF-8.
        platform::fs::removeTree(rawDataPath(kBadName));
        WindowOverDataFolder::TearDown();
    }

    QByteArray rawDataPath(const QByteArray& name) const
    {
        return QFile::encodeName(dataFolder()) + '/' + name;
    }
    void makeFolder(const QByteArray& name, const QByteArray& note) const
    {
        ASSERT_EQ(::mkdir(rawDataPath(name).constData(), 0755), 0);
        const int fd = ::open(rawDataPath(name + "/note.txt").constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, note.constData(), size_t(note.size())), note.size());
        ::close(fd);
    }
    // Both folders as they stand: each note read through its exact name.
    QByteArrayList notes() const
    {
        return {storedAt(rawDataPath(kBadName + "/note.txt")),
                storedAt(rawDataPath(kSibling.toUtf8() + "/note.txt"))};
    }

    // The row of the undecodable name: the one whose text holds its stand-in.
    int badRow() const
    {
        return int(m_form->ListBox1->items().indexOf(
            QString(kSibling).replace(QChar::ReplacementCharacter, QChar(char16_t(0xDCFF)))));
    }
    // Runs one command on the current row: an action of the window by its
    // name, or "drop": a file dropped from the desktop onto the list.
    void run(const char* command)
    {
        if (QLatin1String(command) == QLatin1String("drop")) {
            dragAndDrop(m_form->ListBox1->viewport(), *filesDrag({droppedFile()}));
            return;
        }
        auto* action = m_form->findChild<QAction*>(QLatin1String(command));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    QString droppedFile() const { return m_root.filePath(QStringLiteral("Bureau/scan.pdf")); }

    int siblingRow() const { return int(m_form->ListBox1->items().indexOf(kSibling)); }
    void select(int row)
    {
        ASSERT_GE(row, 0);
        m_form->ListBox1->setItemIndex(row);
    }

    QString exeFile(const QString& name) const { return m_root.filePath(name); }
    QStringList trashed() const
    {
        return QDir(m_root.filePath(QStringLiteral("share/Trash/files")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    RecordingOpener m_opener;
};

TEST_F(UnreadableName, BothRowsLookAlikeButOnlyTheValidOneIsHandedOut)
{
    ASSERT_GE(badRow(), 0);
    ASSERT_GE(siblingRow(), 0);
    const QAbstractItemModel* model = m_form->ListBox1->model();

    for (int row : {badRow(), siblingRow()})
        EXPECT_EQ(model->index(row, 0).data(Qt::DisplayRole).toString(), kSibling) << row;
    EXPECT_EQ(m_form->ListBox1->item(siblingRow()), kSibling);
    EXPECT_THROW(m_form->ListBox1->item(badRow()), platform::Exception);
}

class CommandOnUnreadableRow : public UnreadableName,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandOnUnreadableRow, ShowsTheErrorBoxAndTouchesNothing)
{
    select(badRow());
    const QStringList rowsBefore = m_form->ListBox1->items();

    run(GetParam());

    ASSERT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(messages::shown().first().type, platform::DialogType::Error);
    EXPECT_EQ(messages::shown().first().text,
              QStringLiteral("Le nom de l'entrée « %1 » contient des caractères illisibles : "
                             "aucune commande ne peut agir sur elle.")
                  .arg(kSibling));
    EXPECT_EQ(notes(), (QByteArrayList{"illisible", "lisible"}));
    EXPECT_EQ(storedAt(QFile::encodeName(droppedFile())), "%PDF scan");
    EXPECT_EQ(trashed(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(exeFile(QStringLiteral("_JOURNAL.LOG"))));
    EXPECT_FALSE(QFileInfo::exists(exeFile(QStringLiteral("_DOSSIERS.LOG"))));
    EXPECT_EQ(entriesOf(*m_form->Cherche), QStringList{QStringLiteral("MARTIN Luc")});
    EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("Z "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    EXPECT_FALSE(m_form->TrayIcon1->isVisible());
    EXPECT_EQ(m_form->ListBox1->items(), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnUnreadableRow,
                         ::testing::Values("mnu_EXPLORE", "Copy", "Supprimer1", "ApartirduNOM1",
                                           "ApartirduNometduPrnom1", "Filtrerselonleprnom1",
                                           "drop"));

// The valid sibling is an ordinary folder: every command acts on it, and
// none of them reaches the folder whose name only looks the same.
TEST_F(UnreadableName, CommandsOnTheValidSiblingActOnTheSibling)
{
    select(badRow());
    m_form->mnu_EXPLORE->trigger(); // refused: nothing is started for it
    ASSERT_EQ(messages::shown().size(), 1);
    select(siblingRow());

    m_form->Copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kSibling);

    m_form->mnu_EXPLORE->trigger();
    EXPECT_EQ(m_opener.waitForCalls(1), QList<QStringList>{{dataFolder() + '/' + kSibling}});
    EXPECT_EQ(entriesOf(*m_form->Cherche).value(0), kSibling);

    m_form->ApartirduNometduPrnom1->trigger();
    EXPECT_EQ(m_form->ListBox1->items(), QStringList{kSibling});
    m_form->Filtrerselonleprnom1->trigger();
    EXPECT_EQ(m_form->Cherche->currentText(),
              QStringLiteral("* bad") + QChar::ReplacementCharacter);
    EXPECT_EQ(m_form->ListBox1->items(), QStringList{kSibling});

    run("drop");
    EXPECT_EQ(storedAt(QFile::encodeName(dataFolder() + '/' + kSibling + "/scan.pdf")),
              "%PDF scan");
    EXPECT_EQ(storedAt(rawDataPath(kBadName + "/scan.pdf")), "<missing>");

    m_form->Supprimer1->trigger();
    EXPECT_EQ(notes(), (QByteArrayList{"illisible", "<missing>"}));
    EXPECT_EQ(storedAt(QFile::encodeName(m_root.filePath(QStringLiteral("share/Trash/files/"))) +
                       kSibling.toUtf8() + "/note.txt"),
              "lisible");
    // The refusal on the unreadable row, then the drop's question: nothing else.
    ASSERT_EQ(messages::shown().size(), 2);
    EXPECT_EQ(messages::shown().at(1).type, platform::DialogType::Confirmation);
}

} // namespace
