#include <app/errordialog.h>
#include <app/lumarkoapplication.h>

#include <dictionary/collation.h>
#include <dictionary/programfolder.h>
#include <lookup/listloader.h>
#include <ui/mainwindow.h>

#include <exception>
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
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
        window.showMaximized();
        application.exec();
    } catch (...) {
        // Only a window that could not be made gets here; there is nothing to go on with.
        lumarko::showCurrentException();
    }
    // Every ordinary end, however the window was closed.
    return 0;
}
