/*
 * Picks the locale lists sort in, putting English in place of C.
 */
#include "platform/text/CollationLocale.h"

namespace platform {

QLocale collationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

} // namespace platform
