#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Calls `take` with each line of the text and the break that ended it: CR
// LF, CR, LF, or nothing for a last line without a break.
template <typename Take>
void forEachLine(const QString& text, Take take)
{
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar ch = all[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        const qsizetype breakLength =
            (ch == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ? 2 : 1;
        take(all.sliced(start, i - start), all.sliced(i, breakLength));
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < all.size())
        take(all.sliced(start), QStringView());
}

} // namespace platform
