#include "tests/support/PrivateHome.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Texts of Qt's own that the user reads, under the French locale the tests pin.
class ToolkitTexts : public WindowOverDataFolder {
protected:
    void SetUp() override
    {
        WindowOverDataFolder::SetUp();
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }
};

// Notes the texts of the first folder dialog that shows, then has it cancelled
// as soon as its own event loop runs.
class FolderDialogReader : public QObject {
public:
    QString title;
    QString directory;
    QStringList labels;
    QStringList buttons;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && title.isNull()) {
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                labels.append(label->text());
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons.append(button->text());
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// The user browses for the data folder and cancels the dialog.
void browseAndCancel(const TForm1& form, FolderDialogReader& reader)
{
    qApp->installEventFilter(&reader);
    QTest::mouseClick(form.JvDirectory_DATA->browseButton(), Qt::LeftButton);
    qApp->removeEventFilter(&reader);
}

TEST_F(ToolkitTexts, TheBrowseButtonsFolderDialogIsFrench)
{
    FolderDialogReader reader;
    browseAndCancel(*m_form, reader);

    EXPECT_EQ(reader.title, QStringLiteral("Chercher dans le dossier"));
    EXPECT_EQ(reader.directory, dataFolder());
    for (const char* label : {"Voir dans :", "Dossier :"})
        EXPECT_TRUE(reader.labels.contains(QString::fromUtf8(label))) << label;
    for (const char* button : {"&Choisir", "Annuler"})
        EXPECT_TRUE(reader.buttons.contains(QString::fromUtf8(button))) << button;
    EXPECT_EQ(m_form->JvDirectory_DATA->text(), dataFolder()) << "cancelling keeps the folder";
    // The dialog's type column.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dataFolder())), QStringLiteral("Dossier"));
}

// Qt's file dialog keeps its last folders for every Qt program of the user
// (QtProject.conf); the suites' temporary folders must not end up there.
using FolderDialogState = ToolkitTexts;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(FolderDialogState, IsKeptInTheSuitesOwnHomeAndNotTheUsers)
{
    FolderDialogReader reader;
    browseAndCancel(*m_form, reader);
    ASSERT_EQ(reader.directory, dataFolder()) << "the dialog showed";

    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray visited = QUrl::fromLocalFile(dataFolder()).toEncoded();
    EXPECT_TRUE(contentOf(configHome + "/QtProject.conf").contains(visited));
    EXPECT_FALSE(contentOf(PrivateHome::userConfigHome() + "/QtProject.conf").contains(visited));
}

// The entries of the open pop-up menu, without the shortcuts they show, and
// the menu closed.
QStringList entriesOfOpenMenu()
{
    QStringList entries;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) {
            for (const QAction* action : menu->actions())
                entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
            menu->close();
        }
    return entries;
}

TEST_F(ToolkitTexts, EditFieldMenusAreFrench)
{
    for (QLineEdit* edit : {m_form->JvDirectory_DATA->lineEdit(), m_form->Cherche->lineEdit()}) {
        const QPoint at = edit->rect().center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &rightClick);
        const QStringList entries = entriesOfOpenMenu();
        for (const char* entry : {"Co&uper", "Cop&ier", "Co&ller", "Tout sélectionner"})
            EXPECT_TRUE(entries.contains(QString::fromUtf8(entry)))
                << edit->objectName().toStdString() << entry;
    }
}

TEST_F(ToolkitTexts, MenusNameTheKeysAsAFrenchDesktopDoes)
{
    EXPECT_EQ(m_form->Supprimer1->shortcut().toString(QKeySequence::NativeText),
              QStringLiteral("Ctrl+Suppr"));
}

} // namespace
