// The baseline of bench/startup.sh: a Qt window with nothing in it, shown
// maximized as Lumarko shows its own, so that the toolkit's share of the
// start-up time stands apart from the program's.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.showMaximized();
    return QApplication::exec();
}
