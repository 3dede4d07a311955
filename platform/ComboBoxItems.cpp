#include "platform/ComboBoxItems.h"

#include "platform/Exceptions.h"

#include <QComboBox>

namespace platform {

void insertComboItem(QComboBox* comboBox, int index, const QString& text)
{
    // Qt would make room by silently dropping the last entry.
    if (comboBox->count() >= comboBox->maxCount())
        throw Exception(QStringLiteral("Impossible d'insérer une ligne"));
    // The first entry of an empty list becomes the current one, which would
    // replace the edit field's text.
    const QString editText = comboBox->currentText();
    comboBox->insertItem(index, text);
    if (comboBox->currentText() != editText)
        comboBox->setEditText(editText);
}

} // namespace platform
