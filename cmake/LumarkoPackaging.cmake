# Packages from the install rules with CPack: a Debian package on Linux
# (scripts/package.sh, or `cpack -G DEB` in a build tree), a ZIP of the
# deployed folder on Windows and a disk image of the bundle on macOS.

set(LUMARKO_PACKAGE_MAINTAINER "Lumarko developers <packages@lumarko.org>"
    CACHE STRING "Maintainer named in the packages, as: Name <address>")

set(CPACK_PACKAGE_NAME lumarko)
set(CPACK_PACKAGE_VENDOR "Lumarko")
set(CPACK_PACKAGE_CONTACT "${LUMARKO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German-Esperanto desktop dictionary")
# Lines of at most 72 characters, as Debian's long descriptions want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Lumarko finds German and Esperanto words while you type. One window"
    "holds a search box and two views: the Esperanto-German entry and the"
    "German-Esperanto entry nearest to the typed text. It reads its two"
    "word lists from its own folder and writes nothing: no settings, no"
    "files, no log.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lumarko)
set(CPACK_PACKAGE_FILE_NAME "lumarko-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # The zip and the installer of a MinGW build, made with Debian's nsis
    # (scripts/package-windows.sh): build the target windows_packages.
    find_program(LUMARKO_MAKENSIS makensis)
    mark_as_advanced(LUMARKO_MAKENSIS)
    if(MINGW AND LUMARKO_MAKENSIS)
        add_custom_target(windows_packages
            COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                    -DVERSION=${PROJECT_VERSION} -DMAKENSIS=${LUMARKO_MAKENSIS}
                    -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/packages
                    -P ${PROJECT_SOURCE_DIR}/cmake/WindowsPackages.cmake
            DEPENDS lumarko
            VERBATIM)
    endif()
elseif(APPLE)
    set(CPACK_GENERATOR DragNDrop)
else()
    set(CPACK_GENERATOR DEB)
endif()

if(NOT WIN32 AND NOT APPLE)
    # Debian wants the terms as usr/share/doc/<package>/copyright in its
    # machine-readable format, by file: the program under the MIT licence of
    # LICENSE, the word lists from Reta Vortaro under the GPL version 2 only,
    # each with its full text, so that the file says it all wherever the tree
    # is installed.
    function(lumarko_debian_license_text output file start)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        file(READ ${file} text)
        string(FIND "${text}" "${start}" text_start)
        string(SUBSTRING "${text}" ${text_start} -1 text)
        string(STRIP "${text}" text)
        # Continuation lines start with a space; an empty one is written " .".
        string(REPLACE "\n" "\n " text "${text}")
        foreach(pass 1 2)
            string(REPLACE "\n \n" "\n .\n" text "${text}")
        endforeach()
        set(${output} " ${text}" PARENT_SCOPE)
    endfunction()
    lumarko_debian_license_text(lumarko_license ${PROJECT_SOURCE_DIR}/LICENSE "Permission is hereby granted")
    lumarko_debian_license_text(lumarko_dictionary_license ${PROJECT_SOURCE_DIR}/data/GPL-2.0.txt
        "GNU GENERAL PUBLIC LICENSE")
    # The repository of the articles as data/README.md names it (data/).
    set(lumarko_dictionary_source https://github.com/revuloj)
    if(LUMARKO_DICTIONARY_REPOSITORY)
        set(lumarko_dictionary_source https://github.com/${LUMARKO_DICTIONARY_REPOSITORY})
    endif()
    set(lumarko_copyright ${PROJECT_BINARY_DIR}/copyright)
    file(CONFIGURE OUTPUT ${lumarko_copyright} CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumarko

Files: *
Copyright: 2026 The Lumarko developers
License: MIT

Files: data/deutsch.txt data/esperanto.txt
Copyright: The authors of Reta Vortaro (Wolfram Diestel and the contributors
 named in the history of each article)
License: GPL-2.0-only
Comment: The word lists, installed as lib/lumarko/deutsch.txt and
 lib/lumarko/esperanto.txt, are converted from the XML articles of Reta
 Vortaro (https://reta-vortaro.de) as published at
 ${lumarko_dictionary_source}
 by the converter in tools/revo of Lumarko's sources;
 dictionary-README.md beside this file names the snapshot and commit.
 Reta Vortaro is published under the GNU General Public License
 version 2, without an "or later" clause.

License: MIT
${lumarko_license}

License: GPL-2.0-only
${lumarko_dictionary_license}
]])
    install(FILES ${lumarko_copyright} DESTINATION ${LUMARKO_INSTALL_DOC_DIR})
endif()

# Debian: lumarko_<version>_<arch>.deb, installed under /usr.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The xcb platform plugin ships with libqt6gui6; Wayland sessions want Qt's
# Wayland plugin, and inflected German words the German Hunspell dictionary.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, hunspell-de-de")
find_program(LUMARKO_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(LUMARKO_DPKG_SHLIBDEPS)
if(LUMARKO_DPKG_SHLIBDEPS)
    # The libraries the executable links, with the versions their symbols need.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    message(STATUS "dpkg-shlibdeps not found (package dpkg-dev): the Debian package lists its dependencies by name")
    set(lumarko_icu_package "")
    if(ICU_VERSION)
        string(REGEX MATCH "^[0-9]+" lumarko_icu_major "${ICU_VERSION}")
        set(lumarko_icu_package ", libicu${lumarko_icu_major}")
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION}), libqt6core6 (>= ${Qt6_VERSION})${lumarko_icu_package}, libc6, libstdc++6")
endif()

# macOS: the disk image shows the bundle beside a link to Applications.
set(CPACK_DMG_VOLUME_NAME Lumarko)

include(CPack)
