#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class QCoreApplication;

namespace lumarko {

// The program's options: words to look up, --print for the console, and the
// usual --help and --version.
class CommandLine
{
public:
    CommandLine();

    // What --version prints after the program's name: the version, and the
    // source and licence of the dictionary beside the program's own.
    static QString versionText();

    // Whether argv asks for the console (--print, --help or --version). Needs
    // no application object, so that the console never makes a GUI one.
    static bool wantsConsole(int argc, char **argv);

    // Parses the arguments the application left over (Qt's own, such as
    // -platform, are taken out by a GUI application object). Help, version and
    // an unknown option print their text and end the program, as usual.
    void process(const QCoreApplication &application);

    bool print() const;
    // The words joined by single spaces; empty without words.
    QString searchText() const;
    bool hasWords() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_printOption;
};

} // namespace lumarko
