#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

enum class ReplacementOutcome {
    Replaced,  // the new item stands at the target, the old one is in the trash
    Unchanged, // nothing changed, errno says why
    Reported,  // it did not happen; every box has been shown
};

// Puts the item at `from` in the place of the item at `target`, on the same
// mount, and sends the old one to the trash as coming from its place. The
// old item first steps aside under a hidden name beside it that keeps its
// own, the new one then takes the free name, the old one then goes: a crash
// at any moment leaves each item under its own name or hidden, never one
// under the other's, and the next cleanup of that folder sends a hidden old
// item to the trash as coming from the target. Whatever fails is undone, and
// checked, before the user hears of it; where an undo fails, the box says
// where each item now is. `source` is the moved item's own place: `from`
// itself, or the original of a copy at `from` that goes if not placed.
ReplacementOutcome replaceItem(const QByteArray& from, const QByteArray& target,
                               const QByteArray& source);

} // namespace platform
