# lumarko_add_core_test(<name> COMMAND <command...> [LABELS <labels...>])
#
# Registers a test of the core build that needs no Qt. Cross-compiled for
# Windows, the executables run under Wine in a prefix of the build tree's own,
# created once by a fixture and shut down after the last test.
if(CMAKE_CROSSCOMPILING AND WIN32)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(FATAL_ERROR "The Windows tests run under Wine: install wine64 (scripts/install-deps.sh)")
    endif()
    get_filename_component(wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
    find_program(LUMARKO_WINESERVER NAMES wineserver64 wineserver HINTS "${wine_dir}" PATHS /usr/lib/wine
                 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    # No display, no questions: without DISPLAY Wine opens no window, and the
    # empty overrides stop the first run from offering to install Mono and Gecko.
    set(LUMARKO_WINE_ENVIRONMENT
        "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
        "WINEDEBUG=-all"
        "DISPLAY="
        "WAYLAND_DISPLAY="
        "WINEDLLOVERRIDES=mscoree,mshtml="
        "LC_ALL=C.UTF-8")
    add_test(NAME wine_prefix_create COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    add_test(NAME wine_prefix_stop
             COMMAND ${CMAKE_COMMAND} -DWINESERVER=${LUMARKO_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/WineStop.cmake)
    set_tests_properties(wine_prefix_create PROPERTIES
        FIXTURES_SETUP wine ENVIRONMENT "${LUMARKO_WINE_ENVIRONMENT}" LABELS windows TIMEOUT 600)
    set_tests_properties(wine_prefix_stop PROPERTIES
        FIXTURES_CLEANUP wine ENVIRONMENT "${LUMARKO_WINE_ENVIRONMENT}" LABELS windows TIMEOUT 60)
endif()

function(lumarko_add_core_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;LABELS")
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    set(labels ${arg_LABELS})
    set(env "LC_ALL=C.UTF-8")
    if(CMAKE_CROSSCOMPILING AND WIN32)
        list(APPEND labels windows)
        set(env ${LUMARKO_WINE_ENVIRONMENT})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(labels)
        set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
endfunction()
