#include <app/windowstart.h>

#include <app/commandline.h>
#include <app/consoleoutput.h>
#include <app/errordialog.h>
#include <app/lumarkoapplication.h>
#include <app/programfolder.h>
#include <app/windowactivation.h>

#include <dictionary/collation.h>
#include <lookup/listloader.h>
#include <ui/fontconfigurationpreload.h>
#include <ui/mainwindow.h>

#ifdef LUMARKO_SESSION_BUS
#include <app/handover.h>
#include <app/searchservice.h>
#include <app/startupnotification.h>

#include <QDBusConnection>
#elif defined(_WIN32)
#include <app/localsearchservice.h>
#endif

#include <QCoreApplication>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

// Long enough for a running window on a busy machine (it answers even while
// it loads or shows a dialog), short enough that a stopped one does not keep
// a user waiting for long.
constexpr std::chrono::milliseconds handOverLimit{2000};

void reportNoAnswer(unsigned ownerProcessId, [[maybe_unused]] int &toolkitArgc, [[maybe_unused]] char **argv)
{
    const std::string process = ownerProcessId != 0 ? "process " + std::to_string(ownerProcessId) : "its process";
    const std::string message =
            "lumarko: the Lumarko window that runs for this user (" + process + ") did not answer within "
            + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(handOverLimit).count())
            + " seconds; no second window is opened.";
#ifdef _WIN32
    // A start from a console says so there; one from Explorer or a shortcut
    // has nowhere to write, so it says so in the dialog.
    lumarko::attachParentConsole();
    if (!lumarko::standardStreamLeadsSomewhere(lumarko::StandardStream::Error)) {
        lumarko::LumarkoApplication application(toolkitArgc, argv);
        lumarko::showErrorDialog(QString::fromStdString(message.substr(std::string("lumarko: ").size())));
        return;
    }
#endif
    lumarko::tellStandardError(message + '\n');
}

using Outcome = lumarko::HandOverResult::Outcome;

#ifdef LUMARKO_SESSION_BUS

// The session bus decides, before anything loads, whether this start is the
// window or hands its words to the one that runs. std::nullopt: this start is
// the window; else the exit code of a start that opens none.
std::optional<int> handOverToRunningWindow(lumarko::SearchService &service, QDBusConnection &bus,
                                           const lumarko::WindowRequest &request, int &toolkitArgc, char **argv)
{
    using lumarko::SearchService;
    if (service.claim(bus) != SearchService::Claim::Queued)
        return std::nullopt;
    const lumarko::HandOverResult result = lumarko::handOver(
            bus, {request.hasWords, request.searchText, lumarko::launcherActivationToken()}, handOverLimit);
    if (result.outcome == Outcome::NameAcquired)
        return std::nullopt;
    // No window of this start's own: the launcher's busy feedback ends here.
    lumarko::completeStartupNotification();
    if (result.outcome == Outcome::HandedOver)
        return 0;
    reportNoAnswer(result.ownerProcessId, toolkitArgc, argv);
    return 1;
}

#elif defined(_WIN32)

// The session's mutex decides, before anything loads, whether this start is
// the window or hands its words to the one that runs (see above).
std::optional<int> handOverToRunningWindow(lumarko::LocalSearchService &service,
                                           const lumarko::WindowRequest &request, int &toolkitArgc, char **argv)
{
    using lumarko::LocalSearchService;
    if (service.claim() != LocalSearchService::Claim::Queued)
        return std::nullopt;
    const lumarko::HandOverResult result = service.handOver({request.hasWords, request.searchText, {}}, handOverLimit);
    if (result.outcome == Outcome::NameAcquired)
        return std::nullopt;
    if (result.outcome == Outcome::HandedOver)
        return 0;
    reportNoAnswer(result.ownerProcessId, toolkitArgc, argv);
    return 1;
}

#endif

} // namespace

int lumarko_runWindow(int &toolkitArgc, char **argv, const lumarko::WindowRequest &request)
{
    // Made before anything loads and before the toolkit starts: a start that
    // hands over costs the same whatever the size of the lists. Calls that
    // come while the lists load or a dialog is open wait for the window.
#ifdef LUMARKO_SESSION_BUS
    lumarko::SearchService service;
    std::optional<QDBusConnection> bus;
    if (lumarko::sessionBusAvailable()) {
        // A connection of its own: the default one would hold back calls
        // until the event loop runs, and it warns when made this early.
        bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("lumarko"));
        if (const std::optional<int> exitCode = handOverToRunningWindow(service, *bus, request, toolkitArgc, argv))
            return *exitCode;
    }
#elif defined(_WIN32)
    lumarko::LocalSearchService service;
    if (const std::optional<int> exitCode = handOverToRunningWindow(service, request, toolkitArgc, argv))
        return *exitCode;
#endif

    // Read while the toolkit starts, as the lists are loaded.
    lumarko::FontConfigurationPreload fontConfiguration;

    // Both lists start loading before the toolkit does, on a thread of their
    // own, and arrive at the window when they are ordered; the window opens
    // meanwhile. The loader outlives the window, which takes the lists from it.
    std::unique_ptr<lumarko::ListLoader> loader;
    try {
        loader = std::make_unique<lumarko::ListLoader>(lumarko::programFolder(), lumarko::Collation::forUserLocale());
    } catch (...) {
        // Without its folder or the user's collation no list loads: the
        // window reports that as it reports a list that failed.
        loader = std::make_unique<lumarko::ListLoader>(
                [failure = std::current_exception()](QPromise<lumarko::LoadedList> &promise) {
                    promise.addResult(lumarko::LoadedList{lumarko::Language::German, {}, failure});
                });
    }
    lumarko::LumarkoApplication application(toolkitArgc, argv);
    QCoreApplication::setApplicationVersion(lumarko::CommandLine::versionText());

    try {
        fontConfiguration.wait();
        lumarko::MainWindow window;
        // Each list reports its own failure; the window opens all the same.
        window.takeDictionaries([](const std::exception &error) { lumarko::showErrorDialog(error); }, *loader);
        // Words on the command line: shown as if typed, once the lists are there.
        if (request.hasWords)
            window.searchNow(request.searchText);
        window.showMaximized();

#if defined(LUMARKO_SESSION_BUS) || defined(_WIN32)
        QObject::connect(&service, &lumarko::SearchRequests::searchRequested, &window,
                         [&window](const QString &text, const QString &activationToken) {
                             window.searchNow(text);
                             lumarko::bringToFront(window, activationToken);
                         });
        QObject::connect(&service, &lumarko::SearchRequests::activationRequested, &window,
                         [&window](const QString &activationToken) {
                             lumarko::bringToFront(window, activationToken);
                         });
        service.serve();
#endif
        application.exec();
#if defined(LUMARKO_SESSION_BUS) || defined(_WIN32)
        // Starts from now on go to the next window, not to this closing one.
        service.stopListening();
#endif
    } catch (...) {
        // Only a window that could not be made gets here; there is nothing to go on with.
        lumarko::showCurrentException();
    }
    // Every ordinary end, however the window was closed.
    lumarko::LumarkoApplication::endOnWaylandWithoutTeardown();
    return 0;
}
