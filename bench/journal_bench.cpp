// An opening of a folder and a close with journals of 1, 10 and 100 MB,
// beside the floor of rewriting both journals atomically. See the journal
// section of bench/README.md.
#include "utils/tovu_ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 MiB = 1024 * 1024;

// Patient-like names, about 30% with an accent (UTF-8), fixed seed.
class Names {
public:
    QByteArray next()
    {
        static const char* const lastNames[] = {"DUPONT",   "DURAND",    "MARTIN",   "LEFÈVRE",
                                                "BÉRANGER", "MOREAU",    "FRANÇOIS", "PETIT",
                                                "ROUSSEAU", "CHÂTELAIN", "BERNARD",  "THOMAS"};
        static const char* const firstNames[] = {"Jean", "Marie", "Hélène", "Luc",
                                                 "Paul", "Chloé", "Agnès",  "Pierre"};
        return QByteArray(lastNames[m_random() % std::size(lastNames)]) + ' ' +
               firstNames[m_random() % std::size(firstNames)] + ' ' +
               QByteArray::number(1930 + m_random() % 90) + ' ' +
               QByteArray::number(m_random() % 1000);
    }

private:
    std::mt19937 m_random{20241213};
};

QByteArray twoDigits(int value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

QByteArray dateText(int day)
{
    return twoDigits(day % 28 + 1) + '/' + twoDigits(day / 28 % 12 + 1) + '/' +
           QByteArray::number(2015 + day / 336);
}

QByteArray timeText(int second)
{
    return twoDigits(second / 3600 % 24) + ':' + twoDigits(second / 60 % 60) + ':' +
           twoDigits(second % 60);
}

// The journal as years of openings leave it once tidied: a section a day, 60
// openings a day.
QByteArray journalOf(qint64 size)
{
    Names names;
    QByteArray journal;
    journal.reserve(size + 4096);
    for (int day = 0; journal.size() < size; ++day) {
        if (day > 0)
            journal += "\r\n";
        journal += '[' + dateText(day) + "]\r\n";
        for (int opening = 0; opening < 60; ++opening)
            journal += timeText(8 * 3600 + opening * 479) + '=' + names.next() + "\r\n";
    }
    return journal;
}

// The folder journal: a section a patient, 8 dates each.
QByteArray folderJournalOf(qint64 size, QList<QByteArray>& patients)
{
    Names names;
    QByteArray journal;
    journal.reserve(size + 4096);
    for (int patient = 0; journal.size() < size; ++patient) {
        if (patient > 0)
            journal += "\r\n";
        const QByteArray name = names.next() + ' ' + QByteArray::number(patient);
        patients.append(name);
        journal += '[' + name + "]\r\n";
        for (int visit = 0; visit < 8; ++visit)
            journal +=
                dateText(patient % 3000 + visit * 7) + '=' + timeText(9 * 3600 + visit) + "\r\n";
    }
    return journal;
}

void store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// One folder per size, beside an executable as the program keeps them.
struct Journals {
    QString journal;
    QString folders;
    QList<QString> patients;
    qint64 totalSize = 0;
};

std::unique_ptr<QTemporaryDir> g_root;

const Journals& journalsOf(int megabytes)
{
    static std::map<int, Journals> made;
    if (const auto found = made.find(megabytes); found != made.end())
        return found->second;
    const QString folder = g_root->filePath(QString::number(megabytes));
    QDir().mkpath(folder);
    Journals journals;
    journals.journal = folder + QStringLiteral("/_JOURNAL.LOG");
    journals.folders = folder + QStringLiteral("/_DOSSIERS.LOG");
    QList<QByteArray> patients;
    {
        const QByteArray journal = journalOf(megabytes * MiB);
        const QByteArray folderJournal = folderJournalOf(megabytes * MiB, patients);
        store(journals.journal, journal);
        store(journals.folders, folderJournal);
        journals.totalSize = journal.size() + folderJournal.size();
    }
    // Patients from the whole file, the middle above all: an entry there is
    // written between two runs of untouched bytes.
    std::mt19937 random(7);
    for (int i = 0; i < 64; ++i)
        journals.patients.append(QString::fromUtf8(patients[random() % patients.size()]));
    return made.emplace(megabytes, std::move(journals)).first->second;
}

// The peak of resident memory is reset before each measured step, so each
// step's growth is its own (Linux 4.0 and later). Memory a step freed goes
// back to the system first (large blocks are mapped on their own, see main),
// so the next step's growth is not hidden in what the heap kept.
void resetPeak()
{
    ::malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Times one step and keeps its memory growth.
template <typename Step>
void measure(benchmark::State& state, const Journals& journals, Step step)
{
    double peakGrowth = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusKiB("VmRSS:");
        const Clock::time_point begin = Clock::now();
        step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        peakGrowth = std::max(peakGrowth, double(statusKiB("VmHWM:") - before) / 1024);
    }
    state.counters["peak_growth_MiB"] = peakGrowth;
    state.counters["journals_MiB"] = double(journals.totalSize) / MiB;
}

bool check(bool done, const char* what)
{
    if (!done)
        qFatal("the floor failed: %s", what);
    return done;
}

// The floor: each journal read whole, written to a temporary file beside it,
// flushed, renamed over it, and the folder flushed.
void rewriteAtomically(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = name + ".floor";
    const int input = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    check(input >= 0 && ::fstat(input, &status) == 0, "open");
    QByteArray bytes(status.st_size, Qt::Uninitialized);
    check(::read(input, bytes.data(), bytes.size()) == bytes.size(), "read");
    ::close(input);
    const int output =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(output >= 0 && ::write(output, bytes.constData(), bytes.size()) == bytes.size() &&
              ::fsync(output) == 0 && ::close(output) == 0,
          "write");
    check(::rename(temporary.constData(), name.constData()) == 0, "rename");
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(folder >= 0 && ::fsync(folder) == 0, "folder");
    ::close(folder);
}

void floor(benchmark::State& state)
{
    const Journals& journals = journalsOf(int(state.range(0)));
    measure(state, journals, [&] {
        rewriteAtomically(journals.journal);
        rewriteAtomically(journals.folders);
    });
}

// An opening: the entry of the journal (today's section, the last) and the
// folder journal's (a patient's section, a new date) as the window writes them.
void opening(benchmark::State& state)
{
    const Journals& journals = journalsOf(int(state.range(0)));
    static int second = 0;
    const QString today = QString::fromLatin1(dateText(99999));
    measure(state, journals, [&] {
        const QString patient = journals.patients[second % journals.patients.size()];
        const QString now = QString::fromLatin1(timeText(++second));
        IniWriteString(today, now, patient, journals.journal);
        IniWriteString(patient, QString::fromLatin1(dateText(50000 + second)), now,
                       journals.folders);
    });
}

// A close with chk_LOG ticked: both journals tidied.
void close(benchmark::State& state)
{
    const Journals& journals = journalsOf(int(state.range(0)));
    measure(state, journals, [&] {
        TidyIniFile(journals.journal, false);
        TidyIniFile(journals.folders, false);
    });
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(floor)->Apply(sizes);
BENCHMARK(opening)->Apply(sizes);
BENCHMARK(close)->Apply(sizes);

// --folder=PATH chooses where the journals are made (the disk the program
// lives on; a tmpfs has nothing to flush).
int main(int argc, char** argv)
{
    QString parent = QDir::tempPath();
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--folder=", 9) == 0)
            parent = QString::fromLocal8Bit(argv[i] + 9);
    // Every large block mapped and unmapped on its own, as glibc does until a
    // large free raises its threshold.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    g_root = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/brisolt-journals-XXXXXX"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_root.reset();
    return 0;
}
