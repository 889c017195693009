# zorb_module(NAME MANIFEST file [ORDINALS table] SOURCES ...): a plug-in module NAME.zorb
# carrying the frame and its manifest; ORDINALS names the header of its exports by ordinal.
# The global property ZORB_MODULES lists every module as "NAME=manifest".
# The C++ run-time is linked in, as in the win32 build, so the module's allocation operators
# serve its standard library too.
set(ZORB_FRAME_SOURCES
    ${PROJECT_SOURCE_DIR}/frame/src/entry.cpp
    ${PROJECT_SOURCE_DIR}/frame/src/reporter.cpp
    ${PROJECT_SOURCE_DIR}/frame/src/checked_string.cpp
    ${PROJECT_SOURCE_DIR}/frame/src/contained.cpp
    ${PROJECT_SOURCE_DIR}/frame/src/allocation.cpp
    ${PROJECT_SOURCE_DIR}/frame/src/runtime_release.cpp)
# What a module that reads a mod's XML file adds to its sources (and links tinyxml).
set(ZORB_MODXML_SOURCES
    ${PROJECT_SOURCE_DIR}/modxml/mod_xml_file.cpp
    ${PROJECT_SOURCE_DIR}/modxml/mod_xml_parse.cpp
    ${PROJECT_SOURCE_DIR}/modxml/mod_xml_observer.cpp)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/ZorbWin32.cmake)
endif()

function(zorb_module name)
    cmake_parse_arguments(ZM "" "MANIFEST;ORDINALS" "SOURCES" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ZORB_MODULES "${name}=${ZM_MANIFEST}")
    if(WIN32)
        zorb_win32_module(${name} ${ZM_MANIFEST} "${ZM_ORDINALS}" ${ZM_SOURCES})
        return()
    endif()
    set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_manifest.cpp)
    add_custom_command(OUTPUT ${embedded}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${ZM_MANIFEST} -DOUTPUT=${embedded}
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedManifest.cmake
        DEPENDS ${ZM_MANIFEST} ${PROJECT_SOURCE_DIR}/cmake/EmbedManifest.cmake)
    add_library(${name} SHARED ${ZM_SOURCES} ${ZORB_FRAME_SOURCES} ${embedded})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".zorb"
        LIBRARY_OUTPUT_DIRECTORY ${ZORB_PLUGIN_DIR}
        BUILD_RPATH "$ORIGIN;${ZORB_LIB_DIR}")
    target_link_libraries(${name} PRIVATE Forgekit)
    # Single-precision arithmetic rounds to single precision, as the host's own code does.
    target_compile_options(${name} PRIVATE -msse2 -mfpmath=sse)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc
        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map
        -Wl,-soname,${name}.zorb -Wl,-z,defs)
endfunction()

# zorb_sibling(NAME SOURCES ...): one of the testbed's sibling modules, NAME.zorb, exporting
# its lines of frame/include/frame/sibling_table.h by ordinal.
function(zorb_sibling name)
    if(WIN32)
        zorb_win32_sibling(${name} ${ARGN})
        return()
    endif()
    set(table ${PROJECT_SOURCE_DIR}/frame/include/frame/sibling_table.h)
    set(lookup ${CMAKE_CURRENT_BINARY_DIR}/${name}_ordinals.cpp)
    add_custom_command(OUTPUT ${lookup}
        COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DSIBLING=${name} -DLOOKUP=1 -DOUTPUT=${lookup}
                -P ${PROJECT_SOURCE_DIR}/cmake/MakeDef.cmake
        DEPENDS ${table} ${PROJECT_SOURCE_DIR}/cmake/MakeDef.cmake VERBATIM)
    add_library(${name} SHARED ${ARGN} ${lookup})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".zorb"
        LIBRARY_OUTPUT_DIRECTORY ${ZORB_PLUGIN_DIR}
        BUILD_RPATH "$ORIGIN;${ZORB_LIB_DIR}")
    target_link_libraries(${name} PRIVATE Forgekit)
    target_link_options(${name} PRIVATE -Wl,-soname,${name}.zorb)
endfunction()

# zorb_host_program(TARGET): TARGET is a program that loads Forgekit, so it holds the host
# image; on linux Forgekit maps the region itself.
function(zorb_host_program target)
    if(WIN32)
        zorb_win32_host_program(${target})
    endif()
endfunction()
