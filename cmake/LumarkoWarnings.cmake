# Warning flags as an INTERFACE target: every project target links it,
# nothing outside the project inherits it.
add_library(lumarko_warnings INTERFACE)
add_library(Lumarko::warnings ALIAS lumarko_warnings)

if(MSVC)
    target_compile_options(lumarko_warnings INTERFACE /W4 /permissive- /utf-8)
else()
    target_compile_options(lumarko_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
endif()

# Off for users, whose newer compilers may warn about more; the project's own
# checks (scripts/test.sh, scripts/fuzz.sh) keep every build free of warnings.
if(LUMARKO_WARNINGS_AS_ERRORS)
    if(MSVC)
        target_compile_options(lumarko_warnings INTERFACE /WX)
    else()
        target_compile_options(lumarko_warnings INTERFACE -Werror)
    endif()
endif()
