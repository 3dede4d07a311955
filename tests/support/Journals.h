#pragma once

#include <QByteArray>

// A journal of two days as the INI writer leaves it, and the same journal
// tidied: an empty line before each day but the first.
inline const QByteArray untidyJournal = "[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n"
                                        "[14/12/2024]\r\n09:00:00=AUTRE Nom\r\n";
inline const QByteArray tidyJournal = "[13/12/2024]\r\n14:05:09=NOM Pr\xC3\xA9nom\r\n\r\n"
                                      "[14/12/2024]\r\n09:00:00=AUTRE Nom\r\n";
