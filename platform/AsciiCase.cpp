#include "platform/AsciiCase.h"

namespace platform {

QString asciiLower(QString text)
{
    for (QChar& ch : text)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + (u'a' - u'A'));
    return text;
}

QString asciiUpper(QString text)
{
    for (QChar& ch : text)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return text;
}

} // namespace platform
