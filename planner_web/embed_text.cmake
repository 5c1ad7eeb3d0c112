# Writes OUTPUT, a C++ source whose function NAME returns the text of the file INPUT.
file(READ ${INPUT} text)
set(delimiter "varnelle")
string(FIND "${text}" ")${delimiter}\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${INPUT}: holds \")${delimiter}\"\" and cannot be embedded")
endif()
file(WRITE ${OUTPUT}.part "#include <string_view>\n\nstd::string_view ${NAME}() {\n    return R\"${delimiter}(${text})${delimiter}\";\n}\n")
file(RENAME ${OUTPUT}.part ${OUTPUT})
