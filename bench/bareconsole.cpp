// The baseline of bench/console-startup.sh: a Qt console program that makes
// its application object and prints one line, as lumarko --print does, so
// that the toolkit's share of a console start stands apart from the program's.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::fputs("bare console\n", stdout);
    return 0;
}
