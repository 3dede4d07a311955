#pragma once

#include <QLocale>
#include <QStringList>

namespace platform {

// The locale the user's lists sort in. Under the C locale a collator compares
// code points and cares about case, which puts "École" after "Zoé"; the
// languages' common root order stands in for it there.
QLocale collationLocale();

// The rows in the locale's alphabetical order, case ignored; rows that differ
// only in case keep their order. Each row's sort key is computed once.
QStringList sortedForLocale(QStringList rows, const QLocale& locale);

} // namespace platform
