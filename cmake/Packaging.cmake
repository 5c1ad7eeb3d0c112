# Release facts that the desktop files, the manual page and the Debian package share, and
# the CPack set-up that turns `cmake --install` into varnelle_<version>_<arch>.deb.
set(VARNELLE_APP_ID org.varnelle.Varnelle)
# The date of the release that project(VERSION) names; change the two together.
set(VARNELLE_RELEASE_DATE 2026-12-15)

if(UNIX)
  find_program(GZIP gzip REQUIRED)
endif()

# Installs the manual page PAGE.1.in of the calling folder as PAGE.1.gz in man1, with the
# version and date filled in and compressed, as Debian installs manual pages. The page
# itself stays in the build folder as PAGE.1, for the tests that render it.
function(varnelle_install_man_page page)
  include(GNUInstallDirs)
  configure_file(${page}.1.in ${page}.1 @ONLY)
  add_custom_command(OUTPUT ${page}.1.gz
    COMMAND ${GZIP} -9 -n -c ${page}.1 > ${page}.1.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${page}.1
    COMMENT "Compressing the manual page of ${page}")
  add_custom_target(${page}-man ALL DEPENDS ${page}.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The licence and a one-entry changelog, where a Debian system looks for them.
if(UNIX AND NOT APPLE)
  include(GNUInstallDirs)
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/varnelle)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir} RENAME copyright)
  # The release date as RFC 2822 wants it, weekday by Zeller's congruence.
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ ${VARNELLE_RELEASE_DATE})
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(z_year ${year})
  set(z_month ${month})
  if(month LESS 3)
    math(EXPR z_month "${month} + 12")
    math(EXPR z_year "${year} - 1")
  endif()
  math(EXPR weekday "(${day} + 13 * (${z_month} + 1) / 5 + ${z_year} % 100 + ${z_year} % 100 / 4
                      + ${z_year} / 400 + 5 * (${z_year} / 100)) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months - Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month} month_name)
  if(day LESS 10)
    set(day 0${day})
  endif()
  set(changelog_date "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")
  file(WRITE ${PROJECT_BINARY_DIR}/changelog
       "varnelle (${PROJECT_VERSION}) stable; urgency=medium\n\n"
       "  * Release ${PROJECT_VERSION}.\n\n"
       " -- The Varnelle developers <varnelle@varnelle.org>  ${changelog_date}\n")
  execute_process(COMMAND ${GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/changelog
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnelle)
set(CPACK_PACKAGE_VENDOR "The Varnelle developers")
set(CPACK_PACKAGE_CONTACT "The Varnelle developers <varnelle@varnelle.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city corruption calculator for an empire-building game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Varnelle works out, as whole percentages, the corruption of one city in an
empire-building strategy game: the part due to its distance from the capital,
the part due to the number of cities nearer than it, and their sum.

The package holds the window (varnelle) and the command line (varnelle-calc),
which also works through every row of a CSV file.")
# The libraries' own packages, found by dpkg-shlibdeps; libqt6gui6 carries the xcb
# platform plugin and, through fontconfig, a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own buttons and dialogs in the player's language come from Qt's catalogues; without
# them those stay English and everything else is translated still.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
