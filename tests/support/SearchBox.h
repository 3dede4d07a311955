#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class TForm1;

// Puts the text in the search box and presses the search button.
void searchFor(TForm1& form, const QString& text);

// What the user does: typing in the box's edit field, one key event per
// character (QTest's own typing knows ASCII only).
void typeInto(QComboBox& box, const QString& text);

// The entries of the box's drop-down list, top first.
QStringList entriesOf(const QComboBox& box);
