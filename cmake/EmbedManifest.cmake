# Writes OUTPUT, a C++ source holding the bytes of INPUT as the module's embedded manifest.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," list "${bytes}")
file(WRITE "${OUTPUT}"
"// Made from ${INPUT}: the module's manifest, as the launcher reads it.\n"
"extern \"C\" __attribute__((visibility(\"default\"))) const char ZorbManifest[] = {${list}};\n"
"extern \"C\" __attribute__((visibility(\"default\"))) const unsigned ZorbManifestSize = ${size};\n")
