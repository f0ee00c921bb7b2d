# The Debian package: `cpack -G DEB` in a build folder (or `./run package`)
# makes velkor_VERSION_ARCH.deb from what `cmake --install` puts in place,
# with the binaries stripped, the manual pages and the changelog compressed
# as Debian wants them, and the copyright file made from .reuse/dep5.

# 1. The copyright file: the licence of every file by its path, as in
# .reuse/dep5, and the licence texts. The GPL and CC0 texts are on every
# Debian system; the CC-BY-SA text is not, so it is carried in full, each
# line indented and an empty line written as " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/.reuse/dep5 VELKOR_DEP5)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt VELKOR_CC_BY_SA)
string(REGEX REPLACE "\n+$" "" VELKOR_CC_BY_SA "${VELKOR_CC_BY_SA}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" VELKOR_CC_BY_SA "${VELKOR_CC_BY_SA}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" VELKOR_CC_BY_SA "${VELKOR_CC_BY_SA}")
string(REPLACE "\n" "\n " VELKOR_CC_BY_SA " ${VELKOR_CC_BY_SA}")
file(WRITE ${CMAKE_BINARY_DIR}/debian/copyright "${VELKOR_DEP5}
License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.

License: CC0-1.0
 On Debian systems, the complete text of the CC0 1.0 Universal licence can
 be found in /usr/share/common-licenses/CC0-1.0.

License: CC-BY-SA-4.0
${VELKOR_CC_BY_SA}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/.reuse/dep5 ${CMAKE_CURRENT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt)

# 2. The changelog, the manual pages and the software-centre description
# name the version of project() above, which is written nowhere else: each
# says "@PROJECT_VERSION@" where it names it. The changelog and the manual
# pages are compressed at the highest level and without a name or time
# stamp, so that the same sources give the same bytes.
find_program(VELKOR_GZIP gzip REQUIRED)
set(VELKOR_COMPRESSED)
foreach(source data/debian/changelog data/man/velkor.6 data/man/velkor-sim.6)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${CMAKE_BINARY_DIR}/debian/${name} @ONLY)
  set(target ${CMAKE_BINARY_DIR}/debian/${name}.gz)
  add_custom_command(OUTPUT ${target}
    COMMAND ${VELKOR_GZIP} -n -9 -c ${CMAKE_BINARY_DIR}/debian/${name} > ${target}
    DEPENDS ${CMAKE_BINARY_DIR}/debian/${name}
    VERBATIM)
  list(APPEND VELKOR_COMPRESSED ${target})
endforeach()
set(VELKOR_METAINFO ${CMAKE_BINARY_DIR}/debian/org.velkor.Velkor.metainfo.xml)
configure_file(data/desktop/org.velkor.Velkor.metainfo.xml ${VELKOR_METAINFO} @ONLY)
add_custom_target(velkor_compressed_docs ALL DEPENDS ${VELKOR_COMPRESSED})

install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${VELKOR_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/debian/velkor.6.gz ${CMAKE_BINARY_DIR}/debian/velkor-sim.6.gz
  DESTINATION ${VELKOR_INSTALL_MANDIR})

# 3. The package itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The dates of the package and DEB_BUILD_OPTIONS=nostrip, at packaging time.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
set(CPACK_VELKOR_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(VELKOR_PACKAGE_MAINTAINER "The Velkor developers <velkor@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VELKOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link, found by dpkg-shlibdeps, and the
# Liberation faces the window is laid out for. The sounds need nothing more:
# Qt Multimedia 6.4 reads the WAV files itself and plays them through
# PulseAudio, without loading GStreamer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based strategy game of world conquest")
# The synopsis comes first from the summary above; these are the lines
# below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velkor is a turn-based strategy game of world conquest for two to four powers
on a map of 42 countries, in two scenarios: the World, with six continents,
and Europe, with six regions. Each power is led by a general, played by a
person at the mouse or by the computer at one of three levels.

Countries are dealt or placed by hand, dice decide the battles, conquer cards
bring extra armies, airborne assaults and Blitzkrieg battles are options, and
the winner enters a hall of fame.

The package also holds velkor-sim, which plays the game's rules and computer
opponent without a window, for analysis.")
include(CPack)
