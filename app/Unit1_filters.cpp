#include "app/Unit1.h"

void TForm1::ApartirduNOM1Click() {}

void TForm1::ApartirduNometduPrnom1Click() {}

void TForm1::Filtrerselonleprnom1Click() {}
