# Fails unless PROGRAM's .hostimg section spans the host image [0x400000, 0x700000): the
# program's code and data before it must stay small enough (cmake/ZorbWin32.cmake).
execute_process(COMMAND ${OBJDUMP} -h ${PROGRAM} OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(NOT sections MATCHES "\\.hostimg +([0-9a-f]+) +([0-9a-f]+)")
    message(FATAL_ERROR "${PROGRAM} has no .hostimg section")
endif()
math(EXPR start "0x${CMAKE_MATCH_2}")
math(EXPR end "0x${CMAKE_MATCH_2} + 0x${CMAKE_MATCH_1}")
if(start GREATER 0x400000 OR end LESS 0x700000)
    math(EXPR start "${start}" OUTPUT_FORMAT HEXADECIMAL)
    message(FATAL_ERROR "${PROGRAM}: .hostimg starts at ${start}, above the host image at 0x400000: "
                        "its code and data have grown too large")
endif()
