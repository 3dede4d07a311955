#pragma once

#include <QByteArray>

namespace platform {

// Sends to the trash, without a word, the tool's own hidden items in the
// folder that a process of this machine left when it ended (see
// staleTemporaryItems): a copy, a staging folder or a save cut short, and an
// item that a replace had put aside, which goes as coming from the place it
// was taken from, so restoring it puts it back there. An item that cannot go
// stays for the next time.
void trashStaleTemporaryItems(const QByteArray& folder);

} // namespace platform
