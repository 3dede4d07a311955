#include "app/Unit1.h"

void TForm1::BTN_ChercherExecute() {}

void TForm1::Button1Click() {}

void TForm1::chk_DEBUTClick() {}
