# lumarko_add_test(<name> LABEL <label>
#                  SOURCES <files...> [LIBRARIES <targets...>] [GUI] [CHECK_TOTALS]
#                  | COMMAND <command...>
#                  [LAUNCHER <command...>] [TIMEOUT <seconds>])
#
# The one way a test is registered, always under its label: unit, e2e,
# system or packaging (README.md); cross-built for Windows, every test is
# labelled windows and runs under Wine.
#
# With SOURCES it builds a Qt Test suite, which links the libraries under test
# (never recompiles their sources). GUI suites run on the offscreen platform,
# so they need no display server. CHECK_TOTALS is for suites whose process may exit with 0
# without finishing: they pass only with exit code 0 and printed totals
# without a failure. With COMMAND it registers a command, such as a script.
# LAUNCHER runs the test inside another command (a session bus of its own).
# Results must not depend on the machine's locale: every test runs in C.UTF-8.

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
        "LUMARKO_WINE=${CMAKE_CROSSCOMPILING_EMULATOR}"
        # Qt Test writes its results to the debugger unless told otherwise.
        # Wine hands no QT_ variable to a Windows program but as WINEQT_.
        "WINEQT_FORCE_STDERR_LOGGING=1"
        "LC_ALL=C.UTF-8")
endif()

# Helpers that suites of several layers share (tests/support).
add_library(lumarko_testsupport INTERFACE)
add_library(Lumarko::testsupport ALIAS lumarko_testsupport)
target_include_directories(lumarko_testsupport INTERFACE ${PROJECT_SOURCE_DIR}/tests/support)

set(LUMARKO_TEST_TIMEOUT_FACTOR 1 CACHE STRING "Every test's time limit is multiplied by this")

function(lumarko_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GUI;CHECK_TOTALS" "LABEL;TIMEOUT"
                          "SOURCES;LIBRARIES;COMMAND;LAUNCHER")
    if(NOT arg_LABEL)
        message(FATAL_ERROR "lumarko_add_test(${name}): every test carries a LABEL")
    endif()
    if(NOT arg_SOURCES AND NOT arg_COMMAND)
        message(FATAL_ERROR "lumarko_add_test(${name}): SOURCES or COMMAND")
    endif()

    if(arg_SOURCES)
        add_executable(${name} ${arg_SOURCES})
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Lumarko::warnings)
        target_link_libraries(${name} PRIVATE Qt6::Test)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        if(WIN32)
            lumarko_windows_test_runtime(${name})
        endif()
        if(arg_CHECK_TOTALS)
            set(command ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:${name}>
                        "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LumarkoCheckQtTest.cmake)
        elseif(arg_LAUNCHER)
            set(command $<TARGET_FILE:${name}>)
        else()
            # A target name, so that a cross build runs it under its emulator.
            set(command ${name})
        endif()
    else()
        set(command ${arg_COMMAND})
    endif()
    add_test(NAME ${name} COMMAND ${arg_LAUNCHER} ${command})

    set(labels ${arg_LABEL})
    set(env "LC_ALL=C.UTF-8")
    if(arg_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(CMAKE_CROSSCOMPILING AND WIN32)
        set(labels windows)
        set(env ${LUMARKO_WINE_ENVIRONMENT})
        if(arg_GUI)
            list(APPEND env "WINEQT_QPA_PLATFORM=offscreen")
        endif()
        # One Wine server at a time: a whole-program test ends it and starts
        # its own, with its own display.
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine)
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    # Instrumented builds run several times slower (the thread preset).
    math(EXPR arg_TIMEOUT "${arg_TIMEOUT} * ${LUMARKO_TEST_TIMEOUT_FACTOR}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}" TIMEOUT ${arg_TIMEOUT})
endfunction()

if(CMAKE_CROSSCOMPILING AND WIN32)
    # A Wine prefix of the build tree's own, made once before the first test
    # and shut down after the last.
    lumarko_add_test(wine_prefix_create LABEL windows TIMEOUT 600
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    lumarko_add_test(wine_prefix_stop LABEL windows TIMEOUT 60
        COMMAND ${CMAKE_COMMAND} -DWINESERVER=${LUMARKO_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/WineStop.cmake)
    set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_REQUIRED "" FIXTURES_SETUP wine)
    set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_REQUIRED "" FIXTURES_CLEANUP wine)
endif()
