/*
 * Sorts the start's arguments into words to look up, options for the console and options that
 * belong to Qt. The constructor teaches the parser all of these options, because an unknown one
 * would count as a mistake. parse() then keeps the arguments and whether they parsed, and the
 * query methods read that state, so it has to run before them. process() goes through the kept
 * arguments a second time and may end the program. The static functions work on argv directly and
 * need no object.
 */
#include <app/commandline.h>

#include <app/programfolder.h>

#include <dictionarysource.h>
#include <programinfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace lumarko {

namespace {

// The delimiter "text" is needed: the shell examples contain a closing parenthesis followed by a
// quote, which would end a plain raw string in the middle.
const char *const description = R"text(German-Esperanto dictionary.

Without a word, opens the window with the first entries. With words, opens it
showing the entries for the words, joined by single spaces, as if typed in the
search box; of a text with line breaks, its first line. Every argument after
-- is a word, also one that begins with "-":  lumarko -- -ujo

One window for this user: while one runs, a start hands its words to it over
the session bus (org.lumarko.Lumarko, object /org/lumarko/Lumarko, method
Search(s text)) and ends with exit code 0 without loading the lists; the
window searches and comes to the front. A window that gives no sign of life
within 2 seconds is named on standard error and the start ends with exit code
1, opening no second window. Without a session bus every start opens its own
window. Looking up the selected word is then a desktop shortcut:
  lumarko -- "$(wl-paste --primary)"            on Wayland
  lumarko -- "$(xclip -o -selection primary)"   on X11

With --print, prints what the upper view (Esperanto-German) and the lower view
(German-Esperanto) would show, one line each, and needs no display.

In the Esperanto list, cx gx hx jx sx ux (in either case) stand for
the letters with circumflex or breve; the German list is searched as typed.
A * stands for the ~ that entries use to repeat their headword.

Keys in the window: Page Down / Page Up next / previous entry, Ctrl+Page Down /
Ctrl+Page Up five entries, Ctrl+Home / Ctrl+End first / last entries, Escape
clear the search, Ctrl+C / Ctrl+X copy / cut the search text, Ctrl+V search
for the clipboard's text, F1 / F2 copy the upper / lower view. Ctrl and + (or =),
Ctrl and -, Ctrl and 0, and Ctrl with the mouse wheel zoom the text.

The dictionaries are deutsch.txt and esperanto.txt in the program's folder.
Nothing is written. Exit code 0; 1 when --print could not load a list or
write its output, or when a running window did not answer.)text";

// The options that Qt 6's application objects and its X11 plugin take out of
// the arguments themselves (--help-all lists them). Known here only so that
// their values are no words; Qt acts on them.
struct ToolkitOption
{
    // Written without dashes; -style and --style both match it, since the parser reads single-dash
    // words as long options.
    const char *name;
    // Decides whether the following argument is consumed: with "-style fusion Haus" only Haus
    // stays a word, and with "-reverse Haus" Haus must not be swallowed.
    bool takesValue;
};
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},        {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true},  {"session", true},            {"style", true},
    {"stylesheet", true},    {"qmljsdebugger", true},      {"display", true},
    {"name", true},          {"visual", true},             {"geometry", true},
    {"icon", true},          {"title", true},              {"reverse", false},
    {"widgetcount", false},  {"testability", false},       {"nograb", false},
    {"dograb", false},
};

constexpr char endOfOptions[] = "--";

} // namespace

QString CommandLine::versionText()
{
    QString snapshot;
    // An empty commit leaves the snapshot line out; the text around it still joins up, because
    // each later piece brings its own line break.
    if (dictionaryCommit[0] != '\0') {
        snapshot = QStringLiteral("\nsnapshot of %1: https://github.com/%2 commit %3;")
                       .arg(QLatin1String(dictionaryDate), QLatin1String(dictionaryRepository),
                            QLatin1String(dictionaryCommit));
    }
    return QString::fromLatin1(projectVersion)
           + QStringLiteral("\nDictionary: converted from Reta Vortaro (https://reta-vortaro.de),"
                            " by the authors of Reta Vortaro;")
           + snapshot
           + QStringLiteral("\nlicensed under the GNU GPL version 2 only (GPL-2.0-only)."
                            "\nProgram: licensed under the MIT License.");
}

CommandLine::CommandLine()
    : m_printOption({QStringLiteral("p"), QStringLiteral("print")},
                   QStringLiteral("Print the two entries for the words instead of opening the window."))
{
    // "-platform" must stay one word here, never -p -l -a ...
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(QString::fromUtf8(description));
    m_parser.addOption(m_printOption);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    for (const ToolkitOption &toolkit : toolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name));
        // A value name is what makes the parser expect a value; without one the option is a plain
        // switch.
        if (toolkit.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
    // This only describes the words in the help text; the parser accepts any number of them either
    // way.
    m_parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The text to look up."),
                                  QStringLiteral("[--] [words...]"));
}

QStringList CommandLine::programArguments(int argc, char **argv)
{
    QStringList arguments;
    // The namespace must be spelled out, since the bare name would find this member function
    // instead.
    for (const std::filesystem::path &argument : lumarko::programArguments(argc, argv)) {
#ifdef _WIN32
        arguments << QString::fromStdWString(argument.native());
#else
        arguments << QString::fromLocal8Bit(argument.native());
#endif
    }
    return arguments;
}

int CommandLine::toolkitArgumentCount(int argc, char **argv)
{
    // For "lumarko -style fusion -- -ujo" the result is 3: the program's name counts, the "--"
    // does not. Without a "--" the search stops at the end and the result is argc. The match is
    // exact, so "--print" does not end the count.
    char **const end = argv + argc;
    const auto dashes = std::find_if(argv, end, [](const char *argument) {
        return std::strcmp(argument, endOfOptions) == 0;
    });
    return static_cast<int>(dashes - argv);
}

void CommandLine::parse(const QStringList &arguments)
{
    // Kept because process() takes the full list again.
    m_arguments = arguments;
    // A mistake is kept in the parser for process() to report.
    m_parsed = m_parser.parse(arguments);
}

bool CommandLine::wantsConsole() const
{
    // A failed parse counts by itself, whichever options were recognised. Asking for "help" or
    // "version" also covers their short forms, which are names of the same option.
    return !m_parsed || print() || m_parser.isSet(QStringLiteral("help"))
           || m_parser.isSet(QStringLiteral("help-all")) || m_parser.isSet(QStringLiteral("version"));
}

void CommandLine::process()
{
    // Comes back when there is neither a mistake nor a request for help or version, as with a
    // plain --print.
    m_parser.process(m_arguments);
}

QString CommandLine::errorText() const
{
    return m_parsed ? QString() : m_parser.errorText();
}

bool CommandLine::print() const
{
    return m_parser.isSet(m_printOption);
}

bool CommandLine::hasWords() const
{
    // An empty argument still counts as a word, so this can be true while searchText() is empty.
    return !m_parser.positionalArguments().isEmpty();
}

QString CommandLine::searchText() const
{
    // Spaces inside one quoted argument stay as they are; single spaces go only between arguments.
    return m_parser.positionalArguments().join(QLatin1Char(' '));
}

} // namespace lumarko
