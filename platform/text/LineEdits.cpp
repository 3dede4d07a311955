#include "platform/text/LineEdits.h"

#include <QSet>

#include <algorithm>

namespace platform {
namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
}

} // namespace

void LineEdits::replace(const StoredText::Line& line, const QString& text)
{
    m_edits.append({line.begin, line.end, text, false, !line.hasBreak()});
    m_replaced.append(line);
}

void LineEdits::insertAfter(const StoredText::Line& line, const QString& text)
{
    if (line.hasBreak())
        m_edits.append({line.next, line.next, text, false, true});
    else
        m_edits.append({line.end, line.end, text, true, true});
}

void LineEdits::append(const QString& text)
{
    const qsizetype end = m_text.size();
    const bool unended = end > 0 &&
                         std::none_of(m_edits.cbegin(), m_edits.cend(),
                                      [end](const Edit& edit) { return edit.begin == end; }) &&
                         m_text.unitAt(end - 1) != u'\r' && m_text.unitAt(end - 1) != u'\n';
    m_edits.append({end, end, text, unended, true});
}

// A save of the whole text writes the n-th line holding a text the way the
// n-th line holding it was read, where a file mixes UTF-8 and Windows-1252
// lines of that text: so a new line takes the way of the line whose rank it
// takes, and the lines after it holding the same text shift by one. Those
// lines are written again as that save would write them.
QList<LineEdits::Edit> LineEdits::placed() const
{
    QList<Edit> edits = m_edits;
    // An ASCII text reads and writes alike in every way; only a file that
    // mixes ways (which takes a look through it to tell) has lines to shift.
    QSet<QString> texts;
    for (const Edit& edit : m_edits)
        if (!isAscii(edit.text))
            texts.insert(edit.text);
    for (const StoredText::Line& line : m_replaced)
        if (!m_text.isAscii(line))
            texts.insert(m_text.text(line));
    if (texts.isEmpty() || !m_text.mixesWays())
        return edits;
    for (const QString& text : std::as_const(texts)) {
        QList<StoredText::Occurrence> found = m_text.occurrencesOf(text);
        QList<bool> ways;
        for (const StoredText::Occurrence& occurrence : std::as_const(found))
            ways.append(occurrence.otherWay);
        if (!ways.contains(true))
            continue;
        // The lines holding the text after the edits, in order: the file's
        // own (but those replaced) and the new ones, a new line going before
        // a line of the file that begins where it is put.
        struct Holder {
            qsizetype at;
            int rank; // 0 for a new line, 1 for one of the file
            qsizetype index;
        };
        QList<Holder> holders;
        for (qsizetype i = 0; i < edits.size(); ++i)
            if (edits[i].text == text && !edits[i].original)
                holders.append({edits[i].begin, 0, i});
        for (qsizetype i = 0; i < found.size(); ++i) {
            const StoredText::Line& line = found[i].line;
            const bool replaced = std::any_of(
                m_replaced.cbegin(), m_replaced.cend(),
                [&line](const StoredText::Line& gone) { return gone.begin == line.begin; });
            if (!replaced)
                holders.append({line.begin, 1, -1 - i});
        }
        std::stable_sort(holders.begin(), holders.end(), [](const Holder& a, const Holder& b) {
            return a.at != b.at ? a.at < b.at : a.rank < b.rank;
        });
        for (qsizetype rank = 0; rank < holders.size(); ++rank) {
            const bool way = ways.value(rank, false);
            const Holder& holder = holders[rank];
            if (holder.index >= 0) {
                edits[holder.index].otherWay = way;
                continue;
            }
            const StoredText::Occurrence& occurrence = found[-1 - holder.index];
            if (occurrence.otherWay != way)
                edits.append(
                    {occurrence.line.begin, occurrence.line.end, text, false, false, true, way});
        }
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    return edits;
}

WriteResult LineEdits::write(const QString& path, QString& failure) const
{
    StoredTextWrite out(m_text, path);
    qsizetype kept = 0;
    for (const Edit& edit : placed()) {
        out.keep(kept, edit.begin);
        if (edit.breakBefore)
            out.addLineBreaks(1);
        out.add(m_text.encodeLine(edit.text, edit.otherWay));
        if (edit.breakAfter)
            out.addLineBreaks(1);
        kept = edit.end;
    }
    out.keep(kept, m_text.size());
    return out.commit(failure);
}

} // namespace platform
