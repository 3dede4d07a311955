#pragma once

#include <QString>

class QComboBox;

namespace platform {

// Inserts an entry into the combo box's drop-down list at index, leaving the
// text of its edit field as it was. A combo box already holding its maximum
// number of entries takes no more: nothing is inserted or dropped, and
// platform::Exception "Impossible d'insérer une ligne" is raised.
void insertComboItem(QComboBox* comboBox, int index, const QString& text);

} // namespace platform
