cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh folder and checks it as a desktop and a software centre
# read it: the programs, the manual pages, a menu entry whose icon exists at every size it
# is installed in (each PNG as large as its folder says), and AppStream data that passes
# validation against the tree, launchable desktop file included.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${status}")
endif()

set(share ${PREFIX}/share)
foreach(file IN ITEMS bin/varnelle bin/varnelle-calc share/man/man1/varnelle-calc.1.gz
                      share/man/man1/varnelle.1.gz
                      bin/varnelle-empire share/man/man1/varnelle-empire.1.gz
                      share/varnelle/sample-empire.csv
                      share/applications/${APP_ID}.Empire.desktop
                      share/metainfo/${APP_ID}.Empire.metainfo.xml
                      share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
                      share/icons/hicolor/scalable/apps/${APP_ID}.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()

file(STRINGS ${share}/applications/${APP_ID}.desktop icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "the desktop entry names the icon \"${icon_line}\", not ${APP_ID}")
endif()

file(GLOB pngs RELATIVE ${share}/icons/hicolor ${share}/icons/hicolor/*/apps/*.png)
foreach(size IN ITEMS 16 32 48)
  if(NOT "${size}x${size}/apps/${APP_ID}.png" IN_LIST pngs)
    message(FATAL_ERROR "no ${size}x${size} PNG icon; installed: ${pngs}")
  endif()
endforeach()
foreach(png IN LISTS pngs)
  string(REGEX MATCH "^([0-9]+)x([0-9]+)/apps/${APP_ID}\\.png$" name "${png}")
  if(NOT name)
    message(FATAL_ERROR "hicolor/${png} is not named after the application id")
  endif()
  # The PNG header: width and height as big-endian words at bytes 16 and 20.
  file(READ ${share}/icons/hicolor/${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL CMAKE_MATCH_1 OR NOT height EQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "hicolor/${png} is ${width}x${height}")
  endif()
endforeach()

execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree:\n${output}")
endif()
