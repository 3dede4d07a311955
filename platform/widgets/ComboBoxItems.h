#pragma once

#include <QStringList>

class QComboBox;

namespace platform {

// Inserts an entry into the combo box's drop-down list at index, leaving the
// text of its edit field as it was. A combo box already holding its maximum
// number of entries takes no more: nothing is inserted or dropped, and
// platform::Exception "Impossible d'insérer une ligne" is raised.
void insertComboItem(QComboBox* comboBox, int index, const QString& text);

// The entries of the drop-down list, entry 0 first.
QStringList comboItems(const QComboBox* comboBox);

// Replaces every entry of the drop-down list in one reset of its model, so a
// list of millions of entries loads at once; the edit field is left empty and
// no entry is current.
void setComboItems(QComboBox* comboBox, const QStringList& entries);

// Keeps the first `count` entries and drops the others in one step.
void keepFirstComboItems(QComboBox* comboBox, int count);

} // namespace platform
