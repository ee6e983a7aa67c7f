# Installing and packaging: what `cmake --install` puts where, and the Debian package CPack makes of
# it (`cmake --build build --target package`, or scripts/package.sh). Included last, once every
# target exists.
include(GNUInstallDirs)

set(TANDLE_PACKAGE_MAINTAINER "Tandle developers <tandle@example.org>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")

# The game goes where Debian keeps games, its tools with the other programs.
set(TANDLE_INSTALL_GAMEDIR games)

# The installed programs find their data relative to their own folder (/usr/games -> /usr/share), so
# an unpacked package runs wherever it lies; run from a build folder, they fall back to the build's
# copies. The game and the tools' folders are side by side, so one relative path serves them all.
file(RELATIVE_PATH TANDLE_INSTALLED_ASSET_DIR /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/tandle)
file(RELATIVE_PATH game_asset_dir /${TANDLE_INSTALL_GAMEDIR} /${CMAKE_INSTALL_DATADIR}/tandle)
if(NOT game_asset_dir STREQUAL TANDLE_INSTALLED_ASSET_DIR)
  message(FATAL_ERROR "the game's and the tools' folders must lie side by side")
endif()
file(RELATIVE_PATH TANDLE_INSTALLED_TWEMOJI_DIR /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/tandle-cook/twemoji)
target_compile_definitions(tandle PRIVATE TANDLE_INSTALLED_ASSET_DIR="${TANDLE_INSTALLED_ASSET_DIR}")
target_compile_definitions(tandle-cli PRIVATE TANDLE_INSTALLED_ASSET_DIR="${TANDLE_INSTALLED_ASSET_DIR}")
target_compile_definitions(tandle_cook_pictures PRIVATE TANDLE_INSTALLED_TWEMOJI_DIR="${TANDLE_INSTALLED_TWEMOJI_DIR}")

set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# Manual pages, made by help2man from each program's --help and --version (the one usage text).
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(WARNING "help2man is missing (Debian package help2man): no manual pages")
endif()
function(tandle_manpage target section summary)
  if(NOT HELP2MAN)
    return()
  endif()
  set(page ${PACKAGING_OUT}/man/${target}.${section}.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND bash ${PACKAGING_DIR}/make-manpage.sh ${HELP2MAN} $<TARGET_FILE:${target}> ${section} ${summary} ${page}
    DEPENDS ${target} ${PACKAGING_DIR}/make-manpage.sh
    COMMENT "Manual page ${target}(${section})"
    VERBATIM)
  add_custom_target(${target}-manpage ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
tandle_manpage(tandle 6 "a Chinese word-puzzle game of picture puns")
tandle_manpage(tandle-cli 1 "look into Tandle's scores, tables and save slots")
tandle_manpage(tandle-cook 1 "cook Tandle's content into the game's asset folder")

# The desktop icon, drawn by the cooker at the icon theme's sizes.
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/icons/512x512/apps/tandle.png
  COMMAND tandle-cook icon ${PACKAGING_DIR}/tandle-icon.json ${PACKAGING_OUT}/icons
  DEPENDS tandle-cook ${PACKAGING_DIR}/tandle-icon.json
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${PACKAGING_OUT}/icons/512x512/apps/tandle.png)

# The Debian changelog, compressed as Debian wants it.
configure_file(${PACKAGING_DIR}/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9n --keep --force ${PACKAGING_OUT}/changelog
  DEPENDS ${PACKAGING_OUT}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PACKAGING_OUT}/changelog.gz)

install(TARGETS tandle RUNTIME DESTINATION ${TANDLE_INSTALL_GAMEDIR})
install(TARGETS tandle-cli tandle-cook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TANDLE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tandle)
# The cooker's emoji art (tools/tandle-cook keeps the path in TANDLE_TWEMOJI_DIR).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tools/tandle-cook/node_modules/@twemoji/svg/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tandle-cook/twemoji
        FILES_MATCHING PATTERN "*.svg")
install(DIRECTORY ${PACKAGING_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PACKAGING_DIR}/tandle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/tandle.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/changelog.gz ${PROJECT_SOURCE_DIR}/CREDITS.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tandle)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TANDLE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese word-puzzle game of picture puns")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level of Tandle shows a reference picture captioned with a familiar
Chinese word and a puzzle picture that stands for a pun on it. The player
types the hidden answer in Chinese characters; every guess is scored
character by character for the character, its pinyin syllable and its tone.
The package also holds tandle-cook, which turns level sources into the
game's assets, and tandle-cli, which scores guesses and looks into tables
and save slots.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The fonts are found at run time, so they are named here; the shared libraries are added when
# cpack runs (cmake/PackageDepends.cmake).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-cjk, fonts-dejavu-core")
file(GENERATE OUTPUT ${PACKAGING_OUT}/programs.cmake CONTENT
     "set(TANDLE_PROGRAMS $<TARGET_FILE:tandle> $<TARGET_FILE:tandle-cli> $<TARGET_FILE:tandle-cook>)\n")
set(CPACK_TANDLE_PROGRAMS_FILE ${PACKAGING_OUT}/programs.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageDepends.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The package test (tests/package) makes its own package with the cpack of this CMake.
if(TARGET test_package)
  target_compile_definitions(test_package PRIVATE TANDLE_CPACK="${CMAKE_CPACK_COMMAND}")
endif()
