#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The INI writer, reader and journal tidy as they stood before they learnt to
// copy the lines they do not touch as bytes: decode the whole file, split it
// into lines, change them, encode the whole text again. Kept here, frozen, as
// the reference the engine's output is compared with, byte for byte. Pure
// functions over a file's bytes; a missing file is nothing.
namespace reference {

// The bytes a write of one entry leaves.
QByteArray writeString(const std::optional<QByteArray>& file, const QString& section,
                       const QString& key, const QString& value);

// What a read of one entry gives.
QString readString(const std::optional<QByteArray>& file, const QString& section,
                   const QString& key, const QString& defaultValue);

// The bytes the journal tidy leaves.
QByteArray tidy(const QByteArray& file, bool breakAfterHeaders);

} // namespace reference
