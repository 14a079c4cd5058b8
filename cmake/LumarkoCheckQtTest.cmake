# Runs one Qt Test executable and passes only when it both exits with code 0
# and prints totals without a failure. The exit code catches a crash or a
# sanitizer report after the totals; the totals catch a run cut short through
# a path that exits with 0 (the error dialog's Abort).
#
# Usage: cmake -DTEST=<executable> [-DEMULATOR=<wine>] -P LumarkoCheckQtTest.cmake
if(NOT DEFINED TEST)
    message(FATAL_ERROR "usage: cmake -DTEST=<executable> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

execute_process(COMMAND ${EMULATOR} "${TEST}"
    OUTPUT_VARIABLE output
    ECHO_OUTPUT_VARIABLE
    RESULT_VARIABLE result)
if(NOT result STREQUAL "0")
    message(FATAL_ERROR "${TEST} ended with ${result}")
endif()
if(NOT output MATCHES "Totals: [0-9]+ passed, 0 failed")
    message(FATAL_ERROR "${TEST} exited with 0 but printed no totals with 0 failed")
endif()
