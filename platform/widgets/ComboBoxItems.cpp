#include "platform/widgets/ComboBoxItems.h"

#include "platform/base/Exceptions.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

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

QStringList comboItems(const QComboBox* comboBox)
{
    QStringList entries;
    entries.reserve(comboBox->count());
    for (int i = 0; i < comboBox->count(); ++i)
        entries.append(comboBox->itemText(i));
    return entries;
}

// A plain list of texts: one entry costs one string, where the combo box's
// own model would make an item object for each and announce it on its own.
void setComboItems(QComboBox* comboBox, const QStringList& entries)
{
    auto* model = qobject_cast<QStringListModel*>(comboBox->model());
    if (!model) {
        model = new QStringListModel(comboBox);
        comboBox->setModel(model);
    }
    // Entries are one line of text each: the drop-down can take the height of
    // one for all instead of measuring millions before it opens.
    if (auto* list = qobject_cast<QListView*>(comboBox->view()))
        list->setUniformItemSizes(true);
    model->setStringList(entries);
    comboBox->setCurrentIndex(-1);
    comboBox->setEditText(QString());
}

void keepFirstComboItems(QComboBox* comboBox, int count)
{
    if (comboBox->count() > count)
        comboBox->model()->removeRows(count, comboBox->count() - count);
}

} // namespace platform
