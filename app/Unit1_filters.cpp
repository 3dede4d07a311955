#include "app/Unit1.h"

#include "platform/text/DelimitedText.h"
#include "utils/tovu_Dialogs.h"

#include <optional>

namespace {

const QChar blank = QLatin1Char(' ');

const QString noRowWarning = QStringLiteral("Vous devez sélectionner une ligne dans la liste");
const QString emptyListWarning = QStringLiteral("La liste est vide !");

// Everything before the first blank: the last name.
QString lastName(const QString& row)
{
    const qsizetype first = row.indexOf(blank);
    return first < 0 ? row : row.left(first);
}

// Everything before the second blank: last and first name.
QString lastAndFirstName(const QString& row)
{
    const qsizetype first = row.indexOf(blank);
    const qsizetype second = first < 0 ? -1 : row.indexOf(blank, first + 1);
    return second < 0 ? row : row.left(second);
}

// "* " and the row's second word, which finds the first name after any blank;
// nothing when the row has no second word.
std::optional<QString> firstNamePattern(const QString& row)
{
    const QStringList words = platform::splitDelimitedText(row);
    if (words.size() < 2)
        return std::nullopt;
    return QStringLiteral("* ") + words.at(1);
}

// Setting the search box's text from code runs no search, so the filter runs it itself.
void searchFor(TForm1& form, const QString& text)
{
    form.Cherche->setEditText(text);
    form.BTN_Chercher->trigger();
}

} // namespace

void TForm1::ApartirduNOM1Click()
{
    if (const std::optional<QString> row = currentRowName(noRowWarning, emptyListWarning))
        searchFor(*this, lastName(*row));
}

void TForm1::ApartirduNometduPrnom1Click()
{
    if (const std::optional<QString> row = currentRowName(noRowWarning, emptyListWarning))
        searchFor(*this, lastAndFirstName(*row));
}

void TForm1::Filtrerselonleprnom1Click()
{
    if (const std::optional<QString> row = currentRowName(noRowWarning, emptyListWarning))
        if (const std::optional<QString> pattern = firstNamePattern(*row))
            searchFor(*this, *pattern);
}
