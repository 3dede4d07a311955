#pragma once

#include <QString>

// The keystrokes both benchmarks time, each from the state real typing
// leaves: the list holds the result of the search `listed` (in its mode), the
// search box holds `before`, and the key makes it `after`.
//
// The window searches from two characters on, so "contains e" is typed as
// "e*", whose pattern "*e**" is the pattern "*e*" of the floors and find.
struct Keystroke {
    const char* label;
    bool beginsWith;
    const char* listed;
    bool listedBeginsWith;
    const char* before;
    const char* after;

    bool backspace() const { return qstrlen(after) < qstrlen(before); }
    char key() const { return after[qstrlen(after) - 1]; }
};

// Before "du" the list holds everything ("**" from the start), before
// contains "e" the 150,000 rows of "e*" itself: the largest lists to drop.
inline const Keystroke kKeystrokes[] = {
    {"du", true, "**", true, "d", "du"},
    {"dup", true, "du", true, "du", "dup"},
    {"dupo", true, "dup", true, "dup", "dupo"},
    {"dupon", true, "dupo", true, "dupo", "dupon"},
    {"backspace", true, "dupon", true, "dupon", "dupo"},
    {"jean", false, "jea", false, "jea", "jean"},
    {"e", false, "e*", false, "e", "e*"},
};

// The pattern of the floors and find: the search text without the window's
// extra star, with the mode's stars.
inline QString namePattern(const Keystroke& k)
{
    const QString text = QString::fromUtf8(k.after).remove(QLatin1Char('*'));
    return k.beginsWith ? text + QLatin1Char('*') : QLatin1Char('*') + text + QLatin1Char('*');
}
