// The window module's one exported symbol (see windowmodule.h).
#include <app/windowmodule.h>

#include <QtGlobal>

#include <type_traits>

// loadWindowModule() looks this symbol up with dlsym by its plain name, so the C linkage must
// stay: a mangled name would not be found.
extern "C" Q_DECL_EXPORT int lumarko_runWindow(int &toolkitArgc, char **argv,
                                                const lumarko::WindowRequest &request)
{
    return lumarko::runWindow(toolkitArgc, argv, request);
}

static_assert(std::is_same_v<decltype(&lumarko_runWindow), lumarko::RunWindow>,
              "the program calls the entry point through RunWindow");
