/*
 * Splits comma-delimited text with a Reader that walks the string by position. Each pass of the
 * loop skips blanks, reads one quoted or plain element, then consumes at most one comma and the
 * blanks after it. Reader keeps a reference to the text, which must outlive it.
 */
#include "platform/text/DelimitedText.h"

namespace platform {
namespace {

constexpr QChar comma = QLatin1Char(',');
constexpr QChar quote = QLatin1Char('"');

bool isSeparator(QChar c)
{
    // Every control character and the space count as separators. Code 0 does not, so a NUL stays
    // inside a plain element.
    return c.unicode() >= 0x0001 && c.unicode() <= 0x0020;
}

class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLast() const { return m_pos == m_text.size() - 1; }
    QChar next() const { return m_text.at(m_pos); }
    void skip() { ++m_pos; }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(next()))
            skip();
    }

    // After the opening quote: up to the closing quote, doubled quotes read as one.
    QString quotedElement()
    {
        QString element;
        skip();
        while (!atEnd()) {
            const QChar c = next();
            skip();
            if (c != quote) {
                element.append(c);
            } else if (!atEnd() && next() == quote) {
                element.append(quote);
                skip();
            } else {
                // A lone quote ends the element. An unclosed quote runs to the end of the text.
                break;
            }
        }
        return element;
    }

    QString plainElement()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && !isSeparator(next()) && next() != comma)
            skip();
        return m_text.mid(start, m_pos - start);
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QStringList splitDelimitedText(const QString& text)
{
    QStringList elements;
    Reader reader(text);
    reader.skipSeparators();
    while (!reader.atEnd()) {
        elements.append(reader.next() == quote ? reader.quotedElement() : reader.plainElement());
        reader.skipSeparators();
        if (!reader.atEnd() && reader.next() == comma) {
            // Only a comma that is the text's last character adds the empty element: "a," gives
            // "a" and "", while "a, " gives just "a". Between two commas, plainElement returns the
            // empty element.
            if (reader.atLast())
                elements.append(QString());
            reader.skip();
            reader.skipSeparators();
        }
    }
    return elements;
}

} // namespace platform
