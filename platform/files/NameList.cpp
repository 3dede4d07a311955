/*
 * Packs names end to end, each followed by its NUL, and records each name's offset. Texts are
 * encoded with encodeFileName on the way in and decoded on the way out.
 */
#include "platform/files/NameList.h"

#include "platform/files/FileNameText.h"

namespace platform {

NameList NameList::fromTexts(const QStringList& texts)
{
    NameList names;
    names.m_starts.reserve(texts.size() + 1);
    for (const QString& text : texts)
        names.append(text);
    return names;
}

void NameList::append(const char* bytes, size_t length)
{
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    m_bytes.push_back('\0');
    m_starts.push_back(uint32_t(m_bytes.size()));
}

void NameList::append(const QString& text)
{
    const QByteArray bytes = encodeFileName(text);
    append(bytes.constData(), size_t(bytes.size()));
}

QString NameList::text(int index) const
{
    // The stored NUL ends the view's data, so decodeFileName can read it as a C string.
    return decodeFileName(bytes(index).data());
}

} // namespace platform
