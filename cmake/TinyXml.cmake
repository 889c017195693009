# TinyXML 2.6.2, compiled from Debian's patched source package (which carries the CVE fixes)
# that scripts/fetch-sources puts into .cache/. NDEBUG, in TinyXML's code and in its header's
# inline code alike: its assertions would end the game on harmless input.
get_filename_component(ZORB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TINYXML_DIR ${ZORB_ROOT}/.cache/tinyxml/tinyxml-2.6.2)
if(NOT EXISTS ${TINYXML_DIR}/tinyxml.cpp)
    execute_process(COMMAND ${ZORB_ROOT}/scripts/fetch-sources tinyxml)
endif()
if(NOT EXISTS ${TINYXML_DIR}/tinyxml.cpp)
    message(FATAL_ERROR "TinyXML's source is missing from ${TINYXML_DIR}: run scripts/fetch-sources")
endif()

add_library(tinyxml STATIC ${TINYXML_DIR}/tinyxml.cpp ${TINYXML_DIR}/tinyxmlparser.cpp ${TINYXML_DIR}/tinyxmlerror.cpp)
target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_DIR})
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL NDEBUG)
# Its UTF-8 encoder falls through its switch on purpose.
target_compile_options(tinyxml PRIVATE -Wno-implicit-fallthrough)
set_target_properties(tinyxml PROPERTIES POSITION_INDEPENDENT_CODE ON)
