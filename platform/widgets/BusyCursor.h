#pragma once

namespace platform {

// While it lives, the mouse shows the busy cursor over the program's windows:
// for work that reads no input until it is done. A message box shown
// meanwhile has the arrow over it.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
