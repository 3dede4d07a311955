/*
 * Tests how the main window restores its state when it is built and saves it when it closes: the
 * settings file Brisolt.INI (geometry, ticks, data folder and an AFFICHER entry), the search
 * history liste.txt and the two journals, all in the fixture's folder. run drives one whole
 * session of creating the window, using it and closing it, after which the files are read back
 * byte for byte or through IniReadString. Error dialogs are observed through the message seam.
 * Several tests make a file read-only or unreadable to check that each failure is reported once
 * and that stored data the run did not reach stays as it was.
 */
#include "app/Unit1.h"

#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/widgets/FormBounds.h"
#include "platform/widgets/Screen.h"
#include "support/Bytes.h"
#include "support/QtPrinting.h"
#include "utils/tovu_ini.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Journals.h"
#include "tests/support/WindowFixture.h"

#include <memory>

namespace {

// A window whose executable lies in a temporary folder, so its settings
// file, history and journals are files of that folder.
class WindowSettings : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        // A fixed 1600×1000 work area keeps restored and saved geometry independent of the
        // machine's display.
        platform::screenSeam::setWorkArea(QRect(0, 0, 1600, 1000));
    }

    // Each call builds a new window, which has already read the stored files by the time it
    // returns.
    std::unique_ptr<TForm1> open() const { return std::make_unique<TForm1>(); }

    // A whole run: the window is created, the user does something, it closes.
    template <typename Use>
    void run(Use use) const
    {
        const std::unique_ptr<TForm1> form = open();
        use(*form);
        // The close is what writes the files; the window is destroyed right after, as the pointer
        // leaves scope.
        form->close();
    }

    QString settingsFile() const { return inFolder("Brisolt.INI"); }

    // Keeps only error dialogs, in the order they were shown, from everything the message seam
    // recorded.
    static QStringList errorsShown()
    {
        QStringList texts;
        for (const platform::MessageRequest& request : platform::messageSeam::shown())
            if (request.type == platform::DialogType::Error)
                texts.append(request.text);
        return texts;
    }

    // Builds count numbered lines with CRLF ends, e.g. numbered(2) gives NOM1 and NOM2 each
    // followed by CRLF.
    static QByteArray numbered(int count, const char* prefix = "NOM")
    {
        QByteArray lines;
        for (int i = 1; i <= count; ++i)
            lines += prefix + QByteArray::number(i) + "\r\n";
        return lines;
    }
};

} // namespace

TEST_F(WindowSettings, FirstRunStartsFromTheLayoutAndCreatesTheFilesAtTheClose)
{
    const std::unique_ptr<TForm1> form = open();
    EXPECT_TRUE(form->chk_DEBUT->isChecked());
    EXPECT_FALSE(form->chk_StayOnTop->isChecked());
    EXPECT_TRUE(form->chk_DOSSIER->isChecked());
    EXPECT_TRUE(form->chk_LOG->isChecked());
    // With no settings file, the data folder starts as the fixture's folder with a trailing slash.
    EXPECT_EQ(form->JvDirectory_DATA->text(), m_root.path() + "/");
    EXPECT_EQ(form->Cherche->count(), 0);
    EXPECT_EQ(form->Cherche->currentText(), "");
    EXPECT_FALSE(QFile::exists(settingsFile())) << "nothing is written before the close";

    form->close();
    // The bounds are read after the close, so the expected geometry line is whatever the window
    // had when it saved.
    const platform::FormBounds bounds(form.get());
    const QString geometry = QStringLiteral("%1:%2:%3:%4")
                                 .arg(bounds.left())
                                 .arg(bounds.top())
                                 .arg(bounds.width())
                                 .arg(bounds.height());
    // The exact text is compared: the four sections in this order, CRLF line ends, ticks written
    // as 0 or 1, and AFFICHER/DOSSIER mirroring chk_DOSSIER.
    EXPECT_EQ(
        QString::fromUtf8(stored(inFolder("Brisolt.INI"))),
        "[Brisolt]\r\nForm1=" + geometry +
            "\r\n"
            "[CASES_A_COCHER]\r\nchk_DEBUT=1\r\nchk_StayOnTop=0\r\nchk_DOSSIER=1\r\nchk_LOG=1\r\n"
            "[DOSSIER]\r\nDATA=" +
            m_root.path() +
            "/\r\n"
            "[AFFICHER]\r\nDOSSIER=1\r\n");
    // The close creates an empty history file, but neither journal.
    EXPECT_EQ(stored(inFolder("liste.txt")), QByteArray());
    EXPECT_FALSE(QFile::exists(inFolder("_JOURNAL.LOG")));
    EXPECT_FALSE(QFile::exists(inFolder("_DOSSIERS.LOG")));
    EXPECT_TRUE(errorsShown().isEmpty()) << errorsShown().join('\n').toStdString();
}

TEST_F(WindowSettings, TicksDataFolderAndGeometryComeBack)
{
    // The first run unticks chk_DEBUT and chk_DOSSIER, ticks chk_StayOnTop, changes the folder and
    // moves the window; the second window must come back with all of it.
    run([](TForm1& form) {
        form.chk_DEBUT->setChecked(false);
        form.chk_StayOnTop->setChecked(true);
        form.chk_DOSSIER->setChecked(false);
        form.JvDirectory_DATA->setText("/srv/patients");
        form.setGeometry(120, 80, 354, 399);
    });
    const std::unique_ptr<TForm1> form = open();
    EXPECT_FALSE(form->chk_DEBUT->isChecked());
    // With chk_DEBUT unticked, the input panel's caption switches to its contains form.
    EXPECT_EQ(form->PANEL_SAISIE->caption(), "Rechercher les sous-dossiers contenants ...");
    EXPECT_TRUE(form->chk_StayOnTop->isChecked());
    EXPECT_FALSE(form->chk_DOSSIER->isChecked());
    // chk_LOG was never touched and keeps its default tick.
    EXPECT_TRUE(form->chk_LOG->isChecked());
    EXPECT_EQ(form->JvDirectory_DATA->text(), "/srv/patients");
    EXPECT_EQ(form->geometry(), QRect(120, 80, 354, 399));
    EXPECT_EQ(form->ListBox1->count(), 0) << "no search before the first showing";
    // The first run's close wrote AFFICHER/DOSSIER as 0, copied from the unticked chk_DOSSIER.
    EXPECT_EQ(IniReadString("AFFICHER", "DOSSIER", "", QString()), "0");
}

TEST_F(WindowSettings, TheAfficherEntryIsNeverRead)
{
    store(inFolder("Brisolt.INI"),
          "[CASES_A_COCHER]\r\nchk_DOSSIER=1\r\n[AFFICHER]\r\nDOSSIER=0\r\n");
    // A stored AFFICHER/DOSSIER of 0 does not untick chk_DOSSIER, which follows CASES_A_COCHER;
    // the close then rewrites AFFICHER from the box as 1.
    run([](TForm1& form) { EXPECT_TRUE(form.chk_DOSSIER->isChecked()); });
    EXPECT_EQ(IniReadString("AFFICHER", "DOSSIER", "", QString()), "1");
}

TEST_F(WindowSettings, AnEmptyStoredDataFolderComesBackEmpty)
{
    store(inFolder("Brisolt.INI"), "[DOSSIER]\r\nDATA=\r\n");
    // An empty stored folder is kept instead of being replaced by the default, and is written back
    // empty; the <absent> fallback would show if the key were dropped.
    run([](TForm1& form) { EXPECT_EQ(form.JvDirectory_DATA->text(), ""); });
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "<absent>", QString()), "");
}

TEST_F(WindowSettings, HistoryIsLoadedWholeAndSavedUpToTwentyEntries)
{
    // Empty lines and duplicates are entries like any other.
    const QByteArray lines = "DUPONT Jean\r\n\r\nDUPONT Jean\r\n" + numbered(22);
    store(inFolder("liste.txt"), lines);
    run([](TForm1& form) {
        // 3 lines plus 22 numbered ones load as 25 entries, the empty line sitting at index 1.
        EXPECT_EQ(form.Cherche->count(), 25);
        EXPECT_EQ(form.Cherche->itemText(1), "");
        EXPECT_EQ(form.Cherche->currentText(), "") << "the search text stays empty";
    });
    // Only the first twenty are saved: the three leading lines plus NOM1 to NOM17.
    EXPECT_EQ(stored(inFolder("liste.txt")), "DUPONT Jean\r\n\r\nDUPONT Jean\r\n" + numbered(17));
}

// A history edited or grown to hundreds of thousands of lines loads whole
// and is cut at the close in one step, not one entry at a time.
TEST_F(WindowSettings, AHugeHistoryIsCutToTwentyEntriesInOneStep)
{
    store(inFolder("liste.txt"), numbered(320000));
    int removals = 0;
    run([&removals](TForm1& form) {
        // An ASSERT inside the lambda returns from the lambda only, so run still closes the
        // window.
        ASSERT_EQ(form.Cherche->count(), 320000);
        EXPECT_EQ(form.Cherche->itemText(319999), "NOM320000");
        EXPECT_EQ(form.Cherche->currentText(), "");
        // The connection is made after loading, so it counts only removals done at the close; one
        // signal means the 319980 surplus rows went in a single removal.
        QObject::connect(form.Cherche->model(), &QAbstractItemModel::rowsRemoved,
                         [&removals] { ++removals; });
    });
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(stored(inFolder("liste.txt")), numbered(20));
}

TEST_F(WindowSettings, AnEntryHoldingALineBreakIsSavedOnOneLine)
{
    store(inFolder("liste.txt"), "DUPONT Jean\r\n");
    // Each CR and each LF of the entry becomes a space, so CRLF gives the two spaces in MARTIN
    // Paul, then the lone CR and LF give one each.
    run([](TForm1& form) { form.Cherche->insertItem(0, "MARTIN\r\nPaul\rLuc\nAnne"); });
    EXPECT_EQ(stored(inFolder("liste.txt")), "MARTIN  Paul Luc Anne\r\nDUPONT Jean\r\n");
    // A second run reads the saved line back as one entry.
    run([](TForm1& form) {
        EXPECT_EQ(entriesOf(*form.Cherche), (QStringList{"MARTIN  Paul Luc Anne", "DUPONT Jean"}));
    });
}

TEST_F(WindowSettings, HistoryEntriesKeepTheirBytes)
{
    // An old history with one line from the Windows tool in Windows-1252.
    store(inFolder("liste.txt"), "\xEF\xBB\xBF\xC3\x89T\xC3\x89\r\nH\xE9l\xE8ne\r\n");
    // Each old line comes back as the same text, and at the close each is written back byte for
    // byte, with the new entry placed first after the file's same leading bytes.
    run([](TForm1& form) {
        EXPECT_EQ(entriesOf(*form.Cherche), (QStringList{"ÉTÉ", "Hélène"}));
        form.Cherche->insertItem(0, "Zoé");
    });
    EXPECT_EQ(stored(inFolder("liste.txt")),
              "\xEF\xBB\xBFZo\xC3\xA9\r\n\xC3\x89T\xC3\x89\r\nH\xE9l\xE8ne\r\n");
}

// The search box keeps the width of its layout: sizing it to its longest
// entry made one long name widen the window beyond the screen for good.
TEST_F(WindowSettings, ALongHistoryEntryLeavesTheWindowItsSize)
{
    // Each call opens a window on the given history and shows it so its layout is active, then
    // returns its minimum width.
    const auto minimumWidth = [this](const QByteArray& history) {
        store(inFolder("liste.txt"), history);
        const std::unique_ptr<TForm1> form = open();
        form->show();
        return form->minimumSizeHint().width();
    };
    const int usual = minimumWidth("DUPONT Jean\r\n");
    // A 300-character entry must leave the minimum width exactly as a normal name does, and that
    // width must stay under 400.
    EXPECT_EQ(minimumWidth(QByteArray(300, 'W') + "\r\n"), usual);
    EXPECT_LT(usual, 400);
}

TEST_F(WindowSettings, TwentyEntriesAreSavedWhole)
{
    store(inFolder("liste.txt"), numbered(20));
    // A run that changes nothing must write exactly twenty entries back unchanged, right at the
    // limit of the cut.
    run([](TForm1&) {});
    EXPECT_EQ(stored(inFolder("liste.txt")), numbered(20));
}

TEST_F(WindowSettings, HistoryKeepsItsEncodingAndTakesEveryLineEnd)
{
    // Each case gives the bytes on disk, the entries read and the bytes written back: lone LF and
    // CR both end a line and are written as CRLF, leading bytes are kept, and a file holding only
    // leading bytes gives no entries.
    const struct {
        QByteArray before;
        QStringList entries;
        QByteArray after;
    } cases[] = {
        {"\xEF\xBB\xBF\xC3\x89T\xC3\x89\nB\rC",
         {"ÉTÉ", "B", "C"},
         "\xEF\xBB\xBF\xC3\x89T\xC3\x89\r\nB\r\nC\r\n"},
        {"H\xE9l\xE8ne\r\n", {"Hélène"}, "H\xE9l\xE8ne\r\n"},
        {"\xC3\x89T\xC3\x89\r\n", {"ÉTÉ"}, "\xC3\x89T\xC3\x89\r\n"},
        {bytes("\xFF\xFE\xC9\0\n\0"), {"É"}, bytes("\xFF\xFE\xC9\0\r\0\n\0")},
        {bytes("\xFE\xFF\0\xC9\0\n"), {"É"}, bytes("\xFE\xFF\0\xC9\0\r\0\n")},
        {"\xEF\xBB\xBF", {}, "\xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        // Every case reuses the same folder, and store replaces the previous case's history.
        store(inFolder("liste.txt"), c.before);
        run([&](TForm1& form) { EXPECT_EQ(entriesOf(*form.Cherche), c.entries); });
        EXPECT_EQ(stored(inFolder("liste.txt")), c.after);
    }
}

TEST_F(WindowSettings, AJournalThatFailsStopsTheSecondTidy)
{
    store(inFolder("_JOURNAL.LOG"), untidyJournal);
    // The first journal is made read-only, so its tidy at the close fails; the single error and
    // the second journal's unchanged bytes show the tidy stopped at that failure.
    QFile::setPermissions(inFolder("_JOURNAL.LOG"), QFile::ReadOwner);
    store(inFolder("_DOSSIERS.LOG"), untidyJournal);
    run([](TForm1&) {});
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown().first().startsWith(
        QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(inFolder("_JOURNAL.LOG"))));
    EXPECT_EQ(stored(inFolder("_JOURNAL.LOG")), untidyJournal);
    EXPECT_EQ(stored(inFolder("_DOSSIERS.LOG")), untidyJournal);
}

TEST_F(WindowSettings, AReadOnlySettingsFileIsReportedAndTheWindowStillCloses)
{
    const QByteArray settings = "[CASES_A_COCHER]\r\nchk_LOG=1\r\n";
    store(inFolder("Brisolt.INI"), settings);
    store(inFolder("liste.txt"), "DUPONT Jean\r\n");
    store(inFolder("_JOURNAL.LOG"), untidyJournal);
    // The settings file is made read-only for owner and group, so saving at the close cannot write
    // it.
    QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::ReadGroup);

    const std::unique_ptr<TForm1> form = open();
    form->show();
    form->Cherche->insertItem(0, "MARTIN Paul");
    // close still returns true, and the window ends hidden despite the failed write.
    EXPECT_TRUE(form->close());

    // One error names the settings file, and the history and journal keep their bytes, so nothing
    // else is saved after that failure.
    EXPECT_EQ(errorsShown(), QStringList{"Impossible d'écrire dans " + settingsFile()});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(inFolder("Brisolt.INI")), settings);
    EXPECT_EQ(stored(inFolder("liste.txt")), QByteArray("DUPONT Jean\r\n"));
    EXPECT_EQ(stored(inFolder("_JOURNAL.LOG")), untidyJournal);
}

TEST_F(WindowSettings, AFailedRestoreLeavesTheStoredTicksFolderAndHistoryAlone)
{
    // The geometry's first field is not an integer, so the restore fails there, before the ticks,
    // folder and history are read.
    const QByteArray settings = "[Brisolt]\r\nForm1=abc:10:300:200\r\n"
                                "[CASES_A_COCHER]\r\nchk_DEBUT=0\r\nchk_LOG=0\r\n"
                                "[DOSSIER]\r\nDATA=/srv/patients\r\n";
    store(inFolder("Brisolt.INI"), settings);
    store(inFolder("liste.txt"), "DUPONT Jean\r\n");

    run([](TForm1& form) {
        // The error was shown while the window was being built, before the lambda runs.
        EXPECT_EQ(errorsShown(), QStringList{"''abc'' n'est pas une valeur entière valide"});
        EXPECT_TRUE(form.chk_DEBUT->isChecked()) << "the restore stopped before the ticks";
        EXPECT_EQ(form.Cherche->count(), 0);
        form.setGeometry(50, 60, 400, 300);
    });

    // The close saves the new geometry, while the ticks, folder and history the restore never
    // reached keep their stored values: chk_DEBUT stays 0 though the box shows ticked, and
    // chk_StayOnTop is not added.
    EXPECT_EQ(IniReadString("Brisolt", "Form1", "", QString()), "50:60:400:300");
    EXPECT_EQ(IniReadString("CASES_A_COCHER", "chk_DEBUT", "", QString()), "0");
    EXPECT_EQ(IniReadString("CASES_A_COCHER", "chk_StayOnTop", "<absent>", QString()), "<absent>");
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", QString()), "/srv/patients");
    EXPECT_EQ(stored(inFolder("liste.txt")), QByteArray("DUPONT Jean\r\n"));
    EXPECT_EQ(errorsShown().size(), 1) << "the close itself went well";
}

TEST_F(WindowSettings, AnUnreadableHistoryIsReportedAndKeptAtTheClose)
{
    store(inFolder("Brisolt.INI"), "[DOSSIER]\r\nDATA=/srv/patients\r\n");
    // A directory named liste.txt makes the history impossible to open as a file.
    ASSERT_TRUE(QDir(m_root.path()).mkdir("liste.txt"));
    run([](TForm1& form) {
        form.JvDirectory_DATA->setText("/srv/autre");
        form.Cherche->insertItem(0, "MARTIN Paul");
    });
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown().first().startsWith(
        QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(inFolder("liste.txt"))));
    // The directory survives the close, and the data folder changed during the run is still saved.
    EXPECT_TRUE(QFileInfo(inFolder("liste.txt")).isDir());
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", QString()), "/srv/autre")
        << "what the restore reached is saved as usual";
}
