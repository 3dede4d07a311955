/*
 * Drives the main window's search box from tests: sets the text and triggers the search, types one
 * key event per character, and reads the drop-down entries.
 */
#include "tests/support/SearchBox.h"

#include "app/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

void searchFor(TForm1& form, const QString& text)
{
    form.Cherche->setEditText(text);
    form.BTN_Chercher->trigger();
}

void typeInto(QComboBox& box, const QString& text)
{
    for (QChar c : text) {
        // Qt::Key_unknown, with the character as the event's text, lets the line edit insert any
        // character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box.lineEdit(), &press);
    }
}

QStringList entriesOf(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries.append(box.itemText(i));
    return entries;
}
