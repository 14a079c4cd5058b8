# lumarko_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI] [CHECK_TOTALS])
#
# Builds one Qt Test executable that links the library under test (never
# recompiles its sources) and registers it with CTest under the label unit.
# GUI tests run on the offscreen platform so that they need no display server.
# CHECK_TOTALS is for tests whose process may exit with 0 without finishing:
# they pass only with exit code 0 and printed totals without a failure.
function(lumarko_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GUI;CHECK_TOTALS" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${arg_LIBRARIES} Lumarko::warnings)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(arg_CHECK_TOTALS)
        add_test(NAME ${name}
            COMMAND ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:${name}>
                    -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LumarkoCheckQtTest.cmake)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    # Results must not depend on the locale of the machine that runs them.
    set(env "LC_ALL=C.UTF-8")
    if(arg_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 LABELS unit)
endfunction()
