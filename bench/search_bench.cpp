// One run, one fixture: the cost of a search keystroke in the window (A)
// beside its floor (F0: reading the folder at all), the least a search must
// do (F1: read, decode, match ignoring case, sort in the locale), the list
// view alone (V) and find(1). See bench/README.md for how to run it.
#include "app/Resources.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Executable.h"
#include "platform/LocaleSort.h"
#include "platform/MessageBox.h"
#include "platform/StyleManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// ---- Fixture: patient-like names, fixed seed ----

const char* const kLastNames[] = {"DUPONT", "DUPOND", "DUPUIS", "DURAND", "DUMAS", "DUBOIS",
                                  "MARTIN", "BERNARD", "PETIT", "LEFÈVRE", "BÉRANGER",
                                  "GÉRARD", "MOREAU", "FRANÇOIS", "CHÂTELAIN", "ROUSSEAU"};
const char* const kSyllables[] = {"BA", "BE", "BO", "CA", "CHA", "DA", "DE", "DU", "FA", "GA", "GO",
                                  "LA", "LE", "LO", "MA", "ME", "MO", "NA", "PA", "PE", "RA", "RI",
                                  "RO", "SA", "SE", "TA", "TI", "VA", "VI", "ZE"};
const char* const kFirstNames[] = {"Jean", "Paul", "Marie", "Anne", "Luc", "Pierre", "Louis",
                                   "Sophie", "Claire", "Marc", "Julie", "Thomas", "Nicolas", "Camille"};
const char* const kAccentedFirstNames[] = {"Hélène", "Jérôme", "Léa", "Chloé", "Agnès", "Zoé",
                                           "Noël", "Gaëlle", "François", "Céline", "Clémence"};

template <size_t N>
const char* pick(std::mt19937& random, const char* const (&from)[N])
{
    return from[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// LASTNAME Firstname year: a fifth are common surnames, the rest made of
// syllables; about 30% carry an accent, about 5% are plain files, and a few
// hidden entries lie among them.
void makeFixture(const QString& folder, int count)
{
    std::mt19937 random(20241213u + unsigned(count));
    std::uniform_real_distribution<double> chance(0, 1);
    QDir dir(folder);
    for (int i = 0; i < count; ++i) {
        QString lastName;
        if (chance(random) < 0.2) {
            lastName = QString::fromUtf8(pick(random, kLastNames));
        } else {
            const int syllables = 2 + int(chance(random) * 2);
            for (int s = 0; s < syllables; ++s)
                lastName += QString::fromUtf8(pick(random, kSyllables));
        }
        const bool accented = chance(random) < 0.28;
        const QString firstName = QString::fromUtf8(accented ? pick(random, kAccentedFirstNames)
                                                             : pick(random, kFirstNames));
        QString name = QStringLiteral("%1 %2 %3 %4")
                           .arg(lastName, firstName)
                           .arg(1920 + int(chance(random) * 100))
                           .arg(i);
        if (i % 5000 == 7)
            name.prepend(QLatin1Char('.'));
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (chance(random) < 0.05)
            ::close(::open((path + ".pdf").constData(), O_CREAT | O_WRONLY, 0644));
        else
            ::mkdir(path.constData(), 0755);
    }
}

struct Fixture {
    int entries;
    QString folder;
};

// ---- Keystrokes ----

struct Keystroke {
    const char* label;
    bool beginsWith;
    const char* before; // the text before the keystroke
    const char* after;  // the text after it
};

// The window searches from two characters on, so "contains e" is typed as
// "e*", whose pattern "*e**" is the pattern "*e*" of the other paths.
const Keystroke kKeystrokes[] = {
    {"du", true, "d", "du"},          {"dup", true, "du", "dup"},
    {"dupo", true, "dup", "dupo"},    {"dupon", true, "dupo", "dupon"},
    {"backspace", true, "dupon", "dupo"}, {"jean", false, "jea", "jean"},
    {"e", false, "e", "e*"},
};

QString searchedText(const Keystroke& k) { return QString::fromUtf8(k.after).remove(QLatin1Char('*')); }

// ---- Measures ----

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return 0;
}

// The resident size when the timed part starts; the kernel's peak is reset to it.
long g_residentAtStart = 0;

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    g_residentAtStart = statusKiB("VmRSS:");
}

// peak_MiB: the process's resident peak during the run (the fixture, the
// window and the libraries included); growth_MiB: how far the run took it
// above the resident size it started from.
void record(benchmark::State& state, Clock::duration elapsed, int entries, qsizetype rows)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const long peak = statusKiB("VmHWM:");
    state.SetIterationTime(seconds);
    state.counters["ns_per_entry"] = seconds * 1e9 / entries;
    state.counters["rows"] = double(rows);
    state.counters["peak_MiB"] = double(peak) / 1024.0;
    state.counters["growth_MiB"] = double(peak - g_residentAtStart) / 1024.0;
}

// F0: the floor, reading the folder and discarding the names.
qsizetype bareReaddir(const QString& folder)
{
    qsizetype entries = 0;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = readdir(dir)) {
        benchmark::DoNotOptimize(entry->d_name[0]);
        ++entries;
    }
    closedir(dir);
    return entries;
}

// F1: every name decoded and case-folded, matched, the hits sorted in fr_FR.
QStringList leastSearch(const QString& folder, const Keystroke& k)
{
    const QString text = searchedText(k).toCaseFolded();
    QStringList hits;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QString::fromUtf8(entry->d_name);
        const QString folded = name.toCaseFolded();
        if (k.beginsWith ? folded.startsWith(text) : folded.contains(text))
            hits.append(name);
    }
    closedir(dir);
    return platform::sortedForLocale(std::move(hits), QLocale(QStringLiteral("fr_FR")));
}

qsizetype runFind(const QString& folder, const Keystroke& k)
{
    const QString text = searchedText(k);
    const QString pattern = k.beginsWith ? text + QLatin1Char('*') : QLatin1Char('*') + text + QLatin1Char('*');
    QProcess find;
    find.start(QStringLiteral("find"), {folder, QStringLiteral("-maxdepth"), QStringLiteral("1"),
                                        QStringLiteral("-iname"), pattern});
    find.waitForFinished(-1);
    return find.readAllStandardOutput().count('\n');
}

// ---- The window ----

TForm1* g_window = nullptr;

// The window as the keys typed before this one left it: the list holds the
// result of the text before (none for a text too short to search), not the
// rows of whichever benchmark ran last.
void prepareWindow(const QString& folder, const Keystroke& k)
{
    g_window->ListBox1->clear();
    g_window->JvDirectory_DATA->setText(folder);
    if (g_window->chk_DEBUT->isChecked() != k.beginsWith)
        g_window->chk_DEBUT->setChecked(k.beginsWith);
    g_window->Cherche->setEditText(QString::fromUtf8(k.before));
    g_window->BTN_Chercher->trigger();
    QCoreApplication::processEvents();
    g_window->Cherche->lineEdit()->setFocus();
    g_window->Cherche->lineEdit()->end(false);
}

// A: one keystroke in the search box, until the list has painted its rows.
void windowKeystroke(const Keystroke& k)
{
    QLineEdit* edit = g_window->Cherche->lineEdit();
    const QString before = QString::fromUtf8(k.before), after = QString::fromUtf8(k.after);
    if (after.size() < before.size())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClick(edit, after.back().toLatin1());
    QCoreApplication::processEvents();
}

double percentile(const std::vector<double>& values, double p)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const size_t index = std::min(sorted.size() - 1, size_t(p * (sorted.size() - 1) + 0.5));
    return sorted[index];
}

// One timed run per repetition, so repetitions of every benchmark can be
// interleaved; p50 and p95 are taken over the repetitions.
void configure(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentile(v, 0.50); })
        ->ComputeStatistics("p95", [](const std::vector<double>& v) { return percentile(v, 0.95); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return percentile(v, 1.0); });
}

std::vector<Fixture> g_fixtures;
QStringList g_viewRows;

void registerAll()
{
    for (const Fixture& f : g_fixtures) {
        const QString size = QString::number(f.entries);
        for (const Keystroke& k : kKeystrokes) {
            const std::string suffix = "/" + size.toStdString() + "/" + k.label;
            configure(benchmark::RegisterBenchmark(("F0" + suffix).c_str(), [f](benchmark::State& state) {
                for (auto _ : state) {
                    resetPeakResident();
                    const auto start = Clock::now();
                    const qsizetype n = bareReaddir(f.folder);
                    record(state, Clock::now() - start, f.entries, n);
                }
            }));
            configure(benchmark::RegisterBenchmark(("F1" + suffix).c_str(), [f, k](benchmark::State& state) {
                for (auto _ : state) {
                    resetPeakResident();
                    const auto start = Clock::now();
                    const QStringList rows = leastSearch(f.folder, k);
                    record(state, Clock::now() - start, f.entries, rows.size());
                }
            }));
            configure(benchmark::RegisterBenchmark(("A" + suffix).c_str(), [f, k](benchmark::State& state) {
                for (auto _ : state) {
                    prepareWindow(f.folder, k);
                    resetPeakResident();
                    const auto start = Clock::now();
                    windowKeystroke(k);
                    record(state, Clock::now() - start, f.entries, g_window->ListBox1->count());
                }
            }));
            configure(benchmark::RegisterBenchmark(("find" + suffix).c_str(), [f, k](benchmark::State& state) {
                for (auto _ : state) {
                    resetPeakResident();
                    const auto start = Clock::now();
                    const qsizetype n = runFind(f.folder, k);
                    record(state, Clock::now() - start, f.entries, n);
                }
            }));
        }
    }
    // V: the list view alone, refilled with fresh rows (freeing the previous
    // ones, as a search does), until it has painted.
    for (int rows : {1000, 10000, 200000}) {
        configure(benchmark::RegisterBenchmark(("V/" + std::to_string(rows)).c_str(), [rows](benchmark::State& state) {
            platform::ListBox* list = g_window->ListBox1;
            for (auto _ : state) {
                QStringList fresh;
                fresh.reserve(rows);
                for (int i = 0; i < rows; ++i)
                    fresh.append(QString(g_viewRows.at(i).constData(), g_viewRows.at(i).size()));
                list->setSorted(false);
                list->setItems(g_viewRows.mid(0, 1));
                QCoreApplication::processEvents();
                resetPeakResident();
                const auto start = Clock::now();
                list->clear();
                list->setItems(std::move(fresh));
                list->setItemIndex(0);
                QCoreApplication::processEvents();
                record(state, Clock::now() - start, rows, list->count());
            }
        }));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANG", "fr_FR.UTF-8");
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Brisolt"));
    initApplicationResources();
    platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false);
    platform::messageSeam::enable();
    platform::commandLineSeam::setArguments({});

    QTemporaryDir root;
    platform::executableSeam::setPath(root.filePath(QStringLiteral("Brisolt")));
    for (int entries : {1000, 20000, 200000}) {
        const QString folder = root.filePath(QStringLiteral("data%1").arg(entries));
        QDir().mkpath(folder);
        makeFixture(folder, entries);
        g_fixtures.push_back({entries, folder});
    }
    g_viewRows = QDir(g_fixtures.back().folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    TForm1 window;
    g_window = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
