# The project's one list of compiler warnings, for the build (LumarkoWarnings)
# and for the Windows syntax check, which runs as a script.
if(MSVC)
    set(LUMARKO_WARNING_FLAGS /W4 /permissive- /utf-8)
else()
    set(LUMARKO_WARNING_FLAGS
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
endif()
