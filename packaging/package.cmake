# The Debian package (scripts/package): CPack's DEB generator over the install rules above.
set(ZELT_PACKAGE_MAINTAINER "ZELT developers <zelt@example.org>" CACHE STRING
  "The package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZELT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for DOS-era text adventures, with their authoring tools")
# The programs look for installed games under their own prefix, so the package installs there too.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and indents the lines as Debian's control file wants them; the
# lines are kept under 80 columns here.
set(CPACK_PACKAGE_DESCRIPTION "zelt plays text adventures compiled by an old DOS authoring kit from
their game files, full screen in a terminal with the original's status line,
colours and function keys, or as plain text for scripts and screen readers.

zelt-pack builds such a game from a JSON source, zelt-unpack turns a game back
into that source, zelt-check lists what will go wrong in play, zelt-test plays
a game through walkthrough tests and zelt-map draws its rooms and exits. A
small demo game is included: zelt DEMO.")
# The package's changelog is written by hand; a new version needs its entry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog ZELT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZELT_CHANGELOG_TOP MATCHES "^zelt \\(${PROJECT_VERSION}\\)")
  message(WARNING "packaging/changelog has no entry for ${PROJECT_VERSION} at its top")
endif()
include(CPack)
