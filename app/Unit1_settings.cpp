#include "app/Unit1.h"

void TForm1::FormCreate() { ini_get->trigger(); }

void TForm1::FormClose() { ini_save->trigger(); }

void TForm1::ini_getExecute() {}

void TForm1::ini_saveExecute() {}
