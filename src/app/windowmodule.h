#pragma once

#include <app/windowstart.h>

namespace lumarko {

// The window, its toolkit (Qt's GUI, widgets and D-Bus libraries, and what
// they bring along) and the session-bus hand-over are a module of the
// program's own, loaded only when a start opens or hands over to a window:
// the console's answers never wait for those libraries to load.
//
// The module's lumarko_runWindow, from the module beside the program, or
// nullptr after saying on standard error why the module could not be loaded
// (an incomplete installation).
decltype(&lumarko_runWindow) loadWindowModule();

// The exit code then: the one a start gets when a library it needs is missing.
constexpr int windowModuleMissingExitCode = 127;

} // namespace lumarko
