# Lua 5.4 for the testbed's Corelink and Scriptwell, as the target lua: Debian's shared
# liblua5.4 on linux; on win32 the lua54.dll that scripts/win32-deps builds, copied beside the
# siblings, so that both share one Lua in the process.
find_path(LUA_INCLUDE_DIR lua.hpp PATH_SUFFIXES lua5.4 REQUIRED)
find_library(LUA_LIBRARY NAMES lua5.4 REQUIRED)  # on win32 liblua5.4.dll.a, the import library
add_library(lua INTERFACE)
target_include_directories(lua INTERFACE ${LUA_INCLUDE_DIR})
target_link_libraries(lua INTERFACE ${LUA_LIBRARY})
if(WIN32)
    find_file(LUA_DLL lua54.dll PATH_SUFFIXES bin REQUIRED)
    file(COPY ${LUA_DLL} DESTINATION ${ZORB_PLUGIN_DIR})
endif()
