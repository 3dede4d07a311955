#pragma once

#include <QStringList>

namespace platform {

// Splits a comma-delimited text the way string lists read delimited text:
// - runs of control characters and blanks (U+0001 to U+0020) separate
//   elements and are skipped around them;
// - a comma separates elements too, so two commas enclose an empty element,
//   and a comma ending the text leaves one last, empty element;
// - an element opening with a double quote runs to the next single double
//   quote, which may enclose blanks and commas; a doubled quote inside reads as one.
QStringList splitDelimitedText(const QString& text);

} // namespace platform
