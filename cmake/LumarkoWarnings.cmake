# Warning flags as an INTERFACE target: every project target links it,
# nothing outside the project inherits it.
include(${CMAKE_CURRENT_LIST_DIR}/LumarkoWarningFlags.cmake)
add_library(lumarko_warnings INTERFACE)
add_library(Lumarko::warnings ALIAS lumarko_warnings)
target_compile_options(lumarko_warnings INTERFACE ${LUMARKO_WARNING_FLAGS})

# Off for users, whose newer compilers may warn about more; the checking builds
# (the ci, sanitize and fuzz presets) keep every build free of warnings.
if(LUMARKO_WARNINGS_AS_ERRORS)
    if(MSVC)
        target_compile_options(lumarko_warnings INTERFACE /WX)
    else()
        target_compile_options(lumarko_warnings INTERFACE -Werror)
    endif()
endif()
