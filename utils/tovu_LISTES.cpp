/*
 * Keeps a combo box's list as a history: new texts go first, and repeats are skipped.
 */
#include "utils/tovu_LISTES.h"

#include "platform/text/AsciiCase.h"
#include "platform/widgets/ComboBoxItems.h"
#include "utils/tovu_Dialogs.h"

#include <QComboBox>

bool AddToHistory(QComboBox* comboBox, const QString& text, bool notify)
{
    // An empty text means the box's current text.
    const QString entry = text.isEmpty() ? comboBox->currentText() : text;
    // Matching ignores ASCII case, so "Abc" after "ABC" returns false.
    for (int row = 0; row < comboBox->count(); ++row)
        if (platform::sameTextIgnoringAsciiCase(comboBox->itemText(row), entry))
            return false;
    platform::insertComboItem(comboBox, 0, entry);
    if (notify)
        ShowInfo(QStringLiteral("\"%1\" ajouté à la liste").arg(entry));
    return true;
}
