# TinyXML 2.6.2, compiled from Debian's patched source package (which carries the CVE fixes)
# that scripts/fetch-sources puts into .cache/, with our own patch on top (tinyxml-limits.patch:
# a nesting depth and an attribute count the parser refuses beyond, no step past the end of a
# text that ends inside a character, and each node linked to its parent before it is parsed, so
# that an allocation failing mid-parse leaves nothing behind). The patched copy lives in the
# build tree, so the cache keeps Debian's source as it came. NDEBUG, in TinyXML's code and in its header's inline
# code alike: its assertions would end the game on harmless input.
include(${CMAKE_CURRENT_LIST_DIR}/PatchedCopy.cmake)
get_filename_component(ZORB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TINYXML_SOURCE ${ZORB_ROOT}/.cache/tinyxml/tinyxml-2.6.2)
set(TINYXML_PATCH ${CMAKE_CURRENT_LIST_DIR}/tinyxml-limits.patch)
set(TINYXML_FILES tinyxml.h tinyxml.cpp tinyxmlparser.cpp tinyxmlerror.cpp)
if(NOT EXISTS ${TINYXML_SOURCE}/tinyxml.cpp)
    execute_process(COMMAND ${ZORB_ROOT}/scripts/fetch-sources tinyxml)
endif()
if(NOT EXISTS ${TINYXML_SOURCE}/tinyxml.cpp)
    message(FATAL_ERROR "TinyXML's source is missing from ${TINYXML_SOURCE}: run scripts/fetch-sources")
endif()

set(TINYXML_DIR ${CMAKE_BINARY_DIR}/tinyxml)
list(TRANSFORM TINYXML_FILES PREPEND ${TINYXML_SOURCE}/ OUTPUT_VARIABLE TINYXML_SOURCE_FILES)
zorb_patched_copy(${TINYXML_DIR} ${TINYXML_PATCH} ${TINYXML_SOURCE_FILES})

add_library(tinyxml STATIC ${TINYXML_DIR}/tinyxml.cpp ${TINYXML_DIR}/tinyxmlparser.cpp ${TINYXML_DIR}/tinyxmlerror.cpp)
target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_DIR})
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL NDEBUG)
# Its UTF-8 encoder falls through its switch on purpose. Nothing outside a module calls its
# TinyXML, so its functions may be inlined and called directly inside the module.
target_compile_options(tinyxml PRIVATE -Wno-error -Wno-implicit-fallthrough -fno-semantic-interposition)
set_target_properties(tinyxml PROPERTIES POSITION_INDEPENDENT_CODE ON)
