# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread needs). Programs run under Wine when it is there.
#
# LUMARKO_WINDOWS_QT names the prefix of a Qt built for this compiler
# (scripts/windows-qt.sh prints it); its host tools (moc, rcc, uic) are the
# build machine's Qt of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMARKO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMARKO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMARKO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMARKO_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${LUMARKO_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMARKO_MINGW_TRIPLET})
if(LUMARKO_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${LUMARKO_WINDOWS_QT})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 package installs no wrapper in /usr/bin.
find_program(LUMARKO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LUMARKO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMARKO_WINE})
endif()
