#pragma once

#include <QString>
#include <QtGlobal>

namespace lumarko {

// What the window takes from the command line, in plain values: on Linux the
// window lives in a module of its own (see windowmodule.h), which shares only
// Qt's own types with the program that loads it.
struct WindowRequest
{
    bool hasWords = false;
    QString searchText;
};

} // namespace lumarko

// The start of the window: hands the words over to the window that runs for
// this user, or opens the window and returns when it is closed. Returns the
// exit code. The window module's one exported symbol, which the program finds
// by this name.
extern "C" Q_DECL_EXPORT int lumarko_runWindow(int &toolkitArgc, char **argv, const lumarko::WindowRequest &request);
