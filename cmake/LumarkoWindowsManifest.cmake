# lumarko_add_windows_manifest(<target>)
#
# Embeds dist/windows/lumarko.manifest (long paths) in a Windows executable:
# MSVC merges a .manifest source into the one its linker writes; MinGW takes
# it as a resource.
function(lumarko_add_windows_manifest target)
    if(NOT WIN32)
        return()
    endif()
    set(dist ${PROJECT_SOURCE_DIR}/dist/windows)
    if(MSVC)
        target_sources(${target} PRIVATE ${dist}/lumarko.manifest)
    else()
        target_sources(${target} PRIVATE ${dist}/manifest.rc)
        set_source_files_properties(${dist}/manifest.rc PROPERTIES OBJECT_DEPENDS ${dist}/lumarko.manifest)
    endif()
endfunction()
