#pragma once

#include <QLocale>

namespace platform {

// The locale the user's lists sort in. Under the C locale a collator compares
// code points and cares about case, which puts "École" after "Zoé"; the
// languages' common root order stands in for it there.
QLocale collationLocale();

} // namespace platform
