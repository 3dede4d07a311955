#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// Takes a look at the program each time a file is opened, while the thread
// opening it waits inside its open call: whatever that thread did before
// stays as it is until the look is done. The look runs on a thread of its
// own. Holding an open needs the superuser (fanotify's permission events):
// elsewhere, or when the system refuses, `watching()` is false and
// `failure()` says why, for the test to skip with.
class OpenWatch {
public:
    OpenWatch(const QString& path, std::function<void()> look);
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch();

    bool watching() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    int opens() const { return m_opens; }

private:
    void answerOpens();

    std::function<void()> m_look;
    QString m_failure;
    int m_notices = -1;
    int m_stop = -1;
    std::atomic<int> m_opens{0};
    std::thread m_thread;
};
