# Where an installation puts things. The program keeps its dictionaries in its
# own folder on every platform, because that is the only place it looks for
# them: LUMARKO_INSTALL_PROGRAM_DIR holds both (src/app and data/ install
# there), LUMARKO_INSTALL_DOC_DIR the word lists' source and the terms.
include(GNUInstallDirs)
if(WIN32)
    # One folder, as users unpack or install it: the program, its DLLs
    # (LumarkoWindowsRuntime), its word lists, their source and the terms.
    set(LUMARKO_INSTALL_PROGRAM_DIR .)
    set(LUMARKO_INSTALL_DOC_DIR .)
elseif(APPLE)
    # The executable's folder inside the bundle is Contents/MacOS; the terms
    # go with the bundle's other resources.
    set(LUMARKO_INSTALL_PROGRAM_DIR Lumarko.app/Contents/MacOS)
    set(LUMARKO_INSTALL_DOC_DIR Lumarko.app/Contents/Resources)
else()
    # A private folder for the program and its dictionaries, with a launcher
    # in bin/; the lists' source beside the terms in Debian's copyright file
    # (LumarkoPackaging).
    set(LUMARKO_INSTALL_PROGRAM_DIR lib/lumarko)
    set(LUMARKO_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumarko)

    # What desktops read of an installed program: its menu entry, its
    # software-centre description and its icons, all named by the application id.
    set(lumarko_dist ${PROJECT_SOURCE_DIR}/dist/linux)
    install(FILES ${lumarko_dist}/${LUMARKO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${lumarko_dist}/${LUMARKO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/lumarko.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LUMARKO_APP_ID}.svg)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/res/icons/lumarko-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${LUMARKO_APP_ID}.png)
    endforeach()
endif()
