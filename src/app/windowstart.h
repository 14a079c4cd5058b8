#pragma once

#include <QString>

namespace lumarko {

// What the window takes from the command line, in plain values: on Linux the
// window lives in a module of its own (see windowmodule.h), which shares only
// Qt's own types with the program that loads it.
struct WindowRequest
{
    bool hasWords = false;
    QString searchText;
};

// The start of the window: hands the words over to the window that runs for
// this user, or opens the window and returns when it is closed. Returns the
// exit code.
int runWindow(int &toolkitArgc, char **argv, const WindowRequest &request);

// The module's entry point, as the program finds it by name.
using RunWindow = int (*)(int &toolkitArgc, char **argv, const WindowRequest &request);

} // namespace lumarko
