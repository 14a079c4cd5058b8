#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace lumarko {

// The program's options: words to look up, --print for the console, and the
// usual --help and --version. The arguments are read once, before any
// application object exists, so that a start can hand its words over without
// starting the toolkit. Qt's own options (-platform xcb, -style fusion,
// -reverse ...) are known here and set aside with their values; after "--"
// every argument is a word, here and for Qt alike.
class CommandLine
{
public:
    CommandLine();

    // What --version prints after the program's name: the version, and the
    // source and licence of the dictionary beside the program's own.
    static QString versionText();

    // The program's arguments as given, the program's name first: on Windows
    // from the wide command line, which the local code page cannot spoil.
    static QStringList programArguments(int argc, char **argv);
    // How many of argv's arguments the application object may see: those
    // before the first "--", so that Qt never takes a word for its option.
    static int toolkitArgumentCount(int argc, char **argv);

    void parse(const QStringList &arguments);

    // Help, version, a mistake in the arguments, or --print: the console
    // answers, without a window and without the session bus.
    bool wantsConsole() const;
    // For the console: help, version and a mistake print their text and end
    // the program, as usual; needs the console's application object for the
    // program's name.
    void process();

    // The mistake in the arguments, empty when there is none.
    QString errorText() const;

    bool print() const;
    bool hasWords() const;
    // The words joined by single spaces; empty without words. Only its first
    // line is searched (see firstLine), as with every other way text arrives.
    QString searchText() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_printOption;
    QStringList m_arguments;
    bool m_parsed = false;
};

} // namespace lumarko
