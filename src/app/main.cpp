#include "errordialog.h"
#include "lumarkoapplication.h"

#include <programfolder.h>
#include <utrans.h>

#include <exception>

int main(int argc, char *argv[])
{
    lumarko::LumarkoApplication application(argc, argv);
    try {
        lumarko::TFTrans FTrans(lumarko::programFolder());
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
