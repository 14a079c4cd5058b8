#include "errordialog.h"
#include "lumarkoapplication.h"

#include <collation.h>
#include <programfolder.h>
#include <utrans.h>

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    // Made first: the collation prepares its fast ordering tables in the
    // background while the toolkit starts up.
    std::shared_ptr<const lumarko::Collation> collation;
    try {
        collation = lumarko::Collation::forUserLocale();
    } catch (...) {
        // The window tries again and reports the failure through the dialog.
    }
    lumarko::LumarkoApplication application(argc, argv);
    try {
        lumarko::TFTrans FTrans(lumarko::programFolder(), collation);
        try {
            // Each list reports its own failure; the window opens all the same.
            FTrans.FormCreate([](const std::exception &error) { lumarko::showErrorDialog(error); });
        } catch (...) {
            lumarko::showCurrentException();
        }
        FTrans.showMaximized();
        application.exec();
    } catch (...) {
        // Only a window that could not be made gets here; there is nothing to go on with.
        lumarko::showCurrentException();
    }
    // Every ordinary end, however the window was closed.
    return 0;
}
