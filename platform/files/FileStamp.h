#pragma once

#include <QString>

#include <cstdint>

struct stat;

namespace platform {

// One file, link or folder as it stood when it was read: which entry (device
// and inode), its kind, and its size and modification and change times.
// Another entry under its path, or the same one written to since, bears
// another stamp.
class FileStamp {
public:
    FileStamp() = default;
    explicit FileStamp(const struct stat& status);

    // True when the entry seen now is the one stamped, unchanged. A folder
    // changes its times with every entry added or removed, so only its place
    // and kind count: what it holds is judged entry by entry.
    bool describes(const FileStamp& now) const;

    // True when the path (not followed) names this very entry, unchanged.
    bool isAt(const QString& path) const;

private:
    bool m_known = false;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::uint32_t m_kind = 0;
    std::int64_t m_size = 0;
    std::int64_t m_modified[2] = {0, 0}; // seconds, nanoseconds
    std::int64_t m_changed[2] = {0, 0};
};

} // namespace platform
