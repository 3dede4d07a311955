// The window's start and close with a huge search history: "liste.txt" of
// 50 MB (and smaller ones for the trend). See the history section of
// bench/README.md.
#include "app/Unit1.h"
#include "bench/WindowWorld.h"

#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

const WindowWorld* g_world = nullptr;

// Patient-like names, one a line, up to the given size; fixed seed.
QByteArray historyOf(qint64 bytes)
{
    static const char* const lastNames[] = {"DUPONT",   "DURAND",    "MARTIN",
                                            "LEFÈVRE",  "BÉRANGER",  "MOREAU",
                                            "FRANÇOIS", "CHÂTELAIN", "ROUSSEAU"};
    static const char* const firstNames[] = {"Jean", "Marie", "Hélène", "Luc", "Chloé", "Agnès"};
    std::mt19937 random(20241213);
    QByteArray history;
    history.reserve(bytes + 64);
    while (history.size() < bytes) {
        history += lastNames[random() % std::size(lastNames)];
        history += ' ';
        history += firstNames[random() % std::size(firstNames)];
        history += ' ' + QByteArray::number(1930 + random() % 90) + "\r\n";
    }
    return history;
}

void storeHistory(const QByteArray& history)
{
    QFile file(g_world->besideExecutable(QStringLiteral("liste.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(history) != history.size())
        qFatal("cannot write liste.txt");
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Start: the window is made (its restore loads the history) and shown until
// it has painted. Close: the save, which trims the history and writes it.
void startAndClose(benchmark::State& state)
{
    const QByteArray history = historyOf(state.range(0) * 1024 * 1024);
    double start = 0;
    double close = 0;
    for (auto _ : state) {
        storeHistory(history);
        const Clock::time_point begin = Clock::now();
        auto window = std::make_unique<TForm1>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was never shown");
        const double started = secondsSince(begin);
        const Clock::time_point closing = Clock::now();
        window->close();
        const double closed = secondsSince(closing);
        state.SetIterationTime(started + closed);
        start += started;
        close += closed;
        window.reset();
    }
    state.counters["start_s"] = start / double(state.iterations());
    state.counters["close_s"] = close / double(state.iterations());
    state.counters["lines"] = double(history.count('\n'));
}

} // namespace

BENCHMARK(startAndClose)->Arg(1)->Arg(5)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const WindowWorld world(argc, argv);
    g_world = &world;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
