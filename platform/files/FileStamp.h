#pragma once

#include <QString>

#include <cstdint>

struct stat;

namespace platform {

// One file as it stood when it was read: which file (device and inode) and
// its size and modification and change times. Another file under its path,
// or the same file written to since, bears another stamp.
class FileStamp {
public:
    FileStamp() = default;
    explicit FileStamp(const struct stat& status);

    // True when the path (not followed) names this very file, unchanged.
    bool isAt(const QString& path) const;

    bool operator==(const FileStamp& other) const;

private:
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_size = -1;
    std::int64_t m_modified[2] = {0, 0}; // seconds, nanoseconds
    std::int64_t m_changed[2] = {0, 0};
};

} // namespace platform
