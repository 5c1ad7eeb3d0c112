# Puts the script SCRIPT into the page SHELL in place of its marker and writes OUTPUT,
# whole or not at all.
file(READ ${SHELL} shell)
file(READ ${SCRIPT} script)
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
string(REPLACE "${marker}" "<script>${script}</script>" page "${shell}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
