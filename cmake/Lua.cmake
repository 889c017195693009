# Lua 5.4 for the testbed's Corelink and Scriptwell, as the target lua: one shared library
# (liblua54.so beside Forgekit on linux, lua54.dll beside the siblings on win32), so that both
# share one Lua in the process. It is compiled on both targets from Debian's source package,
# which scripts/fetch-sources puts into .cache/, with our own patch on top (lua-budget.patch):
# the work of library functions (pattern matching, text written or scanned, elements moved,
# collections, text compiled) counts towards the count hook through lua_countsteps, and the hook
# stays on in finalizers, so that Scriptwell's instruction budget bounds all of it. The patched
# copy lives in the build tree.
include(${CMAKE_CURRENT_LIST_DIR}/PatchedCopy.cmake)
get_filename_component(ZORB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(LUA_PATCH ${CMAKE_CURRENT_LIST_DIR}/lua-budget.patch)
file(GLOB LUA_SOURCE LIST_DIRECTORIES true ${ZORB_ROOT}/.cache/lua5.4/lua5.4-*/src)
if(NOT LUA_SOURCE)
    execute_process(COMMAND ${ZORB_ROOT}/scripts/fetch-sources lua5.4)
    file(GLOB LUA_SOURCE LIST_DIRECTORIES true ${ZORB_ROOT}/.cache/lua5.4/lua5.4-*/src)
endif()
if(NOT LUA_SOURCE)
    message(FATAL_ERROR "Lua's source is missing from ${ZORB_ROOT}/.cache/lua5.4: run scripts/fetch-sources lua5.4")
endif()
list(GET LUA_SOURCE 0 LUA_SOURCE)

set(LUA_DIR ${CMAKE_BINARY_DIR}/lua)
file(GLOB LUA_SOURCE_FILES ${LUA_SOURCE}/*.c ${LUA_SOURCE}/*.h ${LUA_SOURCE}/lua.hpp)
zorb_patched_copy(${LUA_DIR} ${LUA_PATCH} ${LUA_SOURCE_FILES})
# Debian's luaconf.h takes the module search paths' multiarch folder from a header that
# Debian's own build generates and only liblua5.4-dev installs. The build writes its own beside
# luaconf.h, where the quoted include finds it before any copy on the system; win32 never
# includes it.
file(CONFIGURE OUTPUT ${LUA_DIR}/lua5.4-deb-multiarch.h
    CONTENT "#define DEB_HOST_MULTIARCH \"@CMAKE_LIBRARY_ARCHITECTURE@\"\n" @ONLY)

# The library's files: all but the stand-alone interpreter and compiler.
file(GLOB LUA_C_FILES ${LUA_DIR}/*.c)
list(FILTER LUA_C_FILES EXCLUDE REGEX "/luac?\\.c$")
add_library(lua SHARED ${LUA_C_FILES})
target_include_directories(lua SYSTEM PUBLIC ${LUA_DIR})
# Debian's own build options: the 5.3 compatibility functions, and on linux POSIX and dlopen.
target_compile_definitions(lua PRIVATE LUA_COMPAT_5_3)
target_compile_options(lua PRIVATE -w)
set_target_properties(lua PROPERTIES OUTPUT_NAME lua54 C_VISIBILITY_PRESET default)
if(WIN32)
    target_compile_definitions(lua PUBLIC LUA_BUILD_AS_DLL)
    set_target_properties(lua PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${ZORB_PLUGIN_DIR})
    target_link_options(lua PRIVATE -static-libgcc)
else()
    target_compile_definitions(lua PRIVATE LUA_USE_LINUX)
    set_target_properties(lua PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ZORB_LIB_DIR})
    target_link_libraries(lua PRIVATE dl m)
endif()
