#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

// A named pipe (mkfifo) with a writer waiting on it, as another program
// would be. A reader that opens the pipe lets the writer through, which
// closes at once: the reader then reads an empty stream instead of waiting
// for ever, so code that wrongly opens the pipe fails its test rather than
// hanging it. opened() tells whether anyone did.
class WatchedPipe {
public:
    explicit WatchedPipe(const QByteArray& path);
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;
    ~WatchedPipe();

    bool made() const { return m_made; }
    // True once a reader other than this object has opened the pipe.
    bool opened();

private:
    void release();

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
