#pragma once

#include <QString>

class QComboBox;

// Puts text at the top of the combo box's drop-down list unless the list holds
// it already; true when it was inserted.
bool AddToHistory(QComboBox* comboBox, const QString& text, bool notify);
