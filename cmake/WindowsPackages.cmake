# Makes the two Windows packages from a built tree: the portable zip (one
# folder to unpack anywhere) and the installer (dist/windows/installer.nsi),
# both from the same installed folder. Run as a script:
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DVERSION=<x.y.z>
#         -DMAKENSIS=<makensis> -DOUTPUT_DIR=<folder> -P WindowsPackages.cmake
foreach(variable BUILD_DIR SOURCE_DIR VERSION MAKENSIS OUTPUT_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "WindowsPackages.cmake needs -D${variable}=...")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

set(folder_name Lumarko-${VERSION})
set(stage ${OUTPUT_DIR}/${folder_name})
set(zip ${OUTPUT_DIR}/lumarko-${VERSION}-windows-x64.zip)
set(installer ${OUTPUT_DIR}/lumarko-${VERSION}-windows-x64-setup.exe)
file(REMOVE_RECURSE ${stage})
file(REMOVE ${zip} ${installer})

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${folder_name}
                WORKING_DIRECTORY ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not make ${zip}")
endif()
run(${MAKENSIS} -V2 -DVERSION=${VERSION} -DAPP_DIR=${stage} -DOUT_FILE=${installer}
    -DLICENSE_FILE=${stage}/COPYING.txt -DICON_FILE=${SOURCE_DIR}/dist/windows/lumarko.ico
    ${SOURCE_DIR}/dist/windows/installer.nsi)
message(STATUS "Portable: ${zip}")
message(STATUS "Installer: ${installer}")
