/*
 * Checks platform::splitDelimitedText against tables that pair an input text with the exact
 * element list it must give. The tables cover blanks, control characters, commas, a comma that
 * ends the text, and double-quoted elements. Each test loops over its table, and every failure
 * message carries the input text that caused it.
 */
#include "platform/text/DelimitedText.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// One table row: the text handed to the splitter and the exact list it must return, empty elements
// included.
struct SplitCase {
    QString text;
    QStringList elements;
};

} // namespace

TEST(DelimitedText, SplitsAtBlanksControlCharactersAndCommas)
{
    // A null QString used as an expected element. Two commas with nothing, or only blanks, between
    // them yield one such empty element.
    const QString empty;
    // Runs of blanks and control characters act as a single separator and are dropped at both
    // ends. A non-breaking space, a hyphen and a semicolon split nothing. A null or all-blank text
    // gives an empty list.
    const SplitCase cases[] = {
        {QStringLiteral("DURAND Paul"), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND Paul 1950"),
         {QStringLiteral("DURAND"), QStringLiteral("Paul"), QStringLiteral("1950")}},
        {QStringLiteral("DURAND"), {QStringLiteral("DURAND")}},
        {QStringLiteral("LE GALL Anne"),
         {QStringLiteral("LE"), QStringLiteral("GALL"), QStringLiteral("Anne")}},
        {QStringLiteral("DURAND  Paul"), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral(" DURAND Paul "), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND,Paul"), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND, Paul"), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND ,Paul"), {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND,,Paul"), {QStringLiteral("DURAND"), empty, QStringLiteral("Paul")}},
        {QStringLiteral("DURAND, ,Paul"),
         {QStringLiteral("DURAND"), empty, QStringLiteral("Paul")}},
        {QStringLiteral("\tDURAND\x01Paul\x1f"),
         {QStringLiteral("DURAND"), QStringLiteral("Paul")}},
        {QStringLiteral("DURAND\u00a0Paul"), {QStringLiteral("DURAND\u00a0Paul")}},
        {QStringLiteral("DURAND-Paul;1950"), {QStringLiteral("DURAND-Paul;1950")}},
        {QString(), {}},
        {QStringLiteral("   "), {}},
    };
    // The streamed text names the failing row, because every row of the loop fails at the same
    // place.
    for (const SplitCase& c : cases)
        EXPECT_EQ(platform::splitDelimitedText(c.text), c.elements) << c.text.toStdString();
}

TEST(DelimitedText, ACommaEndingTheTextLeavesAnEmptyElement)
{
    const QString empty;
    // A lone comma yields two empty elements, one on each side of it.
    const SplitCase cases[] = {
        {QStringLiteral("DURAND,"), {QStringLiteral("DURAND"), empty}},
        {QStringLiteral("DURAND ,"), {QStringLiteral("DURAND"), empty}},
        {QStringLiteral(","), {empty, empty}},
        // Only a comma that is the very last character does so.
        {QStringLiteral("DURAND, "), {QStringLiteral("DURAND")}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(platform::splitDelimitedText(c.text), c.elements) << c.text.toStdString();
}

TEST(DelimitedText, QuotedElementsKeepBlanksAndCommas)
{
    // Inside quotes, a doubled quote gives one quote character. An unclosed quote runs to the end
    // of the text. An empty quoted pair still gives an element.
    const SplitCase cases[] = {
        {QStringLiteral("\"LE GALL\" Anne"), {QStringLiteral("LE GALL"), QStringLiteral("Anne")}},
        {QStringLiteral("\"DURAND, Paul\",X"),
         {QStringLiteral("DURAND, Paul"), QStringLiteral("X")}},
        {QStringLiteral("\"dit \"\"le Grand\"\"\""), {QStringLiteral("dit \"le Grand\"")}},
        {QStringLiteral("\"sans fin"), {QStringLiteral("sans fin")}},
        {QStringLiteral("\"\",Paul"), {QString(), QStringLiteral("Paul")}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(platform::splitDelimitedText(c.text), c.elements) << c.text.toStdString();
}
