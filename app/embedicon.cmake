# Writes OUTPUT, a C++ source holding the bytes of INPUT (the program icon's PNG)
# as programIconPng / programIconPngSize (programicon.h).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from the program icon's recipe; do not edit.\n#include \"programicon.h\"\n\nnamespace orrin {\n\nconst unsigned char programIconPng[] = {\n  ${bytes}\n};\nconst std::size_t programIconPngSize = ${size};\n\n}  // namespace orrin\n")
