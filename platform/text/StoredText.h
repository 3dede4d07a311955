#pragma once

#include "platform/text/TextEncoding.h"
#include "platform/text/TextFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A text file's bytes as they were read, seen as lines, for work that writes
// most lines back as they are (an INI entry put in, a journal tidied): only
// the lines it looks at are decoded, and a line it keeps is copied as its
// bytes. Lines end as the text's decoding ends them: at CR LF, a lone CR or a
// lone LF. Positions count code units after the byte-order mark: bytes in an
// 8-bit file, UTF-16 units in a UTF-16 one.
class StoredText {
public:
    // The content of a file; empty for a file that does not exist yet.
    explicit StoredText(QByteArray bytes = {});

    // Reads a whole file (see readFileBytes).
    static std::optional<StoredText> read(const QString& path, QString& failure);

    struct Line {
        qsizetype begin = 0; // its first unit
        qsizetype end = 0;   // the first unit of its break
        qsizetype next = 0;  // the first unit of the next line

        bool isEmpty() const { return begin == end; }
        bool hasBreak() const { return next > end; }
    };

    // Units of text, the mark and the stray byte of a UTF-16 file left out.
    qsizetype size() const { return m_units; }
    // The line that begins at a unit (below size()).
    Line lineAt(qsizetype begin) const;
    char16_t unitAt(qsizetype at) const;
    bool isAscii(const Line& line) const;
    // The line's text as a decoding of the whole file gives it.
    QString text(const Line& line) const;

    // The file's encoding as decodeText finds it. An 8-bit file without a
    // mark is read through once to tell UTF-8 from Windows-1252.
    TextEncoding encoding() const;
    bool isUtf16() const { return m_unitSize == 2; }
    // Whether some line of an 8-bit file reads as Windows-1252, and so the
    // file's lines are read in two ways, each its own.
    bool mixesWays() const { return m_unitSize == 1 && !allUtf8(); }

    // The whole lines whose text is `text`, in order, each with how it was
    // read: true for UTF-8, the other way in an 8-bit file than its encoding
    // reads when the file mixes the two. A UTF-16 file reads each line one
    // way only: every line is false.
    struct Occurrence {
        Line line;
        bool otherWay;
    };
    // The text must not be empty.
    QList<Occurrence> occurrencesOf(const QString& text) const;

    // The bytes a save of the whole text would write for a line, read the
    // file's own way or the other (see TextFormat::otherWays).
    QByteArray encodeLine(QStringView line, bool otherWay) const;

    // The file's own bytes from one unit to another.
    QByteArrayView units(qsizetype begin, qsizetype end) const;
    // What stands before the first unit (the mark) and after the last (the
    // stray byte of a UTF-16 file of odd length).
    QByteArrayView head() const;
    QByteArrayView tail() const;

private:
    qsizetype byteAt(qsizetype unit) const { return m_textBegin + unit * m_unitSize; }
    qsizetype breakFrom(qsizetype begin) const;
    bool isUtf8(const Line& line) const;
    bool isWholeLine(qsizetype begin, qsizetype end) const;
    bool allUtf8() const;

    QByteArray m_bytes;
    qsizetype m_textBegin = 0;
    qsizetype m_units = 0;
    int m_unitSize = 1;
    bool m_bigEndian = false;
    bool m_marked = false;
    mutable std::optional<bool> m_allUtf8;
};

// Writes a new content of a stored text atomically (FileReplacement): runs
// of the text's own units, as they were read, and new bytes, encoded the
// file's way. Its mark first and its stray byte last; an 8-bit file without a
// mark whose new bytes would begin like one gets the UTF-8 mark, as
// encodeText does, so it never reads back as another text.
class StoredTextWrite {
public:
    StoredTextWrite(const StoredText& text, const QString& path);

    void keep(qsizetype begin, qsizetype end);
    void add(QByteArrayView bytes);
    void addLineBreaks(int count);
    WriteResult commit(QString& failure);

private:
    void put(QByteArrayView bytes);
    void writeHead();
    void flushKept();

    const StoredText& m_text;
    FileReplacement m_file;
    QByteArray m_lineBreak;
    // Units kept and not written yet: a run of lines kept as they stand is
    // written in one piece.
    qsizetype m_keptBegin = 0;
    qsizetype m_keptEnd = 0;
    // Until the first bytes are known, whether they look like a mark.
    bool m_headDecided = false;
    QByteArray m_head;
};

} // namespace platform
