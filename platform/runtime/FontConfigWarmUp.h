#pragma once

#include <thread>

namespace platform {

// Reads the system's font configuration on a thread of its own. Started before
// the application object, it overlaps the connection to the display, so the
// first widget finds the configuration read instead of reading it itself.
// wait() before the first widget; the destructor waits too.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
