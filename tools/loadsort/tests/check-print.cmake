# Runs lumarko-loadsort --print on a copy of INPUT with a name that is not
# ASCII and compares standard output with EXPECTED (CR LF read as LF: a
# Windows console program writes text mode). EMULATOR runs it if set.
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/wörterbuch ĉ.txt")
configure_file("${INPUT}" "${copy}" COPYONLY)
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --print "${copy}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lumarko-loadsort failed (${result}): ${errors}")
endif()
string(REPLACE "\r\n" "\n" output "${output}")
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "lumarko-loadsort printed\n[${output}]\ninstead of\n[${expected}]")
endif()
message(STATUS "${errors}")
