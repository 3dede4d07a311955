/*
 * Builds a benchmark folder of patient-like entries once and reuses it on later runs.
 * fixtureFolder checks for a marker file, and only when the marker is absent does it wipe the
 * folder, regenerate every entry with makeFixture, and then create the marker. Generation is
 * seeded from the entry count, so the same count yields the same names on every run.
 */
#include "bench/Fixture.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kLastNames[] = {
    "DUPONT", "DUPOND",  "DUPUIS",   "DURAND", "DUMAS",  "DUBOIS",   "MARTIN",    "BERNARD",
    "PETIT",  "LEFÈVRE", "BÉRANGER", "GÉRARD", "MOREAU", "FRANÇOIS", "CHÂTELAIN", "ROUSSEAU"};
const char* const kSyllables[] = {"BA", "BE", "BO", "CA", "CHA", "DA", "DE", "DU", "FA", "GA",
                                  "GO", "LA", "LE", "LO", "MA",  "ME", "MO", "NA", "PA", "PE",
                                  "RA", "RI", "RO", "SA", "SE",  "TA", "TI", "VA", "VI", "ZE"};
const char* const kFirstNames[] = {"Jean",   "Paul",   "Marie",   "Anne",   "Luc",
                                   "Pierre", "Louis",  "Sophie",  "Claire", "Marc",
                                   "Julie",  "Thomas", "Nicolas", "Camille"};
const char* const kAccentedFirstNames[] = {"Hélène",   "Jérôme", "Léa",     "Chloé",
                                           "Agnès",    "Zoé",    "Noël",    "Gaëlle",
                                           "François", "Céline", "Clémence"};

template <size_t N>
const char* pick(std::mt19937& random, const char* const (&from)[N])
{
    // Picks uniformly over all N elements; the array size is deduced from the reference, so every
    // table above can be passed directly.
    return from[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// LASTNAME Firstname year: a fifth are common surnames, the rest made of
// syllables; about 30% carry an accent, about 5% are plain files, and a few
// hidden entries lie among them.
void makeFixture(const QString& folder, int count)
{
    // Adding the count gives each fixture size its own sequence while keeping each size
    // reproducible.
    std::mt19937 random(20241213u + unsigned(count));
    std::uniform_real_distribution<double> chance(0, 1);
    QDir dir(folder);
    // Every entry draws from the same generator in a fixed order, so adding or reordering a draw
    // changes every later name.
    for (int i = 0; i < count; ++i) {
        QString lastName;
        if (chance(random) < 0.2) {
            lastName = QString::fromUtf8(pick(random, kLastNames));
        } else {
            // chance is in [0,1), so the result is 2 or 3 syllables.
            const int syllables = 2 + int(chance(random) * 2);
            for (int s = 0; s < syllables; ++s)
                lastName += QString::fromUtf8(pick(random, kSyllables));
        }
        const bool accented = chance(random) < 0.28;
        const QString firstName = QString::fromUtf8(accented ? pick(random, kAccentedFirstNames)
                                                             : pick(random, kFirstNames));
        // Produces names like "DUPONT Jean 1957 42", with years from 1920 to 2019; the trailing
        // index keeps names unique.
        QString name = QStringLiteral("%1 %2 %3 %4")
                           .arg(lastName, firstName)
                           .arg(1920 + int(chance(random) * 100))
                           .arg(i);
        // Entries 7, 5007, 10007 and so on get a leading dot, so 20000 entries give 4 hidden ones
        // and 1000 entries give 1.
        if (i % 5000 == 7)
            name.prepend(QLatin1Char('.'));
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // The roughly 5% of entries that are files get ".pdf" appended and stay empty; all others
        // become directories.
        if (chance(random) < 0.05)
            ::close(::open((path + ".pdf").constData(), O_CREAT | O_WRONLY, 0644));
        else
            ::mkdir(path.constData(), 0755);
    }
}

} // namespace

QString fixtureFolder(const QString& root, int entries)
{
    const QString folder = QDir(root).filePath(QStringLiteral("data%1").arg(entries));
    const QString complete = QDir(root).filePath(QStringLiteral("data%1.complete").arg(entries));
    // The marker is created only after generation finishes, so an interrupted run leaves no marker
    // and the next call rebuilds from scratch.
    if (!QFile::exists(complete)) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        makeFixture(folder, entries);
        QFile(complete).open(QIODevice::WriteOnly);
    }
    return folder;
}
