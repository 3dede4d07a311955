// The black-box benchmark: the built program on an X display (a virtual one,
// Xvfb), real keys sent through XTEST, and the time until the screen's pixels
// change (XDamage on the root window), beside the floor F0 (reading the
// folder) taken in the same run; and the start-up of the program until its
// first paint beside a trivial Qt Widgets program measured the same way.
// Prints one JSON document; bench/summarize.py turns it into tables.
#include "bench/Fixture.h"
#include "bench/Keystrokes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- The display ----

Display* g_display = nullptr;
int g_damageEvent = 0;

// Waits for drawing on the screen other than a blinking caret (a few pixels
// wide) until the deadline; true when some came.
bool waitForDrawing(Clock::time_point deadline)
{
    for (;;) {
        while (XPending(g_display)) {
            XEvent event;
            XNextEvent(g_display, &event);
            if (event.type != g_damageEvent + XDamageNotify)
                continue;
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (damage->area.width > 6 && damage->area.height > 6)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd fd{ConnectionNumber(g_display), POLLIN, 0};
        poll(&fd, 1, int(left.count()) + 1);
    }
}

void sendKey(KeySym symbol, bool shift = false, bool control = false)
{
    const KeyCode shiftKey = XKeysymToKeycode(g_display, XK_Shift_L);
    const KeyCode controlKey = XKeysymToKeycode(g_display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(g_display, symbol);
    if (shift)
        XTestFakeKeyEvent(g_display, shiftKey, True, 0);
    if (control)
        XTestFakeKeyEvent(g_display, controlKey, True, 0);
    XTestFakeKeyEvent(g_display, key, True, 0);
    XTestFakeKeyEvent(g_display, key, False, 0);
    if (control)
        XTestFakeKeyEvent(g_display, controlKey, False, 0);
    if (shift)
        XTestFakeKeyEvent(g_display, shiftKey, False, 0);
    XFlush(g_display);
}

void sendCharacter(char c)
{
    if (c == '*')
        sendKey(XK_KP_Multiply);
    else
        sendKey(XStringToKeysym(std::string(1, c).c_str()));
}

// ---- The program under test ----

long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return ticks;
}

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Until the program neither draws nor computes (its idle work included).
void settle(pid_t pid)
{
    for (;;) {
        const long before = cpuTicks(pid);
        const bool drew = waitForDrawing(Clock::now() + 150ms);
        if (!drew && cpuTicks(pid) - before <= 1)
            return;
    }
}

// The program's top-level window on screen (no window manager: a child of the root).
Window shownWindowOf(pid_t pid)
{
    const Atom pidAtom = XInternAtom(g_display, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(g_display), parent, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(g_display, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(g_display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(g_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &value) == Success &&
            value && items == 1 &&
            *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid))
            found = children[i];
        XFree(value);
    }
    XFree(children);
    return found;
}

pid_t launch(const QString& program, const QStringList& arguments = {})
{
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        args.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The server repaints what the window covered: not the next run's drawing.
    waitForDrawing(Clock::now() + 300ms);
    while (waitForDrawing(Clock::now() + 100ms)) {
    }
}

// The program copied into a folder of its own, with settings that point it at
// the data folder in the given mode.
QString installProgram(const QTemporaryDir& home, const QString& program, const QString& dataFolder,
                       bool beginsWith)
{
    const QString copy = home.filePath(QStringLiteral("Brisolt"));
    QFile::copy(program, copy);
    QFile ini(copy + QStringLiteral(".INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[DOSSIER]\nDATA=%1\n[CASES_A_COCHER]\nchk_DEBUT=%2\n")
                  .arg(dataFolder, beginsWith ? QStringLiteral("1") : QStringLiteral("0"))
                  .toUtf8());
    return copy;
}

// ---- Measures ----

struct Record {
    std::string kind, label;
    int entries;
    double value;
};
std::vector<Record> g_records;

double bareReaddir(const QString& folder)
{
    const auto start = Clock::now();
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    long entries = 0;
    while (const dirent* entry = readdir(dir))
        entries += entry->d_name[0] != 0;
    closedir(dir);
    const double elapsed = msSince(start);
    return entries > 0 ? elapsed : -1;
}

void typeText(const char* text)
{
    sendKey(XK_a, false, true); // select all: the next character replaces the text
    for (const char* c = text; *c; ++c)
        sendCharacter(*c);
}

// One keystroke of one mode, from the state typing leaves (see Keystrokes.h).
double timeKeystroke(pid_t pid, const Keystroke& k)
{
    typeText(k.listed);
    settle(pid);
    if (qstrcmp(k.listed, k.before) != 0) {
        typeText(k.before);
        settle(pid);
    }
    const auto start = Clock::now();
    if (k.backspace())
        sendKey(XK_BackSpace);
    else
        sendCharacter(k.key());
    return waitForDrawing(start + 60s) ? msSince(start) : -1;
}

void benchKeystrokes(const QString& program, const QString& folder, int entries, bool beginsWith,
                     int repetitions, std::mt19937& random)
{
    QTemporaryDir home;
    const pid_t pid = launch(installProgram(home, program, folder, beginsWith));
    waitForDrawing(Clock::now() + 30s);
    settle(pid);
    // The window's search box has the focus from its first showing; the
    // keys go to the window the server gives the focus to.
    if (const Window window = shownWindowOf(pid))
        XSetInputFocus(g_display, window, RevertToPointerRoot, CurrentTime);
    settle(pid);

    std::vector<const Keystroke*> runs;
    for (const Keystroke& k : kKeystrokes)
        if (k.beginsWith == beginsWith)
            for (int r = 0; r < repetitions; ++r)
                runs.push_back(&k);
    const size_t keys = runs.size();
    runs.resize(keys * 2, nullptr); // as many turns of F0
    std::shuffle(runs.begin(), runs.end(), random);
    for (const Keystroke* k : runs) {
        if (k)
            g_records.push_back({"key", k->label, entries, timeKeystroke(pid, *k)});
        else
            g_records.push_back({"F0", "", entries, bareReaddir(folder)});
    }
    g_records.push_back(
        {beginsWith ? "peak_begins" : "peak_contains", "", entries, double(peakKiB(pid)) / 1024.0});
    stop(pid);
}

void benchStartup(const QString& program, const QString& trivial, int repetitions,
                  std::mt19937& random)
{
    QTemporaryDir home;
    const QString installed = installProgram(home, program, home.path(), true);
    std::vector<bool> runs;
    for (int r = 0; r < repetitions; ++r)
        runs.insert(runs.end(), {true, false});
    std::shuffle(runs.begin(), runs.end(), random);
    for (bool ours : runs) {
        const auto start = Clock::now();
        const pid_t pid = launch(ours ? installed : trivial);
        const double elapsed = waitForDrawing(start + 30s) ? msSince(start) : -1;
        g_records.push_back({"startup", ours ? "Brisolt" : "trivial", 0, elapsed});
        stop(pid);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the JSON's decimal point
    const QStringList args = application.arguments();
    auto option = [&](const QString& name, const QString& fallback) {
        for (const QString& arg : args)
            if (arg.startsWith(QStringLiteral("--%1=").arg(name)))
                return arg.section(QLatin1Char('='), 1);
        return fallback;
    };
    const QString program = option(QStringLiteral("program"), QString());
    const QString trivial = option(QStringLiteral("trivial"), QString());
    const QString fixtures = option(QStringLiteral("fixtures"), QDir::tempPath());
    const int repetitions = option(QStringLiteral("repetitions"), QStringLiteral("10")).toInt();
    // A start-up varies by a tenth from one to the next: its median needs more of them.
    const int startups =
        option(QStringLiteral("startups"), QString::number(repetitions * 6)).toInt();
    QList<int> sizes;
    for (const QString& size :
         option(QStringLiteral("sizes"), QStringLiteral("1000,20000,200000,1000000")).split(','))
        sizes.append(size.toInt());

    g_display = XOpenDisplay(nullptr);
    int damageError = 0;
    if (!g_display || !XDamageQueryExtension(g_display, &g_damageEvent, &damageError)) {
        std::fprintf(stderr, "blackbox: needs an X display with the DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(g_display, DefaultRootWindow(g_display), XDamageReportRawRectangles);
    XSync(g_display, False);
    while (waitForDrawing(Clock::now() + 300ms)) {
    }

    std::mt19937 random(20261214u);
    if (!trivial.isEmpty())
        benchStartup(program, trivial, startups, random);
    for (int entries : sizes) {
        const QString folder = fixtureFolder(fixtures, entries);
        for (bool beginsWith : {true, false})
            benchKeystrokes(program, folder, entries, beginsWith, repetitions, random);
    }

    std::printf("{\"records\": [\n");
    for (size_t i = 0; i < g_records.size(); ++i) {
        const Record& r = g_records[i];
        std::printf("  {\"kind\": \"%s\", \"label\": \"%s\", \"entries\": %d, \"value\": %.3f}%s\n",
                    r.kind.c_str(), r.label.c_str(), r.entries, r.value,
                    i + 1 < g_records.size() ? "," : "");
    }
    std::printf("]}\n");
    XCloseDisplay(g_display);
    return 0;
}
