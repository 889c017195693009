# Writes OUTPUT, a module-definition file (.def), from TABLE, a header of X_NAMED(ordinal, name),
# X_FUNC(ordinal, name) and X_DATA(ordinal, name) lines: X_NAMED is exported by name, the
# others by ordinal alone. NAMED, "name ordinal", adds a named export the table lacks.
# With SIBLING set the lines are X_FUNC(sibling, ordinal, name) and only that sibling's are
# kept. With OBJECTS set (and NM, the tool that lists their symbols), only the names those
# objects define are kept: a library exports what it implements.
# With LOOKUP set, OUTPUT is instead the C++ source of the linux look-up ZorbOrdinal over the
# kept functions (platform::Ordinal), for a sibling of the table.
cmake_minimum_required(VERSION 3.20)
set(text "EXPORTS\n")
set(cases "")
set(lines "")
if(TABLE)
    file(STRINGS "${TABLE}" lines REGEX "^[ \t]*[A-Z]+_(NAMED|FUNC|DATA)\\(")
endif()

set(defined "")
if(OBJECTS)
    execute_process(COMMAND ${NM} --defined-only --extern-only --format=just-symbols ${OBJECTS}
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n" ";" defined "${symbols}")
endif()

set(named "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^[ \t]*[A-Z]+_(NAMED|FUNC|DATA)\\(([^)]*)\\)" found "${line}")
    set(kind "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \t]" "" arguments "${CMAKE_MATCH_2}")
    string(REPLACE "," ";" arguments "${arguments}")
    if(SIBLING)
        list(POP_FRONT arguments owner)
        if(NOT owner STREQUAL SIBLING)
            continue()
        endif()
    endif()
    list(GET arguments 0 ordinal)
    list(GET arguments 1 name)
    if(OBJECTS AND NOT "_${name}" IN_LIST defined)
        continue()
    endif()
    string(APPEND cases "    case ${ordinal}: return reinterpret_cast<void*>(&${name});\n")
    if(kind STREQUAL "NAMED")
        list(APPEND named ${name})
        string(APPEND text "    ${name} @${ordinal}\n")
    elseif(kind STREQUAL "DATA")
        string(APPEND text "    ${name} @${ordinal} NONAME DATA\n")
    else()
        string(APPEND text "    ${name} @${ordinal} NONAME\n")
    endif()
endforeach()

if(NAMED)
    string(REPLACE " " ";" pair "${NAMED}")
    list(GET pair 0 name)
    list(GET pair 1 ordinal)
    if(NOT name IN_LIST named)
        string(REPLACE "EXPORTS\n" "EXPORTS\n    ${name} @${ordinal}\n" text "${text}")
    endif()
endif()
if(LOOKUP)
    set(text "// Made by cmake/MakeDef.cmake from ${TABLE}.\n#define ZB_BUILDING_SIBLING\n#include \"frame/siblings.h\"\n\n")
    string(APPEND text "extern \"C\" ZB_EXPORT void* ZorbOrdinal(unsigned ordinal)\n{\n    switch (ordinal) {\n${cases}    }\n    return nullptr;\n}\n")
endif()
file(WRITE "${OUTPUT}" "${text}")
