# Where shared objects are the rule (Linux and other ELF systems), the window
# is a module that the program loads only for a window: --print, --help and
# --version then load Qt's core library alone, not its GUI, widgets and D-Bus
# libraries. Windows and macOS keep one executable, which their deployment
# tools (windeployqt, macdeployqt) take as it is. src/app builds the module.
if(UNIX AND NOT APPLE)
    set(lumarko_window_module_default ON)
else()
    set(lumarko_window_module_default OFF)
endif()
option(LUMARKO_WINDOW_MODULE "Put the window in a module that the program loads only to open a window"
    ${lumarko_window_module_default})

if(LUMARKO_WINDOW_MODULE)
    # Every layer's library goes into the module, a shared object, as well as
    # into the program, so all code is position-independent. No symbol of ours
    # is ever replaced at run time, so calls within a library may be inlined
    # and bound directly, as in an executable.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fno-semantic-interposition)
endif()
