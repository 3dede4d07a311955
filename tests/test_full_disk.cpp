/*
 * Checks that, on a nearly full disk, each writer tested here fails when its output does not fit,
 * reports it, and leaves every file byte for byte as it was, while a write that still fits
 * succeeds. FullDisk builds on SmallDisk. SetUp points the executable path onto the small disk and
 * seeds the settings, the history, two journals of 300 openings and a patient folder. Each test
 * then calls fill and takes a snapshot with everything(). It runs one write and compares the error
 * dialogs shown and a fresh snapshot against what it had before.
 */
#include "app/Unit1.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/FolderMove.h"
#include "platform/shell/Trash.h"
#include "platform/shell/TreeCopy.h"
#include "platform/text/TextFile.h"
#include "support/FileTree.h"
#include "support/QtPrinting.h"
#include "support/RecordingOpener.h"
#include "support/SmallDisk.h"
#include "utils/tovu_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/SearchBox.h"

#include <functional>
#include <memory>

// Every file the tool writes, on a disk that is full: the write fails, says
// so in the words used for a file that cannot be written, and the file keeps
// every byte it had.
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields the "<missing>" marker rather than empty bytes, so a vanished file
    // never compares equal to an emptied one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a helper only returns from the helper, so SetUp carries on after a failed seed
    // write; gtest still marks the test failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A journal of many openings, as months of use leave it.
QByteArray journalOf(int openings)
{
    QByteArray journal;
    // Each opening gets its own header line: i = 0 gives "[1/12/2024]" then "10:00:10=DUPONT Jean
    // 0", and i = 28 repeats day 1. At about 37 to 40 bytes an opening, 300 openings make a
    // journal of roughly 11 KB.
    for (int i = 0; i < openings; ++i)
        journal += "[" + QByteArray::number(1 + i % 28) +
                   "/12/2024]\r\n10:00:" + QByteArray::number(10 + i % 50) + "=DUPONT Jean " +
                   QByteArray::number(i) + "\r\n";
    return journal;
}

// The DATA value here is what the close test checks is still stored after close rewrites the
// settings.
const QByteArray settings = "[Brisolt]\r\nForm1=120:80:354:399\r\n"
                            "[CASES_A_COCHER]\r\nchk_DEBUT=1\r\nchk_LOG=1\r\n"
                            "[DOSSIER]\r\nDATA=/srv/patients\r\n";
const QByteArray history = "DUPONT Jean\r\nMARTIN Luc\r\n";

// Only Error dialogs count, so the Yes answer to the replace question and any notices never enter
// these comparisons.
QStringList errorsShown()
{
    QStringList texts;
    for (const platform::MessageRequest& request : platform::messageSeam::shown())
        if (request.type == platform::DialogType::Error)
            texts.append(request.text);
    return texts;
}

class FullDisk : public SmallDisk {
protected:
    void SetUp() override
    {
        SmallDisk::SetUp();
        // When SmallDisk skipped the test, none of the seeding below runs.
        if (IsSkipped())
            return;
        // With the executable on the small disk, the settings written on close land there; the
        // close tests expect the error for onDisk("Brisolt.INI").
        platform::executableSeam::setPath(onDisk("Brisolt"));
        platform::messageSeam::clear();
        writeAll(onDisk("Brisolt.INI"), settings);
        writeAll(onDisk("liste.txt"), history);
        // Journals far larger than the settings file let a test leave room for the settings but
        // not for a journal rewrite.
        writeAll(onDisk("_JOURNAL.LOG"), journalOf(300));
        writeAll(onDisk("_DOSSIERS.LOG"), journalOf(300));
        ASSERT_TRUE(QDir().mkpath(onDisk("Patients/DUPONT Jean")));
    }
    void TearDown() override
    {
        // The executable path is put back so later tests do not resolve files on this disk.
        platform::executableSeam::reset();
        platform::messageSeam::clear();
    }

    // Every file on the disk but the empty lock files a write leaves beside
    // the file it locks, for the next write: they are no part of the
    // content, and must stay empty.
    FileTree everything() const
    {
        FileTree files = snapshot(onDisk(QString()));
        for (auto it = files.begin(); it != files.end();) {
            // Only the last path segment is tested, so a dot folder such as ".Trash-0" is not
            // taken for a lock.
            const bool lock =
                it.key().section('/', -1).startsWith('.') && it.key().endsWith(".lock");
            EXPECT_TRUE(!lock || it.value().isEmpty()) << it.key().toStdString();
            // erase returns the next iterator, so the loop advances in both branches without using
            // an erased one.
            it = lock ? files.erase(it) : std::next(it);
        }
        return files;
    }
};

} // namespace

TEST_F(FullDisk, EveryStoredFileKeepsItsBytesAndTheFailureIsReported)
{
    const struct {
        const char* file;
        const char* writer;
        std::function<void(const QString& path)> write;
    } cases[] = {
        {"Brisolt.INI", "a setting",
         [](const QString& path) { IniWriteString("DOSSIER", "DATA", "/srv/autre", path); }},
        {"_JOURNAL.LOG", "an opening",
         [](const QString& path) { IniWriteString("14/12/2024", "09:00:00", "MARTIN Luc", path); }},
        {"_DOSSIERS.LOG", "an opening",
         [](const QString& path) { IniWriteString("MARTIN Luc", "14/12/2024", "09:00:00", path); }},
        {"_JOURNAL.LOG", "the tidy", [](const QString& path) { TidyIniFile(path, false); }},
        {"_DOSSIERS.LOG", "the tidy", [](const QString& path) { TidyIniFile(path, false); }},
        {"liste.txt", "the history",
         [](const QString& path) {
             platform::saveStringList(path, {"MARTIN Luc", "DUPONT Jean"},
                                      platform::TextEncoding::Utf8);
         }},
    };
    // With no argument, fill leaves the least room of any test here, so even the smallest write
    // tested fails.
    fill();
    // The snapshot is taken after fill, so the filler is part of the state each case must leave
    // unchanged.
    const FileTree before = everything();
    // All cases compare against one snapshot, so a stray file left by one case also fails every
    // case after it.
    for (const auto& c : cases) {
        const QString path = onDisk(c.file);
        SCOPED_TRACE(std::string(c.writer) + " into " + c.file);
        try {
            c.write(path);
            ADD_FAILURE() << "the write reported success";
        } catch (const platform::Exception& error) {
            EXPECT_EQ(error.message(), "Impossible d'écrire dans " + path);
        }
        EXPECT_EQ(everything(), before) << "no file changed, none left behind";
    }
}

TEST_F(FullDisk, AWriteThatFitsStillSucceeds)
{
    // Given 64 KB, fill leaves enough room for both the settings write and the tidy of an 11 KB
    // journal to succeed.
    fill(64 * 1024);
    IniWriteString("DOSSIER", "DATA", "/srv/autre", onDisk("Brisolt.INI"));
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", onDisk("Brisolt.INI")), "/srv/autre");
    TidyIniFile(onDisk("_JOURNAL.LOG"), false);
    // 300 openings give 300 header lines; 299 blank lines before a header means every header after
    // the first got one.
    EXPECT_EQ(readAll(onDisk("_JOURNAL.LOG")).count("\r\n\r\n["), 299);
}

TEST_F(FullDisk, OpeningAFolderReportsTheJournalAndKeepsIt)
{
    RecordingOpener opener;
    TForm1 form;
    form.JvDirectory_DATA->setText(onDisk("Patients"));
    searchFor(form, QStringLiteral("DU"));
    ASSERT_EQ(form.ListBox1->items(), QStringList{"DUPONT Jean"});
    form.ListBox1->setItemIndex(0);
    // The disk fills only after the search and selection, so only the menu command meets the full
    // disk.
    fill();
    const FileTree before = everything();

    form.mnu_EXPLORE->trigger();

    // Exactly one error, and it names the journal that opening a folder writes to.
    EXPECT_EQ(errorsShown(), QStringList{"Impossible d'écrire dans " + onDisk("_JOURNAL.LOG")});
    EXPECT_EQ(everything(), before);
}

TEST_F(FullDisk, ClosingReportsTheSettingsAndKeepsEveryFile)
{
    auto form = std::make_unique<TForm1>();
    form->Cherche->insertItem(0, "MARTIN Paul");
    fill();
    const FileTree before = everything();

    // Close still returns true: a failed save does not keep the window open.
    EXPECT_TRUE(form->close());

    // The settings are written first, and their failure ends the saving, so the history and
    // journals stay untouched and one error is shown.
    EXPECT_EQ(errorsShown(), QStringList{"Impossible d'écrire dans " + onDisk("Brisolt.INI")});
    EXPECT_EQ(everything(), before);
}

TEST_F(FullDisk, ClosingWithRoomForTheSettingsButNotTheJournal)
{
    auto form = std::make_unique<TForm1>();
    form->Cherche->insertItem(0, "MARTIN Paul");
    // Given 8 KB, fill leaves room for the settings and the history but not for the roughly 11 KB
    // journal rewrite.
    fill(8 * 1024);

    EXPECT_TRUE(form->close());

    EXPECT_EQ(errorsShown(), QStringList{"Impossible d'écrire dans " + onDisk("_JOURNAL.LOG")});
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", onDisk("Brisolt.INI")), "/srv/patients");
    // The new entry is saved at the top, ahead of the two seeded names.
    EXPECT_EQ(readAll(onDisk("liste.txt")), "MARTIN Paul\r\n" + history);
    EXPECT_EQ(readAll(onDisk("_JOURNAL.LOG")), journalOf(300));
    EXPECT_EQ(readAll(onDisk("_DOSSIERS.LOG")), journalOf(300)) << "the second tidy never ran";
}

TEST_F(FullDisk, AFileCopyThatDoesNotFitLeavesTheTargetAsItWas)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("radio thorax.jpg");
    writeAll(source, QByteArray(300 * 1024, 'x'));
    // An existing target with its own content shows a replaced file is neither trashed nor
    // truncated by the failed copy.
    writeAll(onDisk("Patients/DUPONT Jean/radio thorax.jpg"), "ancienne radio");
    fill();
    const FileTree before = everything();

    // Both replacing an existing file and creating a new one must leave the disk as it was.
    for (const char* target :
         {"Patients/DUPONT Jean/radio thorax.jpg", "Patients/DUPONT Jean/copie.jpg"}) {
        EXPECT_FALSE(platform::copyFileTrashingReplaced(source, onDisk(target)).copied) << target;
        EXPECT_EQ(everything(), before) << target;
    }
}

TEST_F(FullDisk, AFolderCopyThatDoesNotFitLeavesNothingBehind)
{
    QTemporaryDir elsewhere;
    build(elsewhere.filePath("DURAND Paul"), patientFolder());
    fill(64 * 1024);
    const FileTree before = everything();

    // copyTree takes 8-bit local file names, hence encodeName on both paths.
    EXPECT_FALSE(platform::copyTree(QFile::encodeName(elsewhere.filePath("DURAND Paul")),
                                    QFile::encodeName(onDisk("Patients/DURAND Paul")),
                                    "DURAND Paul"));
    EXPECT_EQ(everything(), before);
    // The source folder must be intact too; a copy that failed part way removes nothing from it.
    EXPECT_EQ(snapshot(elsewhere.filePath("DURAND Paul")), patientFolder());
}

// A move onto another file system that runs out of room says so, as the
// shell does, and leaves both sides as they were.
TEST_F(FullDisk, AMoveThatDoesNotFitSaysSoAndMovesNothing)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("DURAND Paul");
    build(source, patientFolder());
    fill(64 * 1024);
    const FileTree before = everything();

    EXPECT_FALSE(platform::moveInto(source, onDisk("Patients")));

    EXPECT_EQ(errorsShown(), QStringList{QStringLiteral("Impossible de déplacer « %1 » vers « %2 » "
                                                        ": plus de place sur le disque. Rien n'a "
                                                        "été déplacé.")
                                             .arg(source, onDisk("Patients"))});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(snapshot(source), patientFolder());
}

TEST_F(FullDisk, AnItemWhoseTrashRecordCannotBeWrittenStaysWhereItIs)
{
    // A files and info trash at the disk's top keeps the trashed item on its own disk; the record
    // that cannot fit is the one placed in info.
    ASSERT_TRUE(QDir().mkpath(onDisk(".Trash-0/files")));
    ASSERT_TRUE(QDir().mkpath(onDisk(".Trash-0/info")));
    writeAll(onDisk("Patients/DUPONT Jean/compte rendu.txt"), "Consultation");
    fill();
    const FileTree before = everything();

    EXPECT_FALSE(platform::moveToTrash(onDisk("Patients/DUPONT Jean")));
    EXPECT_EQ(everything(), before);
}

// The user agreed to replace the folder already there, but the copy does not
// fit: the old folder must still stand where it was, not in the trash.
TEST_F(FullDisk, AReplaceThatDoesNotFitLeavesTheOldItemWhereItWas)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("DUPONT Jean");
    build(source, patientFolder());
    // The 128 KB file makes the new folder too big, while the old folder's trash record still
    // fits.
    writeAll(source + "/radio thorax.jpg", QByteArray(128 * 1024, 'x'));
    writeAll(onDisk("Patients/DUPONT Jean/compte rendu.txt"), "ancien compte rendu");
    // Room for the trash's record of the old folder, none for the new one.
    fill(16 * 1024);
    const FileTree before = everything();
    const FileTree sourceBefore = snapshot(source);
    // Answers Yes to the replace question the move asks before copying.
    platform::messageSeam::pressNext(platform::DialogButton::Yes);

    EXPECT_FALSE(platform::moveInto(source, onDisk("Patients")));

    EXPECT_EQ(errorsShown(), QStringList{QStringLiteral("Impossible de déplacer « %1 » vers « %2 » "
                                                        ": plus de place sur le disque. Rien n'a "
                                                        "été déplacé.")
                                             .arg(source, onDisk("Patients"))});
    // The old folder and its report are still in Patients, and nothing reached the trash.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(snapshot(source), sourceBefore);
}
