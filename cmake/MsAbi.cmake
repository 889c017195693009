# Modules built in the game compiler's ABI (the Microsoft ABI: thiscall, one scalar deleting
# destructor in slot 0, its decorated names, its run-time type information) by clang and
# lld-link, the other side of every edge our modules offer to the game's plug-ins. They carry
# no Microsoft run-time: msabi/ supplies the start-up, the allocation operators (Forgekit's)
# and the few symbols the compiler's code refers to. Forgekit and Peerglass are imported by
# ordinal through import libraries that llvm-dlltool makes from the .def files.
find_program(ZORB_CLANG NAMES clang-14 clang REQUIRED)
find_program(ZORB_LLD_LINK NAMES lld-link-14 lld-link REQUIRED)
find_program(ZORB_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)

set(ZORB_MSABI_DIR ${CMAKE_BINARY_DIR}/msabi)
# The flags are the page-author kit's, with no debug information and warnings as errors.
include(${PROJECT_SOURCE_DIR}/sdk/kit/cmake/ZorbPageFlags.cmake)
set(ZORB_MSABI_FLAGS ${ZORB_PAGE_FLAGS} -g0 -Werror)
set(ZORB_MSABI_RUNTIME
    ${PROJECT_SOURCE_DIR}/msabi/start.cpp
    ${PROJECT_SOURCE_DIR}/msabi/operators.cpp
    ${PROJECT_SOURCE_DIR}/msabi/language_support.cpp
    ${PROJECT_SOURCE_DIR}/msabi/memory_functions.cpp)

# zorb_msabi_import_library(TARGET DLL DEF): TARGET makes ${ZORB_MSABI_DIR}/TARGET.lib, which
# binds the exports of DEF in the file DLL.
function(zorb_msabi_import_library target dll def)
    set(library ${ZORB_MSABI_DIR}/${target}.lib)
    add_custom_command(OUTPUT ${library}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORB_MSABI_DIR}
        COMMAND ${ZORB_LLVM_DLLTOOL} -m i386 -d ${def} -D ${dll} -l ${library}
        DEPENDS ${def} VERBATIM)
    add_custom_target(${target} DEPENDS ${library})
endfunction()

# zorb_msabi_dll(NAME OUTPUT file SOURCES ... [INCLUDES dir...] [DEFINES def...]
#                [IMPORTS import-library-target...] [RESOURCES file.res] [DEPENDS target...]):
# the DLL NAME, linked by lld-link from the sources compiled by clang.
function(zorb_msabi_dll name)
    cmake_parse_arguments(MD "" "OUTPUT;RESOURCES" "SOURCES;INCLUDES;DEFINES;IMPORTS;DEPENDS" ${ARGN})
    set(dir ${ZORB_MSABI_DIR}/${name})
    set(flags ${ZORB_MSABI_FLAGS})
    foreach(include IN LISTS MD_INCLUDES)
        list(APPEND flags -I${include})
    endforeach()
    foreach(define IN LISTS MD_DEFINES)
        list(APPEND flags -D${define})
    endforeach()
    set(objects "")
    foreach(source IN LISTS MD_SOURCES)
        get_filename_component(stem ${source} NAME_WE)
        set(object ${dir}/${stem}.obj)
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${ZORB_CLANG} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} DEPFILE ${object}.d
            COMMENT "Building ${stem}.obj of ${name} in the game compiler's ABI" VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(libraries "")
    foreach(import IN LISTS MD_IMPORTS)
        list(APPEND libraries ${ZORB_MSABI_DIR}/${import}.lib)
    endforeach()
    add_custom_command(OUTPUT ${MD_OUTPUT}
        COMMAND ${ZORB_LLD_LINK} ${ZORB_PAGE_LINK_FLAGS} /out:${MD_OUTPUT} /implib:${dir}/${name}.lib
                ${objects} ${MD_RESOURCES} ${libraries}
        DEPENDS ${objects} ${MD_RESOURCES} ${libraries}
        COMMENT "Linking ${name} in the game compiler's ABI" VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${MD_OUTPUT})
    add_dependencies(${name} ${MD_IMPORTS} ${MD_DEPENDS})
endfunction()

# Forgekit by ordinal, from the .def the MinGW modules' import library is made from; Peerglass
# by ordinal under the decorated names of sdk/peerglass_page.h (sdk/peerglass.def).
zorb_msabi_import_library(MsAbiForgekit Forgekit.dll ${ZORB_WIN32_DIR}/ForgekitOrdinals.def)
add_dependencies(MsAbiForgekit ForgekitOrdinals_library)
zorb_msabi_import_library(MsAbiPeerglass Peerglass.zorb ${PROJECT_SOURCE_DIR}/sdk/peerglass.def)

# zorb_msabi_module(NAME MANIFEST file SOURCES ... [INCLUDES dir...] [DEFINES def...] [UNLISTED]):
# a plug-in module NAME.zorb built in the game compiler's ABI, with the frame (msabi/frame.cpp)
# and the resources of every module. UNLISTED keeps it out of ZORB_MODULES, the modules every
# module test goes through.
function(zorb_msabi_module name)
    cmake_parse_arguments(MM "UNLISTED" "MANIFEST" "SOURCES;INCLUDES;DEFINES" ${ARGN})
    if(NOT MM_UNLISTED)
        set_property(GLOBAL APPEND PROPERTY ZORB_MODULES "${name}=${MM_MANIFEST}")
    endif()
    set(dir ${ZORB_MSABI_DIR}/${name})
    set(ZR_NAME ${name})
    set(ZR_MANIFEST ${MM_MANIFEST})
    set(ZR_ICON ${ZORB_ICON})
    set(ZR_APPLICATION_MANIFEST ${PROJECT_SOURCE_DIR}/manifests/application.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/win32/module.rc.in ${dir}/${name}.rc @ONLY)
    add_custom_command(OUTPUT ${dir}/${name}.res
        COMMAND ${CMAKE_RC_COMPILER} -O res -i ${dir}/${name}.rc -o ${dir}/${name}.res
        DEPENDS ${dir}/${name}.rc ${MM_MANIFEST} ${ZORB_ICON} ${ZR_APPLICATION_MANIFEST} VERBATIM)
    zorb_msabi_dll(${name} OUTPUT ${ZORB_PLUGIN_DIR}/${name}.zorb
        SOURCES ${MM_SOURCES} ${PROJECT_SOURCE_DIR}/msabi/frame.cpp ${ZORB_MSABI_RUNTIME}
        INCLUDES ${MM_INCLUDES} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/sdk ${PROJECT_SOURCE_DIR}/frame/include
        DEFINES ${MM_DEFINES}
        RESOURCES ${dir}/${name}.res
        IMPORTS MsAbiForgekit MsAbiPeerglass
        DEPENDS zorb_icon)
endfunction()
