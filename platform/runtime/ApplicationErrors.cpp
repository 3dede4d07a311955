#include "platform/runtime/ApplicationErrors.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/MessageBox.h"

#include <QCoreApplication>

namespace platform {

void showApplicationError(const QString& message)
{
    MessageRequest request;
    request.type = DialogType::Error;
    request.caption = QCoreApplication::applicationName();
    request.text = message;
    request.buttons = {DialogButton::OK};
    request.defaultButton = DialogButton::OK;
    request.escapeButton = DialogButton::OK;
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
