/*
 * Puts a shell script named xdg-open first on PATH and reads back what it recorded. Each run
 * writes calls/<pid>.part and then renames it, so calls() reads only finished records and keeps
 * those whose argument count matches. waitForCalls polls until enough records exist. callsOnceIdle
 * drains the event queue, then starts the script itself with a marker argument and waits for that
 * record. The destructor restores PATH.
 */
#include "RecordingOpener.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Writes the argument count, then each argument ended by a NUL byte; the
// record appears under its final name only once complete.
const char* const kScript = R"(#!/bin/sh
record="$(dirname "$0")/calls/$$"
{ printf '%s\n' "$#"; for argument in "$@"; do printf '%s\0' "$argument"; done; } > "$record.part"
mv "$record.part" "$record"
)";

} // namespace

// PATH is saved before the constructor changes it, so the destructor can put it back.
RecordingOpener::RecordingOpener() : m_savedPath(qgetenv("PATH"))
{
    QDir(m_folder.path()).mkpath(QStringLiteral("calls"));
    QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
    script.open(QIODevice::WriteOnly);
    script.write(kScript);
    script.close();
    // Without the owner's execute bit, the PATH lookup would pass over the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Prepending keeps every other program on the old PATH reachable, while this folder's xdg-open
    // is found first.
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_savedPath);
}

RecordingOpener::~RecordingOpener()
{
    qputenv("PATH", m_savedPath);
}

QList<QStringList> RecordingOpener::calls() const
{
    QList<QStringList> result;
    const QDir records(m_folder.filePath(QStringLiteral("calls")));
    // Time with Reversed lists the oldest record first, so the lists follow the order of the
    // starts as far as modification times tell them apart.
    for (const QString& name : records.entryList(QDir::Files, QDir::Time | QDir::Reversed)) {
        if (name.endsWith(QLatin1String(".part")))
            continue;
        QFile record(records.filePath(name));
        record.open(QIODevice::ReadOnly);
        const QByteArray count = record.readLine().trimmed();
        QStringList arguments;
        for (const QByteArray& argument : record.readAll().split('\0'))
            arguments.append(QFile::decodeName(argument));
        // Splitting on NUL leaves an empty piece after the final NUL: arguments a and b give
        // "a\0b\0", which splits to a, b and an empty string. With no arguments, the single empty
        // piece goes and the count 0 still matches.
        arguments.removeLast(); // after the last NUL
        // A record whose count disagrees with what was read is left out.
        if (arguments.size() == count.toInt())
            result.append(arguments);
    }
    return result;
}

QList<QStringList> RecordingOpener::waitForCalls(int expected)
{
    // The wait stops after 10 seconds whether or not the count was reached; the caller gets
    // whatever records exist then.
    static_cast<void>(QTest::qWaitFor([&] { return calls().size() >= expected; }, 10000));
    return calls();
}

QList<QStringList> RecordingOpener::callsOnceIdle()
{
    // Nothing pending means nothing left to ask for a start.
    // Bounded, for a timer that keeps starting itself again.
    QCoreApplication::sendPostedEvents();
    // Events keep being processed until a round finds nothing to do.
    for (int round = 0; round < 1000; ++round) {
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
        QCoreApplication::sendPostedEvents();
    }
    const QStringList sentinel{QStringLiteral("--sentinel-of-the-test")};
    // A start that fails comes back as one list holding a message, so any expected list compares
    // unequal.
    if (!QProcess::startDetached(m_folder.filePath(QStringLiteral("xdg-open")), sentinel))
        return {{QStringLiteral("the stand-in could not be started")}};
    static_cast<void>(QTest::qWaitFor([&] { return calls().contains(sentinel); }, 10000));
    QList<QStringList> before = calls();
    before.removeAll(sentinel);
    // A start asked for earlier whose record is still being written.
    const QDir records(m_folder.filePath(QStringLiteral("calls")));
    // Records still named .part come back as entries of their own, so the test sees them rather
    // than missing them.
    for (const QString& name : records.entryList({QStringLiteral("*.part")}, QDir::Files))
        before.append({QStringLiteral("unfinished record ") + name});
    return before;
}

NoOpenerOnPath::NoOpenerOnPath() : m_savedPath(qgetenv("PATH"))
{
    qputenv("PATH", QFile::encodeName(m_empty.path()));
}

NoOpenerOnPath::~NoOpenerOnPath()
{
    qputenv("PATH", m_savedPath);
}
