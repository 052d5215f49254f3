# The Debian package, made from the install rules of cmake/Install.cmake:
#
#   cmake --build <build>            (the programs)
#   cd <build> && cpack -G DEB       (-> zolix_<version>_<arch>.deb)
#
# scripts/package.sh does both in a build folder of its own, with Debian's compiler flags, and
# runs lintian on the result.
#
# Only the `package` target and CPackConfig.cmake come from here; the normal build and the
# tests never run cpack. The dependencies on shared libraries are read from the four programs,
# and only from them, by dpkg-shlibdeps (Debian package dpkg-dev) in Depends.cmake.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolix)
set(CPACK_PACKAGE_VENDOR "Tarvo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvo ZOLIX <zolix@tarvo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "autorun menu for CD, DVD and USB media, with its editor")
# The long description; CPack puts the summary above it as the control file's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ZOLIX gives a medium of programs an autorun menu. ZOLIXMaker, the catalogue
editor, lists the programs of the medium in three tables (games, utilities,
other) with a path, a size, a category, notes, a preview picture and a file to
run, and builds the folder that is burnt: the catalogue, AutoRun.inf, the
launcher and the menu ZOLIXShell, which lists the programs, checks the free
space of a destination, installs a program by unpacking its ZIP or RAR archive
or runs it, and prints the program list, in English or Italian. zolcat does the
same work from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarvo.example/zolix/")
set(CPACK_ZOLIX_PROGRAMS ${ZOLIX_BIN_DIR}/ZOLIXMaker ${ZOLIX_BIN_DIR}/ZOLIXShell ${ZOLIX_BIN_DIR}/ZOLIX
    ${ZOLIX_BIN_DIR}/zolcat)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/Depends.cmake)
# Qt's X11 platform plugin and the picture and sound plugins the programs load come with the
# Qt libraries that dpkg-shlibdeps finds; Qt's Wayland platform lets the editor run natively on
# a Wayland desktop instead of through Xwayland. Liberation Sans stands in for the Arial the
# windows are laid out with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The changelog's newest entry must name the version being packaged.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog _zolix_changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." _zolix_version_re "${PROJECT_VERSION}")
if(NOT _zolix_changelog_top MATCHES "^zolix \\(${_zolix_version_re}\\) ")
  message(WARNING "packaging/changelog does not start with an entry for version ${PROJECT_VERSION}: "
                  "add one before making a package")
endif()

include(CPack)
