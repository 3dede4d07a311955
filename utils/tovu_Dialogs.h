#pragma once

#include <QString>

// The kinds of message box the program shows.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

void ShowInfo(const QString& message);
bool ShowNotice(const QString& message, TMsgDlgType dialogType);
bool AskConfirmation(const QString& message, TMsgDlgType dialogType);
