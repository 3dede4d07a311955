#include "app/Unit1.h"

void TForm1::mnu_EXPLOREClick() {}

void TForm1::CopyExecute() {}

void TForm1::Supprimer1Click() {}

void TForm1::ChercheEnter() {}
