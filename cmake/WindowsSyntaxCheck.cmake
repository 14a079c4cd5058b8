# Compiles every source and header of the Qt layers with the MinGW-w64 compiler
# (COMPILER) as syntax only, against Qt's headers (QT_HEADERS), so that code
# behind _WIN32 and Qt's Windows branches are parsed on every run. Qt's headers
# here are Debian's: their configuration (qconfig.h) is the Linux build's, but
# the platform macros come from the compiler, so Q_OS_WIN holds.
set(layers src/lookup src/ui src/app)
set(files)
foreach(layer IN LISTS layers)
    file(GLOB sources LIST_DIRECTORIES false "${SOURCE_DIR}/${layer}/*.cpp")
    file(GLOB headers LIST_DIRECTORIES false "${SOURCE_DIR}/${layer}/*.h")
    list(APPEND files ${sources})
    # A header with a source of its name is compiled there.
    foreach(header IN LISTS headers)
        string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
        if(NOT EXISTS "${source}")
            list(APPEND files "${header}")
        endif()
    endforeach()
endforeach()
# The session-bus hand-over, the X11 startup notification and the window as a
# module of its own are built only on Linux desktops.
list(FILTER files EXCLUDE REGEX "/src/app/(handover|searchservice|startupnotification|windowmodule)\\.(cpp|h)$")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LumarkoWarningFlags.cmake)
set(flags -std=c++20 -fsyntax-only -Werror ${LUMARKO_WARNING_FLAGS}
    "-I${SOURCE_DIR}/src" "-I${GENERATED_DIR}"
    -isystem "${QT_HEADERS}" -isystem "${QT_HEADERS}/QtCore"
    -isystem "${QT_HEADERS}/QtGui" -isystem "${QT_HEADERS}/QtWidgets"
    -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DUNICODE -D_UNICODE
    # As the project's own CMakeLists.txt defines them for Windows.
    -DWIN32_LEAN_AND_MEAN -DNOMINMAX)
function(compile_command file out)
    if(file MATCHES "\\.h$")
        # A header on its own: it must bring every include it needs.
        set(${out} "${COMPILER}" ${flags} -x c++ -include "${file}" /dev/null PARENT_SCOPE)
    else()
        set(${out} "${COMPILER}" ${flags} "${file}" PARENT_SCOPE)
    endif()
endfunction()

# Two files at a time: the commands of one execute_process run concurrently.
set(failed)
while(files)
    list(POP_FRONT files first)
    compile_command("${first}" first_command)
    set(batch "${first}")
    set(commands COMMAND ${first_command})
    if(files)
        list(POP_FRONT files second)
        compile_command("${second}" second_command)
        list(APPEND batch "${second}")
        list(APPEND commands COMMAND ${second_command})
    endif()
    execute_process(${commands} RESULTS_VARIABLE results ERROR_VARIABLE errors)
    foreach(file result IN ZIP_LISTS batch results)
        if(NOT result EQUAL 0)
            list(APPEND failed "${file}")
        endif()
    endforeach()
    if(errors)
        message("${errors}")
    endif()
endwhile()
if(failed)
    message(FATAL_ERROR "not valid for Windows: ${failed}")
endif()
message(STATUS "${count} files of ${layers} compile for Windows")
