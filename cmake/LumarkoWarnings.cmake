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
