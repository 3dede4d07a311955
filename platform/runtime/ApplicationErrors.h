#pragma once

#include <exception>
#include <utility>

class QString;

namespace platform {

// The application object's own error box for an exception no handler caught:
// caption the application's title, error icon, the exception's message.
void showApplicationError(const QString& message);
void showApplicationError(const std::exception& error);

// Runs one event handler. An exception must never cross Qt's frames, so it is
// caught here, shown in the application's error box, and the window goes on.
template <typename Handler>
void runGuarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showApplicationError(error);
    } catch (...) {
        showApplicationError(std::exception());
    }
}

// Wraps a handler for use as the slot of a connection.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler](auto&&... args) {
        runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace platform
