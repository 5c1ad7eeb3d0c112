# Puts the script SCRIPT, and the WebAssembly WASM beside it as base64 in a data block that
# program_wasm.js reads, into the page SHELL in place of its marker and writes OUTPUT, whole
# or not at all.
file(READ ${SHELL} shell)
file(READ ${SCRIPT} script)
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WASM}: could not be read as base64 (${failed})")
endif()
set(marker "<!-- the program -->")
string(FIND "${shell}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SHELL}: no line \"${marker}\" to put the program in")
endif()
# A script element ends at the first "</script", whatever the script means by it.
string(TOLOWER "${script}" lowered)
string(FIND "${lowered}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT}: contains \"</script\" at offset ${closing}; it cannot be inlined")
endif()
string(REPLACE "${marker}"
  "<script type=\"application/octet-stream\" id=\"program-wasm\">${wasm}</script>\n<script>${script}</script>"
  page "${shell}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
