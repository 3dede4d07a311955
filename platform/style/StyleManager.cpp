/*
 * Selects a style by name. Only the name MetropolisStyle carries is known, so any other name fails
 * and can raise an error box that Enter and Escape both close.
 */
#include "platform/style/StyleManager.h"

#include "platform/runtime/MessageBox.h"
#include "platform/style/MetropolisStyle.h"

#include <QApplication>

namespace platform {
namespace {

void showStyleNotFound(const QString& name)
{
    MessageRequest request =
        messageDialog(DialogType::Error, QStringLiteral("Style '%1' non trouvé").arg(name),
                      {DialogButton::Close});
    request.defaultButton = DialogButton::Close;
    request.escapeButton = DialogButton::Close;
    showMessage(request);
}

} // namespace

bool trySetStyle(const QString& name, bool showErrorDialog)
{
    // Case is ignored, so "metropolis ui blue" selects it too.
    if (name.compare(MetropolisStyle::styleName(), Qt::CaseInsensitive) != 0) {
        if (showErrorDialog)
            showStyleNotFound(name);
        return false;
    }
    // QApplication takes ownership of the style and restyles every widget.
    QApplication::setStyle(new MetropolisStyle);
    return true;
}

} // namespace platform
