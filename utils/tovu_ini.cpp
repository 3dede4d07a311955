#include "utils/tovu_ini.h"

// ---- Settings file access ----

// ---- Window geometry and check states ----

// ---- Journal tidying ----

// ---- Executable identity and title line ----

// ---- Trash ----

#include "platform/Trash.h"

bool DeleteToRecycleBin(const QString& path) { return platform::moveToTrash(path); }
