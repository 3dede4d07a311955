#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Brisolt"));
    TForm1 form;
    form.show();
    return application.exec();
}
