#include <app/commandline.h>
#include <app/consoleoutput.h>
#include <app/programfolder.h>
#include <app/windowstart.h>

#include <dictionary/collation.h>
#include <lookup/consolelookup.h>

#ifdef LUMARKO_WINDOW_MODULE
#include <app/windowmodule.h>
#endif

#include <QCoreApplication>

#include <exception>
#include <sstream>
#include <string>

namespace {

// Writes what the console has to say; false when it could not be written.
bool writeConsoleText(lumarko::StandardStream stream, const std::string &text)
{
    try {
        lumarko::writeStandardStream(stream, text);
        return true;
    } catch (const std::exception &error) {
        if (stream == lumarko::StandardStream::Output)
            lumarko::tellStandardError(std::string(error.what()) + '\n');
        return false;
    }
}

// Help, version, a mistake in the arguments, or the console lookup. It needs
// no display, so it never makes a GUI application.
int runConsole(int &toolkitArgc, char *argv[], lumarko::CommandLine &commandLine)
{
    lumarko::attachParentConsole();
    QCoreApplication application(toolkitArgc, argv);
    QCoreApplication::setApplicationVersion(lumarko::CommandLine::versionText());
    commandLine.process();

    std::ostringstream out;
    std::ostringstream err;
    int exitCode = 1;
    try {
        lumarko::ConsoleLookup lookup(lumarko::programFolder(), lumarko::Collation::forUserLocale());
        exitCode = lookup.print(commandLine.searchText(), out, err);
    } catch (const std::exception &error) {
        err << error.what() << '\n';
    }
    // Output that could not be written is a failure: a script must not take
    // an empty result for a word that has no entry.
    const bool errorsWritten = writeConsoleText(lumarko::StandardStream::Error, err.str());
    const bool outputWritten = writeConsoleText(lumarko::StandardStream::Output, out.str());
    return outputWritten && errorsWritten ? exitCode : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    lumarko::guardStandardStreams();
    lumarko::CommandLine commandLine;
    commandLine.parse(lumarko::CommandLine::programArguments(argc, argv));
    // The application object sees no argument after "--": Qt would take a
    // word such as -reverse for its own option.
    int toolkitArgc = lumarko::CommandLine::toolkitArgumentCount(argc, argv);
    if (commandLine.wantsConsole())
        return runConsole(toolkitArgc, argv, commandLine);

    const lumarko::WindowRequest request{commandLine.hasWords(), commandLine.searchText()};
#ifdef LUMARKO_WINDOW_MODULE
    // The window's libraries load only now, with the module: the console
    // above never waits for them.
    const auto entry = lumarko::loadWindowModule();
    if (entry == nullptr)
        return lumarko::windowModuleMissingExitCode;
    return entry(toolkitArgc, argv, request);
#else
    return lumarko_runWindow(toolkitArgc, argv, request);
#endif
}
