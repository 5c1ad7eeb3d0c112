# Writes OUTPUT, the definition of BuiltInCatalogues(): each compiled catalogue of MO_FILES
# as bytes in the program, named by its language in LANGUAGES.
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
string(REPLACE "," ";" MO_FILES "${MO_FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(language ${LANGUAGES})
  list(GET MO_FILES ${index} mo)
  file(READ ${mo} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char kCatalogue${index}[] = {\n${bytes}};\n")
  string(APPEND entries "    {\"${language}\", kCatalogue${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(body "    return {};\n")
else()
  set(body "    static constexpr BuiltInCatalogue kCatalogues[] = {\n${entries}    };\n    return kCatalogues;\n")
endif()
file(WRITE ${OUTPUT}.new "// Made by translation/embed_catalogues.cmake from po/.
#include \"translation/built_in_catalogues.h\"

namespace {
${arrays}} // namespace

std::span<const BuiltInCatalogue> BuiltInCatalogues() {
${body}}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
