// The yardstick of start-up: a trivial Qt Widgets program, one window with
// one label, of the size of the search window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Brisolt"));
    window.resize(338, 360);
    window.show();
    return application.exec();
}
