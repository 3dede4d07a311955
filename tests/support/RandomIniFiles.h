#pragma once

#include <QByteArray>
#include <QString>

#include <random>

// Random INI files, and names and values to write into them, for the tests
// that throw them at the INI engine and the journal tidy.
//
// A long run needs no change of code: BRISOLT_FUZZ_ITERATIONS sets the number
// of files per test and BRISOLT_FUZZ_SEED the seed.
inline int fuzzIterations()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("BRISOLT_FUZZ_ITERATIONS", &given);
    return given ? count : 1500;
}

inline unsigned fuzzSeed()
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
