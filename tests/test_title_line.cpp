#include "platform/text/DateFormat.h"
#include "platform/runtime/Executable.h"
#include "utils/tovu_ini.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include "tests/support/ProjectVersion.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

using platform::FileVersion;

// The executable stands in a temporary folder, written on 3 February 2022.
class TitleLine : public ::testing::Test {
protected:
    void TearDown() override { platform::executableSeam::reset(); }

    QString placeExecutable(const QString& fileName)
    {
        const QString path = m_dir.filePath(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2022, 2, 3), QTime(10, 30)),
                                     QFileDevice::FileModificationTime));
        platform::executableSeam::setPath(path);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(TitleLine, ComposesNameVersionEmptyNoteAndDate)
{
    placeExecutable(QStringLiteral("search.exe"));
    platform::executableSeam::setVersion(FileVersion{22, 2, 3, 0});
    EXPECT_EQ(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("SEARCH 22.2 | Korvel ***{:-  | 03/02/2022"));
}

TEST_F(TitleLine, PutsTheNoteInItsSlotUnchanged)
{
    placeExecutable(QStringLiteral("Brisolt"));
    platform::executableSeam::setVersion(FileVersion{1, 21, 3, 0});
    EXPECT_EQ(BuildTitleLine(QStringLiteral("%1 note"), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("BRISOLT 1.21 | Korvel ***{:- %1 note | 03/02/2022"));
}

TEST_F(TitleLine, WithoutVersionInformationShowsAllBitsSet)
{
    placeExecutable(QStringLiteral("Brisolt"));
    platform::executableSeam::setVersion(std::nullopt);
    EXPECT_EQ(GetExeVersion(), QStringLiteral("65535.65535"));
    EXPECT_TRUE(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy"))
                    .startsWith(QStringLiteral("BRISOLT 65535.65535 | ")));
}

TEST_F(TitleLine, VersionIsMajorAndMinorWithoutLeadingZeros)
{
    for (const auto& [version, text] :
         {std::pair{FileVersion{1, 5, 0, 0}, "1.5"}, std::pair{FileVersion{10, 12, 1, 7}, "10.12"},
          std::pair{FileVersion{65535, 0, 9, 9}, "65535.0"}}) {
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
    EXPECT_TRUE(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")).startsWith(QStringLiteral("A.B ")));
}

TEST_F(TitleLine, CaseChangesTouchOnlyAsciiLetters)
{
    placeExecutable(QStringLiteral("été"));
    EXPECT_EQ(GetExeBaseName(false), QStringLiteral("été"));
    EXPECT_EQ(GetExeBaseName(true), QStringLiteral("éTé"));
    EXPECT_TRUE(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")).startsWith(QStringLiteral("éTé ")));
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
    platform::executableSeam::setPath(m_dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QString());
    EXPECT_TRUE(BuildTitleLine(QString(), QStringLiteral("dd/mm/yyyy")).endsWith(QStringLiteral("| ")));
    platform::executableSeam::setPath(m_dir.path());
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QString());
}

TEST_F(TitleLine, DateFollowsALinkToItsTarget)
{
    const QString target = placeExecutable(QStringLiteral("real"));
    const QString link = m_dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    platform::executableSeam::setPath(link);
    EXPECT_EQ(GetExeFileDate(QStringLiteral("dd/mm/yyyy")), QStringLiteral("03/02/2022"));
}

TEST(DateFormat, UsesTheLocaleDateSeparator)
{
    const QDate date(2022, 2, 3);
    EXPECT_EQ(platform::formatDate(QStringLiteral("dd/mm/yyyy"), date, QLocale(QStringLiteral("fr_FR"))),
              QStringLiteral("03/02/2022"));
    EXPECT_EQ(platform::formatDate(QStringLiteral("dd/mm/yyyy"), date, QLocale(QStringLiteral("de_DE"))),
              QStringLiteral("03.02.2022"));
    EXPECT_EQ(platform::formatDate(QStringLiteral("yyyy/mm/dd"), date, QLocale(QStringLiteral("nl_NL"))),
              QStringLiteral("2022-02-03"));
    EXPECT_EQ(platform::formatDate(QStringLiteral("d/m/yy"), date, QLocale(QStringLiteral("fr_FR"))),
              QStringLiteral("3/2/22"));
}

} // namespace
