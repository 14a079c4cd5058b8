#include <app/windowmodule.h>

#include <dictionary/consoleoutput.h>
#include <dictionary/programfolder.h>

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace lumarko {

namespace {

void *openWindowModule()
{
    // Global, as the libraries were when the program itself linked them:
    // plugins and the libraries' own look-ups find them.
    constexpr int mode = RTLD_LAZY | RTLD_GLOBAL;
    std::filesystem::path beside;
    try {
        beside = programFolder() / windowModuleFileName;
    } catch (const std::exception &) {
        // No folder to look in: the name alone is left.
    }
    // Beside the program, installed or built. A copy of the built program
    // elsewhere finds the build's module by name, through the run path that
    // only a build gives the program: an installed one searches no other
    // folder. (Not under AddressSanitizer, whose dlopen searches the run path
    // of its own library: the tests copy the module with the program.)
    std::error_code error;
    if (!beside.empty() && std::filesystem::exists(beside, error))
        return dlopen(beside.c_str(), mode);
    return dlopen(windowModuleFileName, mode);
}

} // namespace

RunWindow loadWindowModule()
{
    void *module = openWindowModule();
    void *entry = module != nullptr ? dlsym(module, windowModuleEntryName) : nullptr;
    if (entry != nullptr)
        return reinterpret_cast<RunWindow>(entry);
    const char *reason = dlerror();
    try {
        writeStandardStream(StandardStream::Error, std::string("lumarko: the window cannot be opened: ")
                                                           + (reason != nullptr ? reason : windowModuleFileName)
                                                           + '\n');
    } catch (const std::exception &) {
        // Nowhere to say it: the exit code does.
    }
    return nullptr;
}

} // namespace lumarko
