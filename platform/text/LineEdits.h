#pragma once

#include "platform/text/StoredText.h"

#include <QList>
#include <QString>

namespace platform {

// A few lines of a stored text changed and the file written again: every
// other line goes back as the bytes it was read from, and each changed line
// is encoded as a decoding and encoding of the whole text would encode it, so
// the bytes are those of a save of the whole text. New lines end with CR LF.
class LineEdits {
public:
    explicit LineEdits(const StoredText& text) : m_text(text) {}

    // The line's text replaced; its break stays (a last line without one
    // gets CR LF).
    void replace(const StoredText::Line& line, const QString& text);
    // A new line after the given one, which gets CR LF if it had no break.
    void insertAfter(const StoredText::Line& line, const QString& text);
    // A new line at the end; an unended last line gets CR LF first.
    void append(const QString& text);

    WriteResult write(const QString& path, QString& failure) const;

private:
    struct Edit {
        qsizetype begin; // the units it stands in for
        qsizetype end;
        QString text;
        bool breakBefore;
        bool breakAfter;
        // A line whose text is already in the file (this is its place), kept
        // in the count of the lines holding that text.
        bool original = false;
        bool otherWay = false;
    };

    QList<Edit> placed() const;

    const StoredText& m_text;
    QList<Edit> m_edits;
    QList<StoredText::Line> m_replaced;
};

} // namespace platform
