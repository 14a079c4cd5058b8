# The DLLs a Windows program of ours loads, beside it: Qt's libraries, the
# platform and style plugins in the folders where Qt looks for them next to the
# executable, and the MinGW-w64 runtime that Qt and the program share.
#
# lumarko_windows_runtime(<target>) copies them into the build tree's bin/
# (where every executable of the Windows build lands), so the built program and
# the tests run there under Wine as they would in an installation; it also
# installs those the program needs beside lumarko.exe, at the top of the
# installed folder.
# lumarko_windows_test_runtime(<target>) adds what the Qt Test suites load:
# the test library and the offscreen platform of the GUI suites.

set(LUMARKO_WINDOWS_QT_LIBRARIES Qt6::Core Qt6::Concurrent Qt6::Gui Qt6::Network Qt6::Widgets)
# qwindows is the platform itself; the Vista style draws the native controls.
set(LUMARKO_WINDOWS_QT_PLUGINS
    platforms Qt6::QWindowsIntegrationPlugin
    styles Qt6::QWindowsVistaStylePlugin)

# The runtime that MinGW-w64 links C++ programs and Qt against. (An MSVC
# build takes the Visual C++ runtime from windeployqt, see src/app.)
set(LUMARKO_MINGW_RUNTIME)
set(mingw_runtime_dlls)
if(MINGW)
    set(mingw_runtime_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
endif()
foreach(dll IN LISTS mingw_runtime_dlls)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        # The driver prints the bare name when the file is not in its own
        # folders; Debian keeps winpthread with the target's libraries.
        find_file(path_${dll} ${dll} PATHS /usr/${LUMARKO_MINGW_TRIPLET}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        set(path ${path_${dll}})
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW-w64 runtime ${dll} was not found")
    endif()
    list(APPEND LUMARKO_MINGW_RUNTIME ${path})
endforeach()

# Copies the libraries and the plugins (pairs of folder and target) into bin/
# after target is built.
function(lumarko_copy_windows_runtime target libraries plugins)
    set(bin ${PROJECT_BINARY_DIR}/bin)
    set(files)
    foreach(library IN LISTS libraries)
        if(TARGET ${library})
            list(APPEND files $<TARGET_FILE:${library}>)
        else()
            list(APPEND files ${library})
        endif()
    endforeach()
    set(commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${bin})
    while(plugins)
        list(POP_FRONT plugins folder plugin)
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${bin}/${folder})
    endwhile()
    add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()

function(lumarko_windows_test_runtime target)
    lumarko_copy_windows_runtime(${target}
        "${LUMARKO_MINGW_RUNTIME};${LUMARKO_WINDOWS_QT_LIBRARIES};Qt6::Test"
        "${LUMARKO_WINDOWS_QT_PLUGINS};platforms;Qt6::QOffscreenIntegrationPlugin")
endfunction()

function(lumarko_windows_runtime target)
    lumarko_copy_windows_runtime(${target}
        "${LUMARKO_MINGW_RUNTIME};${LUMARKO_WINDOWS_QT_LIBRARIES}" "${LUMARKO_WINDOWS_QT_PLUGINS}")
    set(plugins ${LUMARKO_WINDOWS_QT_PLUGINS})
    while(plugins)
        list(POP_FRONT plugins folder plugin)
        install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${folder})
    endwhile()

    install(FILES ${LUMARKO_MINGW_RUNTIME} DESTINATION .)
    foreach(library IN LISTS LUMARKO_WINDOWS_QT_LIBRARIES)
        install(FILES $<TARGET_FILE:${library}> DESTINATION .)
    endforeach()
endfunction()
