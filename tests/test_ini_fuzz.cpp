#include "platform/text/IniFile.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextFile.h"
#include "support/QtPrinting.h"
#include "utils/tovu_ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

// Random files thrown at the INI reader and writer and at the journal tidy:
// nothing may crash, a write must read back and leave the other lines alone,
// byte for byte, and a tidy may add or remove empty lines only.
//
// A long run needs no change of code: BRISOLT_FUZZ_ITERATIONS sets the number
// of files per test and BRISOLT_FUZZ_SEED the seed.
namespace {

int iterations()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("BRISOLT_FUZZ_ITERATIONS", &given);
    return given ? count : 1500;
}

unsigned seed()
{
    bool given = false;
    const unsigned value = qEnvironmentVariable("BRISOLT_FUZZ_SEED").toUInt(&given);
    return given ? value : 20241213;
}

class RandomFiles {
public:
    explicit RandomFiles(unsigned seed) : m_rng(seed) {}

    QByteArray file()
    {
        static const char* const marks[] = {"", "", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        // Pieces that matter to the parsers, mixed with raw bytes.
        static const QByteArray pieces[] = {
            "[",
            "]",
            "=",
            ";",
            "\r",
            "\n",
            "\r\n",
            " ",
            "\t",
            "\v",
            "\"",
            "'",
            "s1",
            "k1",
            "S1",
            "K1",
            "x",
            "\xC3\xA9",
            "\xE9",
            "\x85",
            "\xC2",
            "\xE2\x80\xA8",
            QByteArray("\0", 1),
            "\xFF",
            "\xD8",
            "\xEF\xBB\xBF",
            "\xFF\xFE",
            "\xFE\xFF",
        };
        QByteArray bytes = marks[pick(std::size(marks))];
        const std::size_t length = pick(120);
        for (std::size_t i = 0; i < length; ++i) {
            if (pick(4) == 0)
                bytes.append(static_cast<char>(pick(256)));
            else
                bytes.append(pieces[pick(std::size(pieces))]);
        }
        return bytes;
    }

    QString name(const char* prefix) { return QLatin1String(prefix) + QString::number(pick(3)); }

    // A section name as folder names make them: now and then with brackets,
    // blanks and line breaks, anywhere but at its start.
    QString sectionName()
    {
        static const char16_t extras[] = {u'[', u']', u' ', u'\r', u'\n'};
        QString text = name("s");
        for (std::size_t i = pick(4); i > 0; --i)
            text.insert(qsizetype(pick(std::size_t(text.size())) + 1),
                        QChar(extras[pick(std::size(extras))]));
        return text;
    }

    QString value()
    {
        QString text;
        for (std::size_t i = pick(12) + 1; i > 0; --i)
            text.append(QChar(u'a' + static_cast<char16_t>(pick(26))));
        return text;
    }

private:
    std::size_t pick(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_rng);
    }

    std::mt19937 m_rng;
};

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
    RandomFiles m_random{seed()};
};

} // namespace

TEST_F(IniFuzz, ReadsAndWritesAnyFile)
{
    for (int i = 0, count = iterations(); i < count; ++i) {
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
    for (int i = 0, count = iterations(); i < count; ++i) {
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
