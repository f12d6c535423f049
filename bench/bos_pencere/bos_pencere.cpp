// The yardstick of the start benchmark: a bare window of the same toolkit, the size of the splash.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(960, 540);
    w.show();
    return app.exec();
}
