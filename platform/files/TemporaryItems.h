#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// The hidden items the tool writes while a copy, a move or a save is under
// way name their owner: this machine, the process and the time it started.
// Whoever writes into that folder later can then tell an item whose process
// is gone (killed, crashed, a power cut) from one still being written, even
// when the process number has been given to another program since, and never
// takes another machine's for its own.
enum class TemporaryKind {
    Copy,  // a file being copied, where the file system cannot keep it unnamed
    Move,  // a move's staging folder
    Save,  // a stored file being rewritten, where it cannot be kept unnamed
    Aside, // an item taken out of its place by a replace, on its way to the trash
};

// A template for mkostemp or mkdtemp: folder/.brisolt-<kind>-<owner>-XXXXXX.
// For Copy, Move and Save; an item put aside keeps its name (below).
QByteArray temporaryItemTemplate(const QByteArray& folder, TemporaryKind kind);

// A fresh hidden name beside originalName in folder for an item put aside:
// folder/.brisolt-aside-<owner>-<6 random letters>-<originalName>. The
// original name's bytes stand last and unchanged, whatever they are, so a
// cleanup after a crash can send the item to the trash as coming from its
// place. A name too long for both (beyond about 190 bytes) keeps only its
// beginning, cut between two characters: the item itself loses nothing,
// but a trash that receives it after a crash records the shortened name.
// Taken by linking or renaming into it without replacing; on EEXIST, ask
// for another.
QByteArray asideItemName(const QByteArray& folder, const QByteArray& originalName);

// One of the tool's hidden items in a folder, left by a process of this
// machine that no longer runs.
struct StaleItem {
    QByteArray path;
    TemporaryKind kind;
    QByteArray originalPath; // for an item put aside, the place it came from; else empty
};

// The stale items in the folder: only names of the tool's own kinds and
// form, of this machine, whose process has ended or whose process number now
// belongs to a process started at another time. Items of another machine,
// of an older naming without their owner, of a kind the tool does not write,
// or of a process that runs but cannot be looked at (another user's, where
// /proc hides them) are not listed.
QList<StaleItem> staleTemporaryItems(const QByteArray& folder);

} // namespace platform
