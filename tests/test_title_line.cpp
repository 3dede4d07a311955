#include "platform/runtime/Executable.h"
#include "utils/tovu_ini.h"

#include "tests/support/ProjectVersion.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WindowFixture.h"
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using platform::FileVersion;

// The executable stands in a temporary folder, written on 3 February 2022.
class TitleLine : public ExecutableFolder {
protected:
    QString placeExecutable(const QString& fileName)
    {
        const QString path = inFolder(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2022, 2, 3), QTime(10, 30)),
                                     QFileDevice::FileModificationTime));
        platform::executableSeam::setPath(path);
        return path;
    }
};

struct TitleCase {
    const char* name;
    const char* executable;
    std::optional<FileVersion> version;
    const char* note;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out)
{
    *out << c.name;
}

class TitleLines : public TitleLine, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleLines, ComposeNameVersionNoteAndDate)
{
    placeExecutable(QString::fromUtf8(GetParam().executable));
    platform::executableSeam::setVersion(GetParam().version);
    EXPECT_EQ(BuildTitleLine(QString::fromUtf8(GetParam().note), QStringLiteral("dd/mm/yyyy")),
              QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(
    Executables, TitleLines,
    ::testing::Values(TitleCase{"EmptyNote", "search.exe", FileVersion{22, 2, 3, 0}, "",
                                "SEARCH 22.2 | Korvel ***{:-  | 03/02/2022"},
                      TitleCase{"NoteInItsSlotUnchanged", "Brisolt", FileVersion{1, 21, 3, 0},
                                "%1 note", "BRISOLT 1.21 | Korvel ***{:- %1 note | 03/02/2022"},
                      TitleCase{"NoVersionInformationShowsAllBitsSet", "Brisolt", std::nullopt, "",
                                "BRISOLT 65535.65535 | Korvel ***{:-  | 03/02/2022"},
                      TitleCase{"OnlyTheLastExtensionDropped", "a.b.exe", FileVersion{2, 0, 0, 0},
                                "", "A.B 2.0 | Korvel ***{:-  | 03/02/2022"},
                      TitleCase{"OnlyAsciiLettersUpperCased", "été", FileVersion{2, 0, 0, 0}, "",
                                "éTé 2.0 | Korvel ***{:-  | 03/02/2022"}),
    [](const ::testing::TestParamInfo<TitleCase>& test) { return std::string(test.param.name); });

TEST_F(TitleLine, VersionIsMajorAndMinorWithoutLeadingZeros)
{
    for (const auto& [version, text] :
         {std::pair{std::optional{FileVersion{1, 5, 0, 0}}, "1.5"},
          std::pair{std::optional{FileVersion{10, 12, 1, 7}}, "10.12"},
          std::pair{std::optional{FileVersion{65535, 0, 9, 9}}, "65535.0"},
          std::pair{std::optional<FileVersion>(), "65535.65535"}}) {
        platform::executableSeam::setVersion(version);
        EXPECT_EQ(GetExeVersion(), QString::fromLatin1(text));
    }
}

TEST_F(TitleLine, TheBuildCarriesTheProjectVersion)
{
    EXPECT_EQ(GetExeVersion(), projectMajorMinor());
}

TEST_F(TitleLine, BaseNameDropsOnlyTheLastExtension)
{
    placeExecutable(QStringLiteral("a.b.exe"));
    EXPECT_EQ(GetExeBaseName(false), QStringLiteral("a.b"));
    EXPECT_EQ(GetExeBaseName(true), QStringLiteral("A.B"));
}

TEST_F(TitleLine, CaseChangesTouchOnlyAsciiLetters)
{
    placeExecutable(QStringLiteral("été"));
    EXPECT_EQ(GetExeBaseName(false), QStringLiteral("été"));
    EXPECT_EQ(GetExeBaseName(true), QStringLiteral("éTé"));
}

TEST_F(TitleLine, FolderKeepsItsCaseAndEndsInADelimiter)
{
    platform::executableSeam::setPath(QStringLiteral("/Cabinet/ÉTUDE/Search"));
    EXPECT_EQ(GetExeFolder(), QStringLiteral("/Cabinet/ÉTUDE/"));
    platform::executableSeam::setPath(QStringLiteral("Search"));
    EXPECT_EQ(GetExeFolder(), QStringLiteral("/"));
}

TEST_F(TitleLine, AnUnreadableDateLeavesTheLineEndingInABlank)
{
    platform::executableSeam::setPath(inFolder(QStringLiteral("missing")));
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QString());
    EXPECT_TRUE(
        BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")).endsWith(QStringLiteral("| ")));
    platform::executableSeam::setPath(m_root.path());
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QString());
}

TEST_F(TitleLine, DateFollowsALinkToItsTarget)
{
    const QString target = placeExecutable(QStringLiteral("real"));
    const QString link = inFolder(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    platform::executableSeam::setPath(link);
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QStringLiteral("03/02/2022"));
}

} // namespace
