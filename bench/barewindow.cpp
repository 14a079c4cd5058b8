// The baseline of bench/startup.sh: the toolkit alone, shown maximized as
// Lumarko shows its own window, so that the toolkit's share of the start-up
// time stands apart from the program's. By default a line edit above two
// plain-text views, the controls Lumarko's window is made of, in the
// toolkit's default look and font; with --empty a window with nothing in it.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    if (argc < 2 || std::strcmp(argv[1], "--empty") != 0) {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        layout->addWidget(new QPlainTextEdit(&window));
        layout->addWidget(new QPlainTextEdit(&window));
    }
    window.showMaximized();
    return QApplication::exec();
}
