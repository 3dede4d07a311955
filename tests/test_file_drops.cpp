/*
 * Drives the main window TForm1 as a drop target through simulated drags, and checks what each
 * drop does to a real folder tree under the test root. It checks the single confirmation, the move
 * of each file into the current row's folder, the report for each item that cannot be moved, and
 * the old file sent to a trash under the root. The FileDrops fixture builds the folders, shows the
 * window, searches and clears the seam. Each test then drops, reads messages::shown() for the
 * boxes and compares snapshots. Other tests cover localPathsOf, the data-folder box, refused
 * drags, names that are not UTF-8, sources changed during their copy, and pipes.
 */
#include "app/Unit1.h"
#include "platform/runtime/MessageBox.h"
#include "platform/widgets/CaptionPanel.h"
#include "platform/widgets/FileDrag.h"
#include "support/FileBytes.h"
#include "support/FileDropping.h"
#include "support/FileTree.h"
#include "support/Interruption.h"
#include "support/OpenWatch.h"
#include "support/QtPrinting.h"
#include "support/WatchedPipe.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"
#include "tests/support/WindowFixture.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

using platform::DialogButton;
using platform::DialogType;
namespace messages = platform::messageSeam;

namespace {

// The line break the seam records inside the confirmation's text. The real box in the first test
// shows the same text with plain line feeds instead.
const QString kCrLf = QStringLiteral("\r\n");

// Creates the file by its raw bytes through open(2), so the name reaches the file system with no
// text conversion. With O_EXCL, an existing file fails the test instead of being overwritten.
void writeRaw(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// A drag as a file manager spells a name that is not UTF-8: its bytes
// percent-encoded in the URI.
std::unique_ptr<QMimeData> rawFilesDrag(const QList<QByteArray>& paths)
{
    auto mime = std::make_unique<QMimeData>();
    QByteArray list;
    for (const QByteArray& path : paths)
        list += "file://" + path.toPercentEncoding("/") + "\r\n";
    mime->setData(QStringLiteral("text/uri-list"), list);
    return mime;
}

// The box text for an item the drop could not move. The tests expect it for folders, pipes, a file
// already in the target folder, a target that is a plain file, and an old file that could not go
// to the trash.
QString copyError(const QString& name)
{
    return QStringLiteral("Erreur en copie : le fichier ") + name +
           QStringLiteral(" existe peut être déjà sur la cible !");
}

// ---- What a drag carries ----

TEST(DraggedPaths, LocalFilesInTheOrderGivenOthersLeftOut)
{
    // Of the seven lines, only local file URIs survive, in their order. The web address and the
    // comment line are dropped. A localhost host counts as local and any other host does not.
    // Escapes are decoded once, so %2520 ends as %20. A folder's trailing slash is removed.
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"),
                 "file:///home/cab/Bureau/b.pdf\r\n"
                 "https://example.org/a.pdf\r\n"
                 "# a comment line\r\n"
                 "file:///home/cab/Bureau/RDV%2010%3A30%20%C3%A9t%C3%A9%2520.pdf\r\n"
                 "file://localhost/home/cab/a.txt\r\n"
                 "file://serveur/partage/c.txt\r\n"
                 "file:///home/cab/Bureau/Scans/\r\n");
    EXPECT_EQ(
        platform::localPathsOf(&mime),
        (QStringList{QStringLiteral("/home/cab/Bureau/b.pdf"),
                     QStringLiteral("/home/cab/Bureau/RDV 10:30 été%20.pdf"),
                     QStringLiteral("/home/cab/a.txt"), QStringLiteral("/home/cab/Bureau/Scans")}));

    // Bytes that are not UTF-8 keep their own text, the one the list gives
    // such a name, never the text of the valid name that reads the same; a
    // NUL byte names no file.
    QMimeData raw;
    // Traced: %FF becomes QChar(0xDCFF) and %EF%BF%BD becomes U+FFFD, so the two stay distinct
    // paths. The %00 line gives nothing, which leaves two results from three lines.
    raw.setData(QStringLiteral("text/uri-list"), "file:///home/cab/scan%FF.pdf\r\n"
                                                 "file:///home/cab/scan%EF%BF%BD.pdf\r\n"
                                                 "file:///home/cab/a%00b.pdf\r\n");
    EXPECT_EQ(
        platform::localPathsOf(&raw),
        (QStringList{QStringLiteral("/home/cab/scan") + QChar(0xDCFF) + QStringLiteral(".pdf"),
                     QStringLiteral("/home/cab/scan\uFFFD.pdf")}));

    // Plain text that reads like a path does not count as a drag of files: without a uri-list, the
    // result is empty.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("/home/cab/Bureau/b.pdf"));
    EXPECT_TRUE(platform::localPathsOf(&textOnly).isEmpty());
}

// ---- The window as a drop target ----

// The window as the user has it: shown and active, listing the "DU" patients
// of a data folder of real folders, the current row "DUPONT Jean"; beside
// it a desktop folder with the documents to drop.
class FileDrops : public ExecutableFolder {
protected:
    // Builds three folders. Each holds ancien.txt, whose bytes are the folder's own name, as later
    // snapshots expect. The desktop gets three files and a Scans folder with one page. Searching
    // "DU" lists the three folders with the first one current. The seam is then cleared, so each
    // test's shown() starts empty.
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        for (const QString& name : {QStringLiteral("DUPONT Jean"), QStringLiteral("DUPUIS Marie"),
                                    QStringLiteral("DURAND Paul")})
            build(dataPath(name), {{QStringLiteral("ancien.txt"), name.toUtf8()}});
        build(desktop(), {{QStringLiteral("ordonnance.pdf"), "%PDF ordonnance"},
                          {QStringLiteral("radio.jpg"), "JPEG radio"},
                          {QStringLiteral("courrier.odt"), "ODT courrier"},
                          {QStringLiteral("Scans/"), {}},
                          {QStringLiteral("Scans/page 1.png"), "PNG page"}});

        m_form = std::make_unique<TForm1>();
        m_form->JvDirectory_DATA->setText(dataFolder());
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        searchFor(*m_form, QStringLiteral("DU"));
        messages::clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the window, built last, is released before the base
        // fixture tears down.
        m_form.reset();
        ExecutableFolder::TearDown();
    }

    // Every path derives from the inherited m_root. data, Bureau and share/Trash/files all sit
    // under it, so world() snapshots all three at once.
    QString dataFolder() const { return m_root.filePath(QStringLiteral("data")); }
    QString dataPath(const QString& name) const { return dataFolder() + '/' + name; }
    QString desktop() const { return m_root.filePath(QStringLiteral("Bureau")); }
    QString onDesktop(const QString& name) const { return desktop() + '/' + name; }
    FileTree world() const { return snapshot(m_root.path()); }
    FileTree trash() const
    {
        return snapshot(m_root.filePath(QStringLiteral("share/Trash/files")));
    }

    // Drops the items over the list's first row, which is the current one.
    DragOutcome dropOnList(const QStringList& paths)
    {
        return dragAndDrop(m_form->ListBox1->viewport(), *filesDrag(paths));
    }
    // The texts of every recorded box in the order shown, so a test can compare the whole
    // sequence, confirmation first.
    QList<QString> textsShown() const
    {
        QList<QString> texts;
        for (const platform::MessageRequest& box : messages::shown())
            texts.append(box.text);
        return texts;
    }

    // Owned by the fixture, so each test gets a fresh window.
    std::unique_ptr<TForm1> m_form;
};

// Sees every event of the program before its receiver does.
class EventSpy : public QObject {
public:
    // Installs itself on qApp as soon as it is built. Qt removes the filter when the spy is
    // destroyed at the end of its scope.
    explicit EventSpy(std::function<void(QObject*, QEvent*)> seen) : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

protected:
    // Returning false filters nothing out, so the spy never changes what the program receives.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_seen;
};

// The shape of the application's override cursor, or -1 when none is set. The tests read -1 as the
// normal cursor being back.
int overrideCursorShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : -1;
}

// What the program shows as the copy of a dropped item opens it.
struct AtTheCopy {
    // The defaults describe nothing seen. boxOnScreen starts true, so an open that never ran its
    // callback cannot pass as "box gone".
    std::atomic<bool> opened{false};
    std::atomic<bool> boxOnScreen{true};
    std::atomic<bool> repainted{false};
    std::atomic<int> cursor{-1};
};

// Once OK is clicked, the confirmation leaves the screen, and what it covered
// is painted again, before the first item is opened; from then until the last
// item is done the mouse shows the busy cursor, and the arrow over a box.
TEST_F(FileDrops, TheConfirmationLeavesTheScreenBeforeTheCopiesAndTheWindowIsBusyUntilTheLast)
{
    // The seam is off, so real boxes appear and the timer below clicks them.
    messages::disable();
    std::atomic<bool> boxOnScreen{false};
    std::atomic<bool> repainted{false};
    // As a box goes, the window system asks the window beneath to paint again.
    const EventSpy spy([&](QObject* watched, QEvent* event) {
        if (qobject_cast<QMessageBox*>(watched) && event->type() == QEvent::Show)
            boxOnScreen = true;
        // On Hide, the flag is reset and a repaint requested, so repainted turns true only from a
        // paint that comes after the box has gone.
        if (qobject_cast<QMessageBox*>(watched) && event->type() == QEvent::Hide) {
            boxOnScreen = false;
            repainted = false;
            m_form->update();
        }
        if (watched == m_form.get() && event->type() == QEvent::Paint && !boxOnScreen)
            repainted = true;
    });
    // The user reads each box and clicks its OK button.
    QList<QPair<QString, int>> boxes;
    // Fires every 10 ms, including inside each box's modal loop. It records each box's text with
    // the cursor shape at that moment, then clicks the box's default button.
    QTimer user;
    user.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes.append({box->text(), overrideCursorShape()});
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
    });
    // The copy's first step, opening the item, waits while the program is looked at.
    AtTheCopy atFirst;
    AtTheCopy atLast;
    // Returns a callback that copies the state at the moment the watched file is opened. Both
    // lambdas capture by reference, so seen and the flags must outlive the watches, as they do in
    // this scope.
    auto lookAt = [&](AtTheCopy& seen) {
        return [&] {
            seen.opened = true;
            seen.boxOnScreen = boxOnScreen.load();
            seen.repainted = repainted.load();
            seen.cursor = overrideCursorShape();
        };
    };
    const QString first = onDesktop(QStringLiteral("ordonnance.pdf"));
    const QString last = onDesktop(QStringLiteral("radio.jpg"));
    const OpenWatch firstOpen(first, lookAt(atFirst));
    const OpenWatch lastOpen(last, lookAt(atLast));
    // Without a working watch, the copies cannot be observed, so the test is skipped rather than
    // failed.
    if (!firstOpen.watching())
        GTEST_SKIP() << firstOpen.failure().toStdString();

    user.start(10);
    // Scans lies between the two files, so its error box appears while the copies are under way,
    // and the cursor over that box must be the arrow.
    dropOnList({first, onDesktop(QStringLiteral("Scans")), last});
    user.stop();
    messages::enable();

    ASSERT_TRUE(atFirst.opened);
    EXPECT_FALSE(atFirst.boxOnScreen);
    EXPECT_TRUE(atFirst.repainted) << "the window painted again where the box stood";
    EXPECT_EQ(atFirst.cursor, Qt::WaitCursor);
    ASSERT_TRUE(atLast.opened);
    EXPECT_FALSE(atLast.boxOnScreen);
    EXPECT_TRUE(atLast.repainted);
    EXPECT_EQ(atLast.cursor, Qt::WaitCursor);
    EXPECT_EQ(overrideCursorShape(), -1) << "the cursor is back once the last item is done";

    // The count is 3 because the folder is counted even though it is never moved. The real box
    // shows each CR LF pair as one line feed.
    const QString confirmation = QStringLiteral("Déplacer 3 fichier(s)\n\nvers\n\n") +
                                 dataPath(QStringLiteral("DUPONT Jean"));
    // The confirmation appears before any override cursor is set (-1). The folder's error box
    // appears with the arrow cursor.
    EXPECT_EQ(boxes,
              (QList<QPair<QString, int>>{{confirmation, -1},
                                          {copyError(QStringLiteral("Scans")), Qt::ArrowCursor}}));
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.txt"), "DUPONT Jean"},
                        {QStringLiteral("ordonnance.pdf"), "%PDF ordonnance"},
                        {QStringLiteral("radio.jpg"), "JPEG radio"}}));
}

// A search no row matches leaves no current row. The drop is still accepted, it warns once, and no
// file changes.
TEST_F(FileDrops, WithNoCurrentRowTheDropIsRefusedWithAWarning)
{
    searchFor(*m_form, QStringLiteral("XYZ"));
    ASSERT_EQ(m_form->ListBox1->count(), 0);
    const FileTree before = world();

    const DragOutcome outcome = dropOnList({onDesktop(QStringLiteral("ordonnance.pdf"))});

    EXPECT_TRUE(outcome.dropped);
    ASSERT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(messages::shown()[0].type, DialogType::Warning);
    EXPECT_EQ(messages::shown()[0].text,
              QStringLiteral("Vous devez sélectionner un dossier cible"));
    EXPECT_EQ(world(), before);
}

// Cancel is queued, so only the confirmation appears and world() still equals the earlier
// snapshot.
TEST_F(FileDrops, OneConfirmationNamesTheCountAndTheTargetAndCancelLeavesEverything)
{
    const QStringList three = {onDesktop(QStringLiteral("ordonnance.pdf")),
                               onDesktop(QStringLiteral("radio.jpg")),
                               onDesktop(QStringLiteral("courrier.odt"))};
    const FileTree before = world();
    messages::pressNext(DialogButton::Cancel);

    dropOnList(three);

    ASSERT_EQ(messages::shown().size(), 1);
    const platform::MessageRequest& box = messages::shown()[0];
    EXPECT_EQ(box.type, DialogType::Confirmation);
    EXPECT_EQ(box.buttons, (QList<DialogButton>{DialogButton::OK, DialogButton::Cancel}));
    EXPECT_EQ(box.text, QStringLiteral("Déplacer 3 fichier(s)") + kCrLf + kCrLf +
                            QStringLiteral("vers") + kCrLf + kCrLf +
                            dataPath(QStringLiteral("DUPONT Jean")));
    EXPECT_EQ(world(), before);
}

// Besides the moves, the rows, the current index and the list panel's caption all stay as they
// were: the drop starts no new search.
TEST_F(FileDrops, ConfirmedFilesAreMovedAndNothingFollows)
{
    const QString caption = m_form->panel_liste->caption();
    const QStringList rowsBefore = m_form->ListBox1->items();

    dropOnList(
        {onDesktop(QStringLiteral("ordonnance.pdf")), onDesktop(QStringLiteral("radio.jpg"))});

    EXPECT_EQ(messages::shown().size(), 1); // the confirmation, no summary
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.txt"), "DUPONT Jean"},
                        {QStringLiteral("ordonnance.pdf"), "%PDF ordonnance"},
                        {QStringLiteral("radio.jpg"), "JPEG radio"}}));
    EXPECT_EQ(snapshot(desktop()), (FileTree{{QStringLiteral("courrier.odt"), "ODT courrier"},
                                             {QStringLiteral("Scans/"), {}},
                                             {QStringLiteral("Scans/page 1.png"), "PNG page"}}));
    EXPECT_EQ(m_form->ListBox1->items(), rowsBefore);
    EXPECT_EQ(m_form->ListBox1->itemIndex(), 0);
    EXPECT_EQ(m_form->panel_liste->caption(), caption);
}

// Each place gets its own file, numbered by moved, so every drop moves a different file and the
// boxes can be counted at the end.
TEST_F(FileDrops, TheCurrentRowIsTheTargetWhereverOverTheWindowTheDropLands)
{
    auto captionBar = [](platform::CaptionPanel* panel) {
        return panel->findChild<QWidget*>(QStringLiteral("captionBar"));
    };
    QListView* list = m_form->ListBox1;
    const QRect thirdRow = list->visualRect(list->model()->index(2, 0));
    struct Place {
        const char* name;
        QWidget* widget;
    };
    const Place places[] = {
        {"the search box's edit field", m_form->Cherche->lineEdit()},
        {"the caption bar of the data-folder panel", captionBar(m_form->panel_dossier)},
        {"the caption bar of the search panel", captionBar(m_form->PANEL_SAISIE)},
        {"the caption bar of the list panel", captionBar(m_form->panel_liste)},
        {"the search button", m_form->Button1},
        {"the copy button", m_form->Button2},
        {"the check box", m_form->chk_DEBUT},
        {"the window's own background", m_form.get()},
    };
    int moved = 0;
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NE(place.widget, nullptr);
        const QString name = QStringLiteral("document %1.pdf").arg(moved);
        build(desktop(), {{name, name.toUtf8()}});

        const DragOutcome outcome = dragAndDrop(place.widget, *filesDrag({onDesktop(name)}));

        EXPECT_TRUE(outcome.dropped);
        EXPECT_EQ(outcome.action, Qt::CopyAction);
        EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("DUPONT Jean/") + name)));
        EXPECT_FALSE(QFile::exists(onDesktop(name)));
        // The search box keeps its text: a file drop is never taken as text.
        EXPECT_EQ(m_form->Cherche->currentText(), QStringLiteral("DU"));
        ++moved;
    }

    // Over another row than the current one: the current row still takes it.
    QMimeData overRow;
    overRow.setUrls({QUrl::fromLocalFile(onDesktop(QStringLiteral("radio.jpg")))});
    QWidget* viewport = list->viewport();
    QDragEnterEvent enter(thirdRow.center(), Qt::CopyAction, &overRow, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(thirdRow.center()), Qt::CopyAction, &overRow, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("DUPONT Jean/radio.jpg"))));
    // One confirmation per drop: the eight places plus this one, each ending with the current
    // row's folder.
    EXPECT_EQ(messages::shown().size(), moved + 1);
    for (const platform::MessageRequest& box : messages::shown())
        EXPECT_TRUE(box.text.endsWith(kCrLf + dataPath(QStringLiteral("DUPONT Jean"))));
}

// Every drop carries two items, and only the first one sets the box's new text; the second is the
// same file in all cases.
TEST_F(FileDrops, TheDataFolderBoxTakesTheFolderOfWhatIsDroppedOnIt)
{
    struct Case {
        const char* what;
        QString dropped;
        QString boxText;
    };
    const Case cases[] = {
        {"a file gives the folder that holds it", onDesktop(QStringLiteral("radio.jpg")),
         desktop()},
        {"a folder gives itself", onDesktop(QStringLiteral("Scans")),
         onDesktop(QStringLiteral("Scans"))},
        {"a file at the root gives the root", QStringLiteral("/brisolt-absent.pdf"),
         QStringLiteral("/")},
    };
    const FileTree before = world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_form->JvDirectory_DATA->setText(dataFolder());
        const std::unique_ptr<QMimeData> mime =
            filesDrag({c.dropped, onDesktop(QStringLiteral("ordonnance.pdf"))});
        // The box as a whole and each of its parts: the drop never reaches the edit field.
        for (QWidget* part : {static_cast<QWidget*>(m_form->JvDirectory_DATA),
                              static_cast<QWidget*>(m_form->JvDirectory_DATA->lineEdit()),
                              static_cast<QWidget*>(m_form->JvDirectory_DATA->browseButton())}) {
            // The box is reset before each part, so each drop's result is seen on its own.
            m_form->JvDirectory_DATA->setText(dataFolder());
            const DragOutcome outcome = dragAndDrop(part, *mime);
            EXPECT_TRUE(outcome.dropped);
            EXPECT_EQ(outcome.action, Qt::CopyAction);
            EXPECT_EQ(m_form->JvDirectory_DATA->text(), c.boxText);
        }
    }
    // A drop on the box moves nothing, shows no box, and leaves the list with its three rows.
    EXPECT_TRUE(messages::shown().isEmpty());
    EXPECT_EQ(world(), before);
    EXPECT_EQ(m_form->ListBox1->count(), 3); // no search either
}

// A single folder still brings the confirmation, counting it as one item, then an information box
// with the error, and nothing moves.
TEST_F(FileDrops, AFolderIsCountedReportedAndLeftInPlace)
{
    const FileTree before = world();

    dropOnList({onDesktop(QStringLiteral("Scans"))});

    EXPECT_EQ(textsShown(), (QList<QString>{QStringLiteral("Déplacer 1 fichier(s)") + kCrLf +
                                                kCrLf + QStringLiteral("vers") + kCrLf + kCrLf +
                                                dataPath(QStringLiteral("DUPONT Jean")),
                                            copyError(QStringLiteral("Scans"))}));
    EXPECT_EQ(messages::shown()[1].type, DialogType::Information);
    EXPECT_EQ(world(), before);
}

// The errors come in drop order, one per folder, while the file between the two folders is still
// moved. Both folders keep their contents.
TEST_F(FileDrops, FilesAndFoldersAreHandledInTheOrderOfTheDrop)
{
    build(desktop(), {{QStringLiteral("Photos/"), {}}});

    dropOnList({onDesktop(QStringLiteral("Scans")), onDesktop(QStringLiteral("radio.jpg")),
                onDesktop(QStringLiteral("Photos"))});

    EXPECT_EQ(textsShown().mid(1), (QList<QString>{copyError(QStringLiteral("Scans")),
                                                   copyError(QStringLiteral("Photos"))}));
    EXPECT_TRUE(textsShown().value(0).startsWith(QStringLiteral("Déplacer 3 fichier(s)")));
    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("DUPONT Jean/radio.jpg"))));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("radio.jpg"))));
    EXPECT_TRUE(QFile::exists(onDesktop(QStringLiteral("Scans/page 1.png"))));
    EXPECT_TRUE(QDir(onDesktop(QStringLiteral("Photos"))).exists());
}

// The replace asks nothing: the confirmation is the only box, and the desktop version takes the
// old file's place.
TEST_F(FileDrops, AFileOfTheSameNameInTheTargetIsReplaced)
{
    build(desktop(), {{QStringLiteral("ancien.txt"), "version du bureau"}});

    dropOnList({onDesktop(QStringLiteral("ancien.txt"))});

    EXPECT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.txt"), "version du bureau"}}));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("ancien.txt"))));
}

// Source and target are the same file. It is reported rather than moved onto itself, and the tree
// is unchanged.
TEST_F(FileDrops, AFileDroppedFromTheTargetFolderItselfIsReportedAndKept)
{
    const FileTree before = world();

    dropOnList({dataPath(QStringLiteral("DUPONT Jean/ancien.txt"))});

    EXPECT_EQ(textsShown().value(1), copyError(QStringLiteral("ancien.txt")));
    EXPECT_EQ(world(), before);
}

// The ASSERT confirms that the new plain file is the current row. Every item then fails against
// it, and no source is removed.
TEST_F(FileDrops, ACurrentRowNamingAPlainFileFailsEveryItemAndDeletesNothing)
{
    build(dataFolder(), {{QStringLiteral("DUBOIS courrier.txt"), "courrier"}});
    searchFor(*m_form, QStringLiteral("DU"));
    messages::clear();
    ASSERT_EQ(m_form->ListBox1->item(m_form->ListBox1->itemIndex()),
              QStringLiteral("DUBOIS courrier.txt"));
    const FileTree before = world();

    dropOnList(
        {onDesktop(QStringLiteral("ordonnance.pdf")), onDesktop(QStringLiteral("radio.jpg"))});

    EXPECT_EQ(textsShown().mid(1), (QList<QString>{copyError(QStringLiteral("ordonnance.pdf")),
                                                   copyError(QStringLiteral("radio.jpg"))}));
    EXPECT_EQ(world(), before);
}

// A blank, an accent, a percent sign, a colon and a literal %20 must all come through the URI
// round trip as the same name.
TEST_F(FileDrops, ANameWithBlanksAccentsPercentAndColonKeepsItWhole)
{
    const QString name = QStringLiteral("RDV 10:30 échographie 100% a%20b.pdf");
    build(desktop(), {{name, "PDF rdv"}});

    dropOnList({onDesktop(name)});

    EXPECT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))).value(name), "PDF rdv");
    EXPECT_FALSE(QFile::exists(onDesktop(name)));
}

// Row 0 stays selected while the focus moves to row 2. The target follows the focus row, the third
// folder, not the selection.
TEST_F(FileDrops, InMultipleSelectionTheFocusRowIsTheTarget)
{
    platform::ListBox* list = m_form->ListBox1;
    list->setMultiSelect(true);
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    list->setItemIndex(2);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(0, {}));

    dropOnList({onDesktop(QStringLiteral("radio.jpg"))});

    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("DURAND Paul/radio.jpg"))));
    EXPECT_TRUE(textsShown().value(0).endsWith(dataPath(QStringLiteral("DURAND Paul"))));
}

// Each drag is offered to the list, a button and the data-folder edit field. None may even be
// entered, so nothing reaches the seam, the folders or the box's text.
TEST_F(FileDrops, DragsWithoutALocalFileOrWithoutACopyAreRefused)
{
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/ordonnance.pdf"))});
    QMimeData text;
    text.setText(onDesktop(QStringLiteral("radio.jpg")));
    const std::unique_ptr<QMimeData> files = filesDrag({onDesktop(QStringLiteral("radio.jpg"))});
    struct Case {
        const char* what;
        const QMimeData* mime;
        Qt::DropActions offered;
    };
    const Case cases[] = {
        {"a web address", &web, Qt::CopyAction},
        {"plain text", &text, Qt::CopyAction},
        {"files offered only to be moved", files.get(), Qt::MoveAction},
    };
    const FileTree before = world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (QWidget* widget : {static_cast<QWidget*>(m_form->ListBox1->viewport()),
                                static_cast<QWidget*>(m_form->Button1),
                                static_cast<QWidget*>(m_form->JvDirectory_DATA->lineEdit())})
            EXPECT_FALSE(dragAndDrop(widget, *c.mime, c.offered).entered);
    }
    EXPECT_TRUE(messages::shown().isEmpty());
    EXPECT_EQ(world(), before);
    EXPECT_EQ(m_form->JvDirectory_DATA->text(), dataFolder());
}

// A text drag keeps the edit field's own behaviour: the field takes the text and no box is shown.
TEST_F(FileDrops, TextDraggedOntoTheSearchBoxStillGoesToItsEditField)
{
    QMimeData text;
    text.setText(QStringLiteral("PONT"));

    const DragOutcome outcome = dragAndDrop(m_form->Cherche->lineEdit(), text);

    EXPECT_TRUE(outcome.dropped);
    EXPECT_TRUE(m_form->Cherche->currentText().contains(QStringLiteral("PONT")));
    EXPECT_TRUE(messages::shown().isEmpty());
}

// ---- What a drop replaces ----

TEST_F(FileDrops, AReplacedFileGoesToTheTrashWithItsBytes)
{
    // The old target file goes to share/Trash/files with its bytes. Its .trashinfo records the
    // original path percent-encoded, and the line feeds around it make the match a whole Path=
    // line.
    build(desktop(), {{QStringLiteral("ancien.txt"), "version du bureau"}});

    dropOnList({onDesktop(QStringLiteral("ancien.txt"))});

    EXPECT_EQ(messages::shown().size(), 1); // the confirmation: no question on the replace
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.txt"), "version du bureau"}}));
    EXPECT_EQ(trash(), (FileTree{{QStringLiteral("ancien.txt"), "DUPONT Jean"}}));
    const QByteArray info = storedAt(QFile::encodeName(
        m_root.filePath(QStringLiteral("share/Trash/info/ancien.txt.trashinfo"))));
    EXPECT_TRUE(info.contains("\nPath=" +
                              QFile::encodeName(dataPath(QStringLiteral("DUPONT Jean/ancien.txt")))
                                  .toPercentEncoding("/") +
                              '\n'))
        << info.toStdString();
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("ancien.txt"))));
}

// Two files of one name from two folders: the second replaces the first, which goes to the trash,
// so both contents survive.
TEST_F(FileDrops, TwoFilesOfOneNameInOneDropLoseNothing)
{
    build(desktop(),
          {{QStringLiteral("a/scan.pdf"), "from a"}, {QStringLiteral("b/scan.pdf"), "from b"}});

    dropOnList({onDesktop(QStringLiteral("a/scan.pdf")), onDesktop(QStringLiteral("b/scan.pdf"))});

    EXPECT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))).value(QStringLiteral("scan.pdf")),
              "from b");
    EXPECT_EQ(trash(), (FileTree{{QStringLiteral("scan.pdf"), "from a"}}));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("a/scan.pdf"))));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("b/scan.pdf"))));
}

// A link in the patient's folder to a file elsewhere: the drop replaces the
// link, and the file it named keeps its bytes.
TEST_F(FileDrops, ALinkInTheTargetIsReplacedItselfNeverWrittenThrough)
{
    // QFile::link makes a symbolic link in the target folder that points to a file outside the
    // data folder.
    const QString outside = m_root.filePath(QStringLiteral("ailleurs/t.txt"));
    build(m_root.filePath(QStringLiteral("ailleurs")),
          {{QStringLiteral("t.txt"), "hors du dossier"}});
    ASSERT_TRUE(QFile::link(outside, dataPath(QStringLiteral("DUPONT Jean/t.txt"))));
    build(desktop(), {{QStringLiteral("t.txt"), "déposé"}});

    dropOnList({onDesktop(QStringLiteral("t.txt"))});

    EXPECT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(storedAt(QFile::encodeName(outside)), "hors du dossier");
    // A snapshot shows a link as "-> its target": here a plain file stands.
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))).value(QStringLiteral("t.txt")),
              QByteArray("déposé"));
    // The trash holds the link itself, shown by the snapshot as an arrow to its target.
    EXPECT_EQ(trash(), (FileTree{{QStringLiteral("t.txt"), "-> " + QFile::encodeName(outside)}}));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("t.txt"))));
}

TEST_F(FileDrops, AnOldFileThatCannotGoToTheTrashIsNotReplaced)
{
    // The trash's place taken by a file: no trash can be made, for the superuser either.
    build(m_root.filePath(QStringLiteral("share")), {{QStringLiteral("Trash"), "pas un dossier"}});
    build(desktop(), {{QStringLiteral("ancien.txt"), "version du bureau"}});
    const FileTree before = world();

    // Three boxes are expected: the confirmation, the trash failure naming the old file's path,
    // then the usual error for that item. The second file still moves.
    dropOnList({onDesktop(QStringLiteral("ancien.txt")), onDesktop(QStringLiteral("radio.jpg"))});

    const QList<QString> texts = textsShown();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Impossible de placer « ") +
                                    dataPath(QStringLiteral("DUPONT Jean/ancien.txt")) +
                                    QStringLiteral(" » dans la corbeille : ")))
        << texts[1].toStdString();
    EXPECT_EQ(texts[2], copyError(QStringLiteral("ancien.txt")));
    // The expected tree is the earlier snapshot changed by the one successful move.
    FileTree expected = before;
    expected.remove(QStringLiteral("Bureau/radio.jpg"));
    expected.insert(QStringLiteral("data/DUPONT Jean/radio.jpg"), "JPEG radio");
    EXPECT_EQ(world(), expected);
}

// Two windows on one data folder. Window A (a second process) moves
// "DURAND Paul/scan.pdf", dragged from the data folder itself, into "DUPONT
// Jean"; while its copy is being written, window B (this one) drops another
// scan.pdf onto "DURAND Paul", which sends A's source to the trash and puts
// its own in its place. When A's copy stands, the file under A's source name
// is no longer the one it copied: it stays, and A's box says so.
TEST_F(FileDrops, ASourceReplacedDuringItsCopyByAnotherWindowIsLeftAndReported)
{
    // Per the comment above, the fixture's window acts as B while A runs the first action. The
    // third action is timed to A's fsync, while A's copy is being written. A's box texts, joined
    // by NUL characters, go to a file that is read after the call.
    build(dataPath(QStringLiteral("DURAND Paul")), {{QStringLiteral("scan.pdf"), "scan de Paul"}});
    build(desktop(), {{QStringLiteral("scan.pdf"), "nouveau scan de Paul"}});
    const QString boxesOfA = m_root.filePath(QStringLiteral("boxes of A"));
    platform::ListBox* list = m_form->ListBox1;
    ASSERT_EQ(list->itemIndex(), 0); // "DUPONT Jean"

    QString why;
    ASSERT_TRUE(actDuringCall(
        [&] {
            m_form->JvDragDrop1Drop({dataPath(QStringLiteral("DURAND Paul/scan.pdf"))});
            store(boxesOfA, textsShown().join(QChar(0)).toUtf8());
        },
        {SYS_fsync},
        [&] {
            list->setItemIndex(2); // "DURAND Paul"
            dropOnList({onDesktop(QStringLiteral("scan.pdf"))});
        },
        why))
        << why.toStdString();

    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))).value(QStringLiteral("scan.pdf")),
              "scan de Paul");
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DURAND Paul"))).value(QStringLiteral("scan.pdf")),
              "nouveau scan de Paul");
    EXPECT_EQ(trash(), (FileTree{{QStringLiteral("scan.pdf"), "scan de Paul"}}));
    EXPECT_FALSE(QFile::exists(onDesktop(QStringLiteral("scan.pdf"))));
    // A shows two boxes: its confirmation, then the report that its source was left in place.
    const QStringList shownByA = QString::fromUtf8(stored(boxesOfA)).split(QChar(0));
    ASSERT_EQ(shownByA.size(), 2);
    EXPECT_EQ(shownByA[1], QStringLiteral("Le fichier scan.pdf a été copié sur la cible, mais il a "
                                          "été remplacé ou modifié à son emplacement d'origine "
                                          "pendant la copie : il y a été laissé."));
}

// A source written to during its copy is not the file copied either.
TEST_F(FileDrops, ASourceWrittenToDuringItsCopyIsLeftAndReported)
{
    // The source is rewritten at the copy's fsync. The copy keeps the first bytes, the source
    // keeps the new ones, and the stored count of boxes must be 2.
    const QString source = onDesktop(QStringLiteral("radio.jpg"));
    QString why;
    ASSERT_TRUE(actDuringCall(
        [&] {
            m_form->JvDragDrop1Drop({source});
            store(m_root.filePath(QStringLiteral("boxes")),
                  QByteArray::number(textsShown().size()));
        },
        {SYS_fsync}, [&] { store(source, "JPEG radio, retouchée"); }, why))
        << why.toStdString();

    EXPECT_EQ(stored(source), "JPEG radio, retouchée");
    EXPECT_EQ(stored(dataPath(QStringLiteral("DUPONT Jean/radio.jpg"))), "JPEG radio");
    EXPECT_EQ(stored(m_root.filePath(QStringLiteral("boxes"))), "2");
}

// ---- Names that are not UTF-8 ----

TEST_F(FileDrops, ANameThatIsNotUtf8ReachesTheRealFileNeverItsLookAlike)
{
    // Each folder holds a name that is not UTF-8 and its valid look-alike. Only the first is
    // dragged, as percent-encoded bytes.
    const QByteArray desk = QFile::encodeName(desktop());
    const QByteArray target = QFile::encodeName(dataPath(QStringLiteral("DUPONT Jean")));
    writeRaw(desk + "/scan\xFF.pdf", "le vrai");
    writeRaw(desk + "/scan\xEF\xBF\xBD.pdf", "le sosie");
    writeRaw(target + "/scan\xEF\xBF\xBD.pdf", "le sosie du dossier");
    writeRaw(target + "/scan\xFF.pdf", "l'ancien vrai");

    dragAndDrop(m_form->ListBox1->viewport(), *rawFilesDrag({desk + "/scan\xFF.pdf"}));

    EXPECT_EQ(messages::shown().size(), 1);
    EXPECT_EQ(storedAt(target + "/scan\xFF.pdf"), "le vrai");
    EXPECT_EQ(storedAt(target + "/scan\xEF\xBF\xBD.pdf"), "le sosie du dossier");
    // storedAt reports a missing file as "<missing>", so the dragged source is gone.
    EXPECT_EQ(storedAt(desk + "/scan\xFF.pdf"), "<missing>");
    EXPECT_EQ(storedAt(desk + "/scan\xEF\xBF\xBD.pdf"), "le sosie");
    // The file it replaced is in the trash under its own bytes, its place
    // recorded byte for byte.
    const QByteArray trashFolder =
        QFile::encodeName(m_root.filePath(QStringLiteral("share/Trash")));
    // The file it replaced keeps its raw name in the trash, and Path= records the byte as the %FF
    // escape.
    EXPECT_EQ(storedAt(trashFolder + "/files/scan\xFF.pdf"), "l'ancien vrai");
    EXPECT_TRUE(storedAt(trashFolder + "/info/scan\xFF.pdf.trashinfo")
                    .contains("\nPath=" + target.toPercentEncoding("/") + "/scan%FF.pdf\n"));
}

// A name that is not UTF-8 is refused with one error box when it is the dropped folder itself or a
// folder on the dropped path. A file with such a name, in a readable folder, still gives that
// folder.
TEST_F(FileDrops, TheDataFolderBoxNeverTakesALookAlikeFolder)
{
    const QByteArray desk = QFile::encodeName(desktop());
    ASSERT_EQ(::mkdir(QByteArray(desk + "/Scans\xFF").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(QByteArray(desk + "/Scans\xEF\xBF\xBD").constData(), 0755), 0);
    writeRaw(desk + "/Scans\xFF/page.png", "PNG");
    writeRaw(desk + "/scan\xFF.pdf", "le vrai");
    // The refusal shows the folder as its name reads. Both refused cases expect this same text, so
    // a file inside that folder is refused by naming the folder.
    const QString refusal = QStringLiteral("Le nom de l'entrée « %1 » contient des caractères "
                                           "illisibles : aucune commande ne peut agir sur elle.")
                                .arg(onDesktop(QStringLiteral("Scans\uFFFD")));
    struct Case {
        const char* what;
        QByteArray dropped;
        QString boxText; // empty: refused, the box keeps its text
    };
    const Case cases[] = {
        {"an unreadable folder is refused", desk + "/Scans\xFF", {}},
        {"a file in an unreadable folder is refused", desk + "/Scans\xFF/page.png", {}},
        {"an unreadable file gives its readable folder", desk + "/scan\xFF.pdf", desktop()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages::clear();
        m_form->JvDirectory_DATA->setText(dataFolder());

        dragAndDrop(m_form->JvDirectory_DATA->lineEdit(), *rawFilesDrag({c.dropped}));

        if (c.boxText.isEmpty()) {
            EXPECT_EQ(m_form->JvDirectory_DATA->text(), dataFolder());
            ASSERT_EQ(messages::shown().size(), 1);
            EXPECT_EQ(messages::shown()[0].type, DialogType::Error);
            EXPECT_EQ(messages::shown()[0].text, refusal);
        } else {
            EXPECT_EQ(m_form->JvDirectory_DATA->text(), c.boxText);
            EXPECT_TRUE(messages::shown().isEmpty());
        }
    }
}

// ---- Special files ----

// A pipe dropped with a file: reported at once, never opened, and the file
// after it is moved.
TEST_F(FileDrops, APipeIsReportedAtOnceAndTheNextItemIsMoved)
{
    // WatchedPipe makes a named pipe on the desktop and records whether anything opens it. The
    // drop must report it without opening it, since opening a pipe for reading can wait for a
    // writer.
    WatchedPipe pipe(QFile::encodeName(onDesktop(QStringLiteral("tube"))));
    ASSERT_TRUE(pipe.made());

    dropOnList({onDesktop(QStringLiteral("tube")), onDesktop(QStringLiteral("radio.jpg"))});

    EXPECT_FALSE(pipe.opened());
    EXPECT_EQ(textsShown().mid(1), QList<QString>{copyError(QStringLiteral("tube"))});
    EXPECT_EQ(messages::shown().value(1).type, DialogType::Information);
    EXPECT_EQ(snapshot(dataPath(QStringLiteral("DUPONT Jean"))),
              (FileTree{{QStringLiteral("ancien.txt"), "DUPONT Jean"},
                        {QStringLiteral("radio.jpg"), "JPEG radio"}}));
    // The snapshot shows the pipe as "<special>": it is still on the desktop.
    EXPECT_EQ(snapshot(desktop()).value(QStringLiteral("tube")), "<special>");
}

} // namespace
