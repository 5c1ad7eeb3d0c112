# Makes the page OUTPUT, whole or not at all, from the page SHELL, the program's script SCRIPT
# and its WebAssembly WASM: the WebAssembly as base64 in a data block, followed by
# program_bytes.js (BYTES), which decodes it, and the script in place of the shell's marker
# "<!-- the program -->". With EARLY, the data block and its decoder go in place of the
# marker "<!-- the program's WebAssembly -->" near the top of the page instead, and the
# decoder starts compiling the WebAssembly there, while the rest of the page is parsed.
file(READ ${SHELL} shell)
# A script element ends at the first "</script", whatever the script means by it.
function(read_inlined variable path)
  file(READ ${path} text)
  string(TOLOWER "${text}" lowered)
  string(FIND "${lowered}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${path}: contains \"</script\" at offset ${closing}; it cannot be inlined")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
read_inlined(script ${SCRIPT})
read_inlined(bytes ${BYTES})
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WASM}: could not be read as base64 (${failed})")
endif()

function(replace_marker marker text)
  string(FIND "${shell}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SHELL}: no line \"${marker}\" to put the program in")
  endif()
  string(REPLACE "${marker}" "${text}" shell "${shell}")
  set(shell "${shell}" PARENT_SCOPE)
endfunction()

set(block "<script type=\"application/octet-stream\" id=\"program-wasm\">${wasm}</script>\n")
set(program "<script id=\"program\">${script}</script>")
if(EARLY)
  replace_marker("<!-- the program's WebAssembly -->"
                 "${block}<script id=\"program-bytes\" data-compile>${bytes}</script>")
  replace_marker("<!-- the program -->" "${program}")
else()
  replace_marker("<!-- the program -->"
                 "${block}<script id=\"program-bytes\">${bytes}</script>\n${program}")
endif()
file(WRITE ${OUTPUT}.part "${shell}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
