# CMake's own FindFreetype, for the static FreeType of scripts/win32-deps, which needs zlib.
include(${CMAKE_ROOT}/Modules/FindFreetype.cmake)
if(Freetype_FOUND AND TARGET Freetype::Freetype)
    find_package(ZLIB REQUIRED)
    set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
