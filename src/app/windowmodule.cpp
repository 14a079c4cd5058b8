#include <app/windowmodule.h>

#include <app/consoleoutput.h>
#include <app/programfolder.h>

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <string>

namespace lumarko {

decltype(&lumarko_runWindow) loadWindowModule()
{
    std::string reason;
    try {
        const std::filesystem::path file = programFolder() / LUMARKO_WINDOW_MODULE_FILE;
        // Global, as the libraries were when the program itself linked them:
        // plugins and the libraries' own look-ups find them.
        void *module = dlopen(file.c_str(), RTLD_LAZY | RTLD_GLOBAL);
        void *entry = module != nullptr ? dlsym(module, "lumarko_runWindow") : nullptr;
        if (entry != nullptr)
            return reinterpret_cast<decltype(&lumarko_runWindow)>(entry);
        const char *error = dlerror();
        reason = error != nullptr ? error : LUMARKO_WINDOW_MODULE_FILE;
    } catch (const std::exception &error) {
        reason = error.what();
    }
    tellStandardError("lumarko: the window cannot be opened: " + reason + '\n');
    return nullptr;
}

} // namespace lumarko
