# The win32 build: modules are PE DLLs exporting HackEntryPoint by name and their ordinal
# tables by ordinal alone, carrying their resources; Forgekit and the siblings are imported by
# ordinal through import libraries made from the same tables.
set(ZORB_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# A module carries its own C and C++ run-times (zorb_win32_module): nothing but Windows' DLLs
# is needed beside it. The testbed (Forgekit, the siblings and the programs) shares one
# run-time in DLLs beside its programs, so that an exception thrown in Forgekit, a refused
# world file, is caught in the program.
foreach(runtime libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The modules' shared icon, drawn by manifests/icon.py.
set(ZORB_ICON ${ZORB_WIN32_DIR}/zorb.ico)
add_custom_command(OUTPUT ${ZORB_ICON}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/manifests/icon.py ${ZORB_ICON}
    DEPENDS ${PROJECT_SOURCE_DIR}/manifests/icon.py VERBATIM)
add_custom_target(zorb_icon DEPENDS ${ZORB_ICON})

# zorb_def(OUTPUT [TABLE header] [SIBLING name] [NAMED "name ordinal"]): a .def file made
# from an ordinal table by cmake/MakeDef.cmake.
function(zorb_def output)
    cmake_parse_arguments(ZD "" "TABLE;SIBLING;NAMED" "" ${ARGN})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} "-DTABLE=${ZD_TABLE}" "-DSIBLING=${ZD_SIBLING}" "-DNAMED=${ZD_NAMED}"
                "-DOUTPUT=${output}" -P ${PROJECT_SOURCE_DIR}/cmake/MakeDef.cmake
        DEPENDS ${ZD_TABLE} ${PROJECT_SOURCE_DIR}/cmake/MakeDef.cmake VERBATIM)
endfunction()

# zorb_import_library(TARGET DLL DEF): an imported library TARGET that binds the exports of
# DEF in the file DLL.
function(zorb_import_library target dll def)
    set(library ${ZORB_WIN32_DIR}/lib${target}.a)
    add_custom_command(OUTPUT ${library}
        COMMAND ${CMAKE_DLLTOOL} -d ${def} -D ${dll} -l ${library}
        DEPENDS ${def} VERBATIM)
    add_custom_target(${target}_library DEPENDS ${library})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${library})
    add_dependencies(${target} ${target}_library)
endfunction()

# The modules bind Forgekit's whole table through ForgekitOrdinals. Forgekit.dll exports by
# ordinal the table's operations it implements (its .def is made when it links), and the
# testbed's C++ interface by name.
function(zorb_win32_forgekit target)
    set(table ${PROJECT_SOURCE_DIR}/frame/include/frame/forgekit_table.h)
    zorb_def(${ZORB_WIN32_DIR}/ForgekitOrdinals.def TABLE ${table})
    zorb_import_library(ForgekitOrdinals Forgekit.dll ${ZORB_WIN32_DIR}/ForgekitOrdinals.def)
    set(def ${ZORB_WIN32_DIR}/Forgekit.def)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${CMAKE_COMMAND} -DTABLE=${table} "-DOBJECTS=$<TARGET_OBJECTS:${target}>"
                -DNM=${CMAKE_NM} -DOUTPUT=${def} -P ${PROJECT_SOURCE_DIR}/cmake/MakeDef.cmake
        VERBATIM)
    target_link_options(${target} PRIVATE ${def})
    set_target_properties(${target} PROPERTIES PREFIX "" LINK_DEPENDS ${table})
endfunction()

function(zorb_win32_module name manifest ordinals)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
    zorb_def(${dir}/${name}.def TABLE "${ordinals}" NAMED "HackEntryPoint 1")
    set(ZR_NAME ${name})
    set(ZR_MANIFEST ${manifest})
    set(ZR_ICON ${ZORB_ICON})
    set(ZR_APPLICATION_MANIFEST ${PROJECT_SOURCE_DIR}/manifests/application.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/win32/module.rc.in ${dir}/${name}.rc @ONLY)
    set_source_files_properties(${dir}/${name}.rc PROPERTIES
        OBJECT_DEPENDS "${manifest};${ZORB_ICON};${ZR_APPLICATION_MANIFEST}")
    add_library(${name} SHARED ${ARGN} ${ZORB_FRAME_SOURCES} ${dir}/${name}.rc ${dir}/${name}.def
        ${PROJECT_SOURCE_DIR}/frame/src/unwind_tables_win32.cpp)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".zorb"
        RUNTIME_OUTPUT_DIRECTORY ${ZORB_PLUGIN_DIR} ARCHIVE_OUTPUT_DIRECTORY ${dir})
    target_link_libraries(${name} PRIVATE ForgekitOrdinals)
    # The TLS indices the module takes are recorded, to be freed at unload
    # (frame/src/runtime_release.cpp).
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++
        -Wl,--defsym,_ZorbUnwindTables=ADDR\(.eh_frame\) -Wl,--wrap=_imp__TlsAlloc@0)
    add_dependencies(${name} Forgekit zorb_icon)
endfunction()

# A testbed sibling exports the table's lines for it by ordinal; its import library, made by
# the linker from the same .def, binds them by ordinal too.
function(zorb_win32_sibling name)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
    zorb_def(${dir}/${name}.def TABLE ${PROJECT_SOURCE_DIR}/frame/include/frame/sibling_table.h SIBLING ${name})
    add_library(${name} SHARED ${ARGN} ${dir}/${name}.def)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".zorb"
        RUNTIME_OUTPUT_DIRECTORY ${ZORB_PLUGIN_DIR} ARCHIVE_OUTPUT_DIRECTORY ${dir})
    target_link_libraries(${name} PRIVATE Forgekit)
endfunction()

# A testbed program that loads Forgekit holds the host image [0x400000, 0x700000) in its own
# image: linked at 0x10000, never relocated, with an uninitialised 7 MiB section (.hostimg)
# that follows its code and data and so spans the whole region while they stay under
# 4 MiB less 68 KiB (checked after each link).
# Its files and standard streams are binary, as on linux.
function(zorb_win32_host_program target)
    target_sources(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/testbed/host_program/host_image_space.cpp
        ${PROJECT_SOURCE_DIR}/testbed/host_program/binary_files.cpp)
    target_link_options(${target} PRIVATE
        -Wl,--image-base,0x10000 -Wl,--disable-dynamicbase -Wl,--disable-reloc-section)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:${target}>
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckHostImage.cmake
        VERBATIM)
endfunction()

# Linux's libdl, named where the testbed links it: on win32 the loader is part of Windows.
add_library(dl INTERFACE)

# GoogleTest compiled from Debian's source with this toolchain.
function(zorb_win32_googletest)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    target_compile_options(gtest PRIVATE -Wno-error)
    target_compile_options(gtest_main PRIVATE -Wno-error)
endfunction()

# Modules of the game's compiler: the example page plug-in, the test modules that meet ours
# across their edges, and the testbed's Tallyman.
include(${CMAKE_CURRENT_LIST_DIR}/MsAbi.cmake)
