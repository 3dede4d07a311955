// One run, one set of fixtures: the cost of a search keystroke in the window
// (A) beside its floor (F0: reading the folder at all), the lean floor of a
// full sort (F1: the window's own matching, then one buffer of ICU sort keys
// sorted), the list view alone (V) and find(1). See bench/README.md.
#include "app/Unit1.h"
#include "bench/Fixture.h"
#include "bench/Keystrokes.h"
#include "bench/WindowWorld.h"
#include "platform/files/DirectoryListing.h"
#include "platform/text/LocaleOrder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <numeric>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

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

// peak_MiB: the process's resident peak during the run (the window and the
// libraries included); growth_MiB: how far the run took it above the resident
// size it started from.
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

// F1: the window's own listing and byte matching, then every row's ICU sort
// key in one buffer and one sort: the least a search that orders every row
// before showing any must do.
qsizetype leanFullSort(const QString& folder, const Keystroke& k)
{
    const platform::NameList names = platform::listMatchingEntries(folder + '/', namePattern(k));
    std::vector<uint32_t> rows(size_t(names.size()));
    std::iota(rows.begin(), rows.end(), 0u);
    platform::LocaleOrder order(names, std::move(rows), QLocale(QStringLiteral("fr_FR")), INT_MAX);
    benchmark::DoNotOptimize(order.at(0));
    return names.size();
}

qsizetype runFind(const QString& folder, const Keystroke& k)
{
    QProcess find;
    find.start(QStringLiteral("find"), {folder, QStringLiteral("-maxdepth"), QStringLiteral("1"),
                                        QStringLiteral("-iname"), namePattern(k)});
    find.waitForFinished(-1);
    return find.readAllStandardOutput().count('\n');
}

// ---- The window ----

TForm1* g_window = nullptr;

void searchAndSettle(const QString& text, bool beginsWith)
{
    g_window->Cherche->setEditText(QStringLiteral("x"));
    if (g_window->chk_DEBUT->isChecked() != beginsWith)
        g_window->chk_DEBUT->setChecked(beginsWith);
    g_window->Cherche->setEditText(text);
    g_window->BTN_Chercher->trigger();
    while (g_window->ListBox1->sortPending())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The window as typing leaves it before the key: the list holds the result
// of the search before (a large one before "du" and contains "e"), the box
// the text before the key, the mode the key's.
void prepareWindow(const QString& folder, const Keystroke& k)
{
    g_window->JvDirectory_DATA->setText(folder);
    searchAndSettle(QString::fromUtf8(k.listed), k.listedBeginsWith);
    g_window->Cherche->setEditText(QString::fromUtf8(k.before));
    if (g_window->chk_DEBUT->isChecked() != k.beginsWith)
        g_window->chk_DEBUT->setChecked(k.beginsWith);
    g_window->Cherche->lineEdit()->setFocus();
    g_window->Cherche->lineEdit()->end(false);
}

// A: one keystroke in the search box, until the list has painted its rows.
void windowKeystroke(const Keystroke& k)
{
    QLineEdit* edit = g_window->Cherche->lineEdit();
    if (k.backspace())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClick(edit, k.key());
    QCoreApplication::processEvents();
}

// One timed run per repetition, so repetitions of every benchmark can be
// interleaved; the median and quartiles are taken over the repetitions.
double percentile(const std::vector<double>& values, double p)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double at = p * double(sorted.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(sorted.size() - 1, below + 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

void configure(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("p25", [](const std::vector<double>& v) { return percentile(v, 0.25); })
        ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentile(v, 0.50); })
        ->ComputeStatistics("p75", [](const std::vector<double>& v) { return percentile(v, 0.75); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return percentile(v, 1.0); });
}

struct Fixture {
    int entries;
    QString folder;
};
std::vector<Fixture> g_fixtures;
QStringList g_viewRows;

// find(1) spends about 8 µs an entry: beyond this size it would take the run's whole time.
constexpr int kFindUpTo = 200000;

void registerAll()
{
    for (const Fixture& f : g_fixtures) {
        const std::string size = std::to_string(f.entries);
        for (const Keystroke& k : kKeystrokes) {
            const std::string suffix = "/" + size + "/" + k.label;
            configure(
                benchmark::RegisterBenchmark(("F0" + suffix).c_str(), [f](benchmark::State& state) {
                    for (auto _ : state) {
                        resetPeakResident();
                        const auto start = Clock::now();
                        const qsizetype n = bareReaddir(f.folder);
                        record(state, Clock::now() - start, f.entries, n);
                    }
                }));
            configure(benchmark::RegisterBenchmark(
                ("F1" + suffix).c_str(), [f, k](benchmark::State& state) {
                    for (auto _ : state) {
                        resetPeakResident();
                        const auto start = Clock::now();
                        const qsizetype n = leanFullSort(f.folder, k);
                        record(state, Clock::now() - start, f.entries, n);
                    }
                }));
            configure(benchmark::RegisterBenchmark(
                ("A" + suffix).c_str(), [f, k](benchmark::State& state) {
                    for (auto _ : state) {
                        prepareWindow(f.folder, k);
                        resetPeakResident();
                        const auto start = Clock::now();
                        windowKeystroke(k);
                        record(state, Clock::now() - start, f.entries, g_window->ListBox1->count());
                    }
                }));
            // I: after the key, the longest step of the idle order, which a
            // key typed meanwhile would wait for.
            if (k.label == std::string("du") || k.label == std::string("e"))
                configure(benchmark::RegisterBenchmark(
                    ("I" + suffix).c_str(), [f, k](benchmark::State& state) {
                        for (auto _ : state) {
                            prepareWindow(f.folder, k);
                            windowKeystroke(k);
                            resetPeakResident();
                            Clock::duration longest{};
                            while (g_window->ListBox1->sortPending()) {
                                const auto start = Clock::now();
                                QCoreApplication::processEvents();
                                longest = std::max(longest, Clock::now() - start);
                            }
                            record(state, longest, f.entries, g_window->ListBox1->count());
                        }
                    }));
            if (f.entries > kFindUpTo)
                continue;
            configure(benchmark::RegisterBenchmark(
                ("find" + suffix).c_str(), [f, k](benchmark::State& state) {
                    for (auto _ : state) {
                        resetPeakResident();
                        const auto start = Clock::now();
                        const qsizetype n = runFind(f.folder, k);
                        record(state, Clock::now() - start, f.entries, n);
                    }
                }));
        }
    }
    // V: the list view alone, refilled with fresh rows until it has painted.
    for (int rows : {1000, 10000, 200000}) {
        if (rows > g_viewRows.size())
            continue;
        configure(benchmark::RegisterBenchmark(
            ("V/" + std::to_string(rows)).c_str(), [rows](benchmark::State& state) {
                platform::ListBox* list = g_window->ListBox1;
                for (auto _ : state) {
                    const QStringList fresh = g_viewRows.mid(0, rows);
                    list->setSorted(false);
                    list->setItems(g_viewRows.mid(0, 1));
                    QCoreApplication::processEvents();
                    resetPeakResident();
                    const auto start = Clock::now();
                    list->clear();
                    list->setItems(fresh);
                    list->setItemIndex(0);
                    QCoreApplication::processEvents();
                    record(state, Clock::now() - start, rows, list->count());
                }
            }));
    }
}

// Takes this program's own options out of argv: --sizes=1000,20000 and
// --fixtures=DIR (where the data folders are made, or found from an earlier run).
std::pair<std::vector<int>, QString> ownOptions(int& argc, char** argv)
{
    std::vector<int> sizes = {1000, 20000, 200000, 1000000};
    QString root;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--sizes="))) {
            sizes.clear();
            for (const QString& size : arg.mid(8).split(QLatin1Char(',')))
                sizes.push_back(size.toInt());
        } else if (arg.startsWith(QLatin1String("--fixtures="))) {
            root = arg.mid(11);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return {sizes, root};
}

} // namespace

int main(int argc, char** argv)
{
    auto [sizes, fixtures] = ownOptions(argc, argv);
    const WindowWorld world(argc, argv);
    if (fixtures.isEmpty())
        fixtures = world.folder();
    for (int entries : sizes)
        g_fixtures.push_back({entries, fixtureFolder(fixtures, entries)});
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
