#include "platform/text/IniFile.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextFile.h"
#include "support/QtPrinting.h"
#include "support/RandomIniFiles.h"
#include "utils/tovu_ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Random files thrown at the INI reader and writer and at the journal tidy:
// nothing may crash, a write must read back and leave the other lines alone,
// byte for byte, and a tidy may add or remove empty lines only.
//
namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QStringList linesOf(const QString& path)
{
    return platform::splitLines(platform::decodeText(bytesOf(path)).text);
}

// The lines as bytes, one Latin-1 character a byte, so lines compare byte for
// byte; UTF-16 files, read unit by unit, compare as they decode.
QStringList rawLinesOf(const QString& path)
{
    QByteArray bytes = bytesOf(path);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return platform::splitLines(platform::decodeText(bytes).text);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return platform::splitLines(QString::fromLatin1(bytes));
}

QStringList nonEmpty(QStringList lines)
{
    lines.removeAll(QString());
    return lines;
}

// How many lines of `before` are not found, in order, in `after`.
int linesLost(const QStringList& before, const QStringList& after)
{
    int lost = 0;
    qsizetype next = 0;
    for (const QString& line : before) {
        const qsizetype found = after.indexOf(line, next);
        if (found < 0)
            ++lost;
        else
            next = found + 1;
    }
    return lost;
}

class IniFuzz : public ::testing::Test {
protected:
    void store(const QByteArray& bytes)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath("random.INI");
    RandomFiles m_random{fuzzSeed()};
};

} // namespace

TEST_F(IniFuzz, ReadsAndWritesAnyFile)
{
    for (int i = 0, count = fuzzIterations(); i < count; ++i) {
        const QByteArray content = m_random.file();
        store(content);
        const QString section = m_random.sectionName();
        const QString key = m_random.name("k");
        EXPECT_LE(platform::ini::readString(m_path, section, key, "d").size(),
                  platform::ini::maxValueLength);

        const QStringList before = linesOf(m_path);
        const QStringList rawBefore = rawLinesOf(m_path);
        const QString value = m_random.value();
        QString failure;
        ASSERT_TRUE(platform::ini::writeString(m_path, section, key, value, failure));
        const QStringList after = linesOf(m_path);

        const std::string file =
            "file: " + content.toHex().toStdString() + " section: " + section.toStdString();
        EXPECT_EQ(platform::ini::readString(m_path, section, key, "d"), value) << file;
        EXPECT_LE(linesLost(before, after), 1) << file;
        EXPECT_LE(linesLost(rawBefore, rawLinesOf(m_path)), 1) << file;
        EXPECT_LE(after.size(), before.size() + 2);
    }
}

TEST_F(IniFuzz, TidyOnlyAddsOrRemovesEmptyLines)
{
    for (int i = 0, count = fuzzIterations(); i < count; ++i) {
        const QByteArray content = m_random.file();
        store(content);
        const QStringList before = linesOf(m_path);
        const QStringList rawBefore = rawLinesOf(m_path);
        TidyIniFile(m_path, i % 2 == 0);
        EXPECT_EQ(nonEmpty(linesOf(m_path)), nonEmpty(before))
            << "file: " << content.toHex().toStdString();
        EXPECT_EQ(nonEmpty(rawLinesOf(m_path)), nonEmpty(rawBefore))
            << "file: " << content.toHex().toStdString();
    }
}
