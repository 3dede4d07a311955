#pragma once

#include <QString>
#include <ostream>

// Lets the test framework print texts in its failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
