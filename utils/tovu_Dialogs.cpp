/*
 * Shows modal message boxes through the platform layer. The program's message kind is mapped to a
 * platform dialog type, a dialog is built with the given buttons, and the button the user chose is
 * returned.
 */
#include "utils/tovu_Dialogs.h"

#include "platform/runtime/MessageBox.h"

using platform::DialogButton;

namespace {

platform::DialogType platformType(TMsgDlgType dialogType)
{
    switch (dialogType) {
    case mtWarning:
        return platform::DialogType::Warning;
    case mtError:
        return platform::DialogType::Error;
    case mtInformation:
        return platform::DialogType::Information;
    case mtConfirmation:
        return platform::DialogType::Confirmation;
    case mtCustom:
        break;
    }
    // mtCustom, and any value outside the enum, gives the Custom type.
    return platform::DialogType::Custom;
}

DialogButton showBox(const QString& message, TMsgDlgType dialogType, QList<DialogButton> buttons)
{
    return platform::showMessage(
        platform::messageDialog(platformType(dialogType), message, std::move(buttons)));
}

} // namespace

void ShowInfo(const QString& message)
{
    showBox(message, mtInformation, {DialogButton::OK});
}

// Always returns true, whatever button closes the box.
bool ShowNotice(const QString& message, TMsgDlgType dialogType)
{
    showBox(message, dialogType, {DialogButton::OK});
    return true;
}

bool AskConfirmation(const QString& message, TMsgDlgType dialogType)
{
    // Closing the box any way other than OK counts as no.
    return showBox(message, dialogType, {DialogButton::OK, DialogButton::Cancel}) ==
           DialogButton::OK;
}
