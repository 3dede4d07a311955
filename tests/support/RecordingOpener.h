#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in `xdg-open` put first on PATH for the life of the object. Every
// start records the arguments it was given, so a test sees exactly what the
// program handed to the desktop's opener.
class RecordingOpener {
public:
    RecordingOpener();
    ~RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The argument lists of the starts so far, waiting a while for a start
    // that has been asked for but has not yet written its record.
    QList<QStringList> waitForCalls(int expected);

    // The argument lists of the starts asked for so far, none awaited: once no
    // event is pending, the test starts the stand-in once itself and waits for
    // that record; a start asked for before it began before it and is seen.
    QList<QStringList> callsOnceIdle();

private:
    QList<QStringList> calls() const;

    QTemporaryDir m_folder;
    QByteArray m_savedPath;
};

// PATH without any xdg-open, for as long as the object lives.
class NoOpenerOnPath {
public:
    NoOpenerOnPath();
    ~NoOpenerOnPath();
    NoOpenerOnPath(const NoOpenerOnPath&) = delete;
    NoOpenerOnPath& operator=(const NoOpenerOnPath&) = delete;

private:
    QTemporaryDir m_empty;
    QByteArray m_savedPath;
};
