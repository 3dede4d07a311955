/*
 * Tests the INI helpers: the default settings path derived from the executable path, string and
 * boolean reads and writes, parsing of boolean text, write errors, cut long values and SplitText.
 * The SettingsFile fixture names the executable "Brisolt.exe" inside its folder, so an empty path
 * argument addresses "Brisolt.INI" beside it. The executable seam is set per case and reset so
 * later tests see the real path.
 */
#include "utils/tovu_ini.h"

#include "platform/base/Exceptions.h"
#include "platform/runtime/Executable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/WindowFixture.h"

namespace {

class SettingsFile : public ExecutableFolder {
protected:
    void SetUp() override
    {
        ExecutableFolder::SetUp();
        // From here GetDefaultIniPath resolves into the fixture folder.
        nameExecutable(QStringLiteral("Brisolt.exe"));
    }

    QString settingsPath() const { return inFolder("Brisolt.INI"); }
};

} // namespace

// The last dot of the file name starts the replaced extension, and a dot in a folder name does not
// count. A name with no extension gets ".INI" appended, and an empty path stays empty.
TEST(DefaultIniPath, ReplacesTheExecutableExtension)
{
    const struct {
        const char* executable;
        const char* settings;
    } cases[] = {
        {"/opt/Cabinet/Search.exe", "/opt/Cabinet/Search.INI"},
        {"/opt/Cabinet/Search", "/opt/Cabinet/Search.INI"},
        {"/opt/Old.Data/Search", "/opt/Old.Data/Search.INI"},
        {"/opt/Old.Data/a.b.exe", "/opt/Old.Data/a.b.INI"},
        {"/opt/ÉTUDE/Brisolt", "/opt/ÉTUDE/Brisolt.INI"},
        {"", ""},
    };
    for (const auto& c : cases) {
        platform::executableSeam::setPath(QString::fromUtf8(c.executable));
        EXPECT_EQ(GetDefaultIniPath(), QString::fromUtf8(c.settings)) << c.executable;
    }
    // Restores the real executable path for the tests that follow.
    platform::executableSeam::reset();
}

// Sections and keys match regardless of case. The explicit path and the empty path reach the same
// single file.
TEST_F(SettingsFile, EmptyPathMeansTheFileBesideTheExecutable)
{
    IniWriteString("DOSSIER", "DATA", "/home/cabinet", QString());
    EXPECT_EQ(IniReadString("dossier", "data", "défaut", settingsPath()), "/home/cabinet");
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "défaut", QString()), "/home/cabinet");
    IniWriteBool("AFFICHER", "DOSSIER", true, QString());
    EXPECT_TRUE(IniReadBool("afficher", "dossier", false, QString()));
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Files), QStringList{"Brisolt.INI"});
}

TEST_F(SettingsFile, BooleansAreWrittenAsOneAndZero)
{
    IniWriteBool("CASES_A_COCHER", "chk_DEBUT", true, QString());
    IniWriteBool("CASES_A_COCHER", "chk_LOG", false, QString());
    EXPECT_EQ(IniReadString("CASES_A_COCHER", "chk_DEBUT", "", QString()), "1");
    EXPECT_EQ(IniReadString("CASES_A_COCHER", "chk_LOG", "", QString()), "0");
}

// Text is read as an integer, in decimal, with 0x, 0X or $ as hex, with a sign or leading blanks,
// and any nonzero value is true. Text that does not parse ("", "yes", "0x", "1a", "$", or
// "99999999999", which is too large) yields the default, so it differs between the two columns.
TEST_F(SettingsFile, BooleanTexts)
{
    const struct {
        const char* text;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } cases[] = {
        {"1", true, true},     {"0", false, false},          {"2", true, true},
        {"-1", true, true},    {"0x10", true, true},         {"$A", true, true},
        {"0x0", false, false}, {"0X0", false, false},        {"", false, true},
        {"yes", false, true},  {"  7", true, true},          {"+0", false, false},
        {"x1", true, true},    {"0x", false, true},          {"1a", false, true},
        {"$", false, true},    {"99999999999", false, true},
    };
    for (const auto& c : cases) {
        IniWriteString("B", "v", QString::fromUtf8(c.text), QString());
        EXPECT_EQ(IniReadBool("B", "v", false, QString()), c.whenDefaultFalse) << c.text;
        EXPECT_EQ(IniReadBool("B", "v", true, QString()), c.whenDefaultTrue) << c.text;
    }
    // A missing key yields the default.
    EXPECT_FALSE(IniReadBool("B", "missing", false, QString()));
    EXPECT_TRUE(IniReadBool("B", "missing", true, QString()));
}

TEST_F(SettingsFile, ReadOnlySettingsFileRaisesTheWriteError)
{
    store(settingsPath(), "[DOSSIER]\r\nDATA=/home\r\n");
    QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::ReadGroup);
    // The unary + turns the captureless lambdas into function pointers, so both share one type in
    // the initializer list.
    for (auto write : {+[] { IniWriteString("DOSSIER", "DATA", "/tmp", QString()); },
                       +[] { IniWriteBool("AFFICHER", "DOSSIER", true, QString()); }}) {
        try {
            write();
            FAIL() << "no error";
        } catch (const platform::EIniFileException& error) {
            EXPECT_EQ(error.message(), "Impossible d'écrire dans " + settingsPath());
        }
    }
    // The failed writes left the file's value unchanged.
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", QString()), "/home");
}

// With no executable path, there is no default file: reads return their defaults, writes throw,
// and no ".INI" appears in the current folder.
TEST_F(SettingsFile, NoSettingsPathReadsDefaultsAndRefusesWrites)
{
    platform::executableSeam::setPath(QString());
    ASSERT_EQ(GetDefaultIniPath(), QString());
    EXPECT_EQ(IniReadString("s", "k", "défaut", QString()), "défaut");
    EXPECT_TRUE(IniReadBool("s", "k", true, QString()));
    EXPECT_THROW(IniWriteString("s", "k", "v", QString()), platform::EIniFileException);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(".INI")));
}

// A 3000-character value reads back as its first 2047 characters.
TEST_F(SettingsFile, LongValuesComeBackCut)
{
    IniWriteString("DOSSIER", "DATA", QString(3000, u'é'), QString());
    EXPECT_EQ(IniReadString("DOSSIER", "DATA", "", QString()), QString(2047, u'é'));
}

// Per the table: empty text gives no parts, and one trailing separator adds no empty part ("a:b:"
// gives a, b, but "a:b::" gives a, b, ""). An empty separator keeps the whole text. Matching runs
// left to right without overlap ("a--b---c" gives a, b, -c) and is case-sensitive.
TEST(SplitText, CutsAtEverySeparator)
{
    const struct {
        const char* text;
        const char* separator;
        QStringList parts;
    } cases[] = {
        {"", ":", {}},
        {"abc", ":", {"abc"}},
        {"120:80:354:399", ":", {"120", "80", "354", "399"}},
        {"a:b:", ":", {"a", "b"}},
        {"a:b::", ":", {"a", "b", ""}},
        {":a", ":", {"", "a"}},
        {"a::b", ":", {"a", "", "b"}},
        {":", ":", {""}},
        {"::", ":", {"", ""}},
        {"a:b", "", {"a:b"}},
        {"", "", {}},
        {"a--b---c", "--", {"a", "b", "-c"}},
        {"xAx", "a", {"xAx"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)), c.parts)
            << '"' << c.text << "\" at \"" << c.separator << '"';
}
