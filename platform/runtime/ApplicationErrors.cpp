#include "platform/runtime/ApplicationErrors.h"

#include "platform/base/Exceptions.h"
#include "platform/runtime/MessageBox.h"

#include <QCoreApplication>

namespace platform {

void showApplicationError(const QString& message)
{
    // The error box of the application, not of one of its commands: its title as caption.
    MessageRequest request = messageDialog(DialogType::Error, message, {DialogButton::OK});
    request.caption = QCoreApplication::applicationName();
    showMessage(request);
}

void showApplicationError(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        showApplicationError(own->message());
    else
        showApplicationError(QString::fromUtf8(error.what()));
}

} // namespace platform
