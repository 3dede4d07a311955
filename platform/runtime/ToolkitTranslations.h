#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's own texts in the user's language: the folder dialog, the edit
// fields' menus, the key names that menus show ("Ctrl+Suppr").
void installToolkitTranslations(QCoreApplication& application);

} // namespace platform
