#include <app/commandline.h>
#include <app/errordialog.h>
#include <app/lumarkoapplication.h>
#include <app/windowactivation.h>

#include <dictionary/collation.h>
#include <dictionary/programfolder.h>
#include <lookup/consolelookup.h>
#include <lookup/listloader.h>
#include <ui/mainwindow.h>

#ifdef LUMARKO_SESSION_BUS
#include <app/handover.h>
#include <app/searchservice.h>

#include <QDBusConnection>
#endif

#include <QCoreApplication>

#include <exception>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// The console lookup needs no display, so it never makes a GUI application.
int printLookup(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(lumarko::CommandLine::versionText());
    lumarko::CommandLine commandLine;
    commandLine.process(application);
    try {
        lumarko::ConsoleLookup lookup(lumarko::programFolder(), lumarko::Collation::forUserLocale());
        return lookup.print(commandLine.searchText(), std::cout, std::cerr);
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (lumarko::CommandLine::wantsConsole(argc, argv))
        return printLookup(argc, argv);

    // Both lists start loading before the toolkit does, on a worker thread;
    // the window takes them when it is made. The first list is complete
    // before the second file is opened, as when the window loads them itself.
    std::shared_ptr<const lumarko::Collation> collation;
    std::optional<lumarko::ListLoader> loader;
    try {
        collation = lumarko::Collation::forUserLocale();
        loader.emplace(lumarko::programFolder(), collation);
    } catch (...) {
        // The window tries again and reports the failure through the dialog.
    }
    lumarko::LumarkoApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(lumarko::CommandLine::versionText());
    // The GUI application has taken Qt's own arguments (-platform ...) out.
    lumarko::CommandLine commandLine;
    commandLine.process(application);

#ifdef LUMARKO_SESSION_BUS
    std::optional<QDBusConnection> bus;
    if (lumarko::sessionBusAvailable()) {
        bus = QDBusConnection::sessionBus();
        // A window already runs on this session: it takes the words instead.
        if (lumarko::handOver(*bus, commandLine.hasWords(), commandLine.searchText()))
            return 0;
    }
#endif

    try {
        lumarko::MainWindow window(lumarko::programFolder(), collation);
        try {
            // Each list reports its own failure; the window opens all the same.
            window.loadDictionaries(
                    [](const std::exception &error) { lumarko::showErrorDialog(error); },
                    loader ? &*loader : nullptr);
        } catch (...) {
            lumarko::showCurrentException();
        }
        // Words on the command line: shown as if typed and waited for.
        if (commandLine.hasWords())
            window.searchNow(commandLine.searchText());
        window.showMaximized();

#ifdef LUMARKO_SESSION_BUS
        lumarko::SearchService service;
        QObject::connect(&service, &lumarko::SearchService::searchRequested, &window,
                         [&window](const QString &text, const QString &activationToken) {
                             window.searchNow(text);
                             lumarko::bringToFront(window, activationToken);
                         });
        QObject::connect(&service, &lumarko::SearchService::activationRequested, &window,
                         [&window](const QString &activationToken) {
                             lumarko::bringToFront(window, activationToken);
                         });
        // Without the name (no bus, or another start won the race) this window
        // simply runs on its own.
        if (bus)
            service.registerOn(*bus);
#endif
        application.exec();
    } catch (...) {
        // Only a window that could not be made gets here; there is nothing to go on with.
        lumarko::showCurrentException();
    }
    // Every ordinary end, however the window was closed.
    lumarko::LumarkoApplication::endOnWaylandWithoutTeardown();
    return 0;
}
