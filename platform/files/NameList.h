#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform {

// File names as the file system gives them (bytes, mostly UTF-8), all in one
// block. A listing of a million entries is then two allocations, not a
// million strings, and dropping it is as cheap; the text of a name is made
// only when someone asks for it, by decodeFileName. Up to 4 GiB of names.
class NameList {
public:
    static NameList fromTexts(const QStringList& texts);

    int size() const { return int(m_starts.size()) - 1; }
    bool empty() const { return size() == 0; }
    size_t byteCount() const { return m_bytes.size(); }

    void append(const char* bytes, size_t length);
    void append(const QString& text);

    // The name's bytes, followed by a NUL that the view leaves out.
    QByteArrayView bytes(int index) const
    {
        return {m_bytes.data() + m_starts[index],
                qsizetype(m_starts[index + 1] - m_starts[index] - 1)};
    }
    QString text(int index) const;

private:
    std::vector<char> m_bytes;
    // Where each name starts in m_bytes, and one past the last name's NUL.
    std::vector<uint32_t> m_starts{0};
};

} // namespace platform
