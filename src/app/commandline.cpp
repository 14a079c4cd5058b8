#include <app/commandline.h>

#include <programinfo.h>

#include <QCoreApplication>
#include <QStringList>

namespace lumarko {

namespace {

const char *const description = R"text(German-Esperanto dictionary.

Without a word, opens the window with the first entries. With words, opens it
showing the entries for the words, joined by single spaces, as if typed in the
search box; a window that already runs on this desktop session takes the words
instead and comes to the front. With --print, prints what the upper view
(Esperanto-German) and the lower view (German-Esperanto) would show, one line
each, and needs no display.

In the Esperanto list, cx gx hx jx sx ux (in either case) stand for
the letters with circumflex or breve; the German list is searched as typed.
A * stands for the ~ that entries use to repeat their headword.

Keys in the window: Page Down / Page Up next / previous entry, Ctrl+Page Down /
Ctrl+Page Up five entries, Ctrl+Home / Ctrl+End first / last entries, Escape
clear the search, Ctrl+C / Ctrl+X copy / cut the search text, Ctrl+V search
for the clipboard's text, F1 / F2 copy the upper / lower view. Ctrl and + (or =),
Ctrl and -, Ctrl and 0, and Ctrl with the mouse wheel zoom the text.

On Linux the running window owns org.lumarko.Lumarko on the session bus
(object /org/lumarko/Lumarko, method Search(s text)); without a session bus
every start opens its own window. Looking up the selected word is then a
desktop shortcut:  lumarko "$(wl-paste --primary)"  on Wayland,
lumarko "$(xclip -o -selection primary)"  on X11.

The dictionaries are deutsch.txt and esperanto.txt in the program's folder.
Nothing is written. Exit code 0; 1 when --print could not load a list.)text";

} // namespace

QString CommandLine::versionText()
{
    return QString::fromLatin1(projectVersion)
           + QStringLiteral("\nDictionary: converted from Reta Vortaro (https://reta-vortaro.de),"
                            " licensed under the GNU GPL version 2 only (GPL-2.0-only)."
                            "\nProgram: licensed under the MIT License.");
}

CommandLine::CommandLine()
    : m_printOption({QStringLiteral("p"), QStringLiteral("print")},
                   QStringLiteral("Print the two entries for the words instead of opening the window."))
{
    // "-platform" must stay one unknown word here, never -p -l -a ...
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(QString::fromUtf8(description));
    m_parser.addOption(m_printOption);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The text to look up."),
                                  QStringLiteral("[words...]"));
}

bool CommandLine::wantsConsole(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine;
    // Qt's own options are unknown here and only make parse() report an error;
    // the options it did recognise are set all the same.
    commandLine.m_parser.parse(arguments);
    const QCommandLineParser &parser = commandLine.m_parser;
    return parser.isSet(commandLine.m_printOption) || parser.isSet(QStringLiteral("help"))
           || parser.isSet(QStringLiteral("version")) || parser.isSet(QStringLiteral("help-all"));
}

void CommandLine::process(const QCoreApplication &application)
{
    m_parser.process(application);
}

bool CommandLine::print() const
{
    return m_parser.isSet(m_printOption);
}

QString CommandLine::searchText() const
{
    return m_parser.positionalArguments().join(QLatin1Char(' '));
}

bool CommandLine::hasWords() const
{
    return !m_parser.positionalArguments().isEmpty();
}

} // namespace lumarko
