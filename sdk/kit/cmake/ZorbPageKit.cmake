# Builds page plug-ins in the game compiler's ABI with Debian's clang and lld-link, from this kit
# alone. include(path/to/sdk/cmake/ZorbPageKit.cmake), then
#   zorb_page_plugin(NAME MANIFEST file.ini SOURCES file.cpp ...)
# makes NAME.zorb in the build folder: the sources and the kit's small run-time compiled by
# clang --target=i686-pc-windows-msvc, the manifest and icon resources, linked by lld-link
# against the kit's import libraries of Peerglass.zorb and Forgekit.dll.
cmake_minimum_required(VERSION 3.20)
get_filename_component(ZORB_KIT_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
find_program(ZORB_CLANG NAMES clang-14 clang REQUIRED)
find_program(ZORB_LLD_LINK NAMES lld-link-14 lld-link REQUIRED)
find_program(ZORB_WINDRES NAMES i686-w64-mingw32-windres llvm-windres-14 llvm-windres REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/ZorbPageFlags.cmake)
set(ZORB_PAGE_RUNTIME
    ${ZORB_KIT_DIR}/include/msabi/start.cpp
    ${ZORB_KIT_DIR}/include/msabi/operators.cpp
    ${ZORB_KIT_DIR}/include/msabi/language_support.cpp
    ${ZORB_KIT_DIR}/include/msabi/memory_functions.cpp
    ${ZORB_KIT_DIR}/include/msabi/frame.cpp)

function(zorb_page_plugin name)
    cmake_parse_arguments(PP "" "MANIFEST" "SOURCES" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.objects)
    set(objects "")
    foreach(source IN LISTS PP_SOURCES ZORB_PAGE_RUNTIME)
        get_filename_component(source ${source} ABSOLUTE)
        get_filename_component(stem ${source} NAME_WE)
        set(object ${dir}/${stem}.obj)
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${ZORB_CLANG} ${ZORB_PAGE_FLAGS} -I${ZORB_KIT_DIR}/include -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} DEPFILE ${object}.d
            COMMENT "Building ${stem}.obj of ${name}" VERBATIM)
        list(APPEND objects ${object})
    endforeach()

    # The resources: the manifest as DATA "META.INI" in language 3081, where the launcher looks.
    get_filename_component(ZR_MANIFEST ${PP_MANIFEST} ABSOLUTE)
    set(ZR_NAME ${name})
    set(ZR_ICON ${ZORB_KIT_DIR}/resources/zorb.ico)
    set(ZR_APPLICATION_MANIFEST ${ZORB_KIT_DIR}/resources/application.manifest)
    configure_file(${ZORB_KIT_DIR}/resources/module.rc.in ${dir}/${name}.rc @ONLY)
    add_custom_command(OUTPUT ${dir}/${name}.res
        COMMAND ${ZORB_WINDRES} -O res -i ${dir}/${name}.rc -o ${dir}/${name}.res
        DEPENDS ${dir}/${name}.rc ${ZR_MANIFEST} ${ZR_ICON} ${ZR_APPLICATION_MANIFEST} VERBATIM)

    set(libraries ${ZORB_KIT_DIR}/lib/peerglass.lib ${ZORB_KIT_DIR}/lib/forgekit.lib)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.zorb)
    add_custom_command(OUTPUT ${output}
        COMMAND ${ZORB_LLD_LINK} ${ZORB_PAGE_LINK_FLAGS} /out:${output} /implib:${dir}/${name}.lib
                ${objects} ${dir}/${name}.res ${libraries}
        DEPENDS ${objects} ${dir}/${name}.res ${libraries}
        COMMENT "Linking ${name}.zorb" VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${output})
endfunction()
