#pragma once

#include <QByteArray>

namespace platform {

// The hidden items the tool writes while a copy or move is under way (a file
// being copied, a move's staging folder) name their owner: this machine, the
// process and the time it started. Whoever writes into that folder later can
// then tell an item whose process is gone (killed, crashed, a power cut) from
// one still being written, even when the process number has been given to
// another program since, and never takes another machine's for its own.

// A template for mkostemp or mkdtemp: folder/.brisolt-<kind>-<owner>-XXXXXX.
QByteArray temporaryItemTemplate(const QByteArray& folder, const char* kind);

// Sends to the trash, without a word, every such item in the folder left by
// a process of this machine that no longer runs. An item that cannot go
// stays for the next time.
void trashStaleTemporaryItems(const QByteArray& folder);

} // namespace platform
