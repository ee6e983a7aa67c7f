# Read by cpack before it packs: adds the shared libraries the three programs link (SDL2 and its
# libraries, fontconfig, cairo, librsvg, ...) to the package's dependencies, as dpkg-shlibdeps finds
# them. CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS runs `file` on every packaged file first, which
# takes minutes on the cooker's emoji art; only the programs need looking at.
include(${CPACK_TANDLE_PROGRAMS_FILE})   # sets TANDLE_PROGRAMS
set(work ${CPACK_PACKAGE_DIRECTORY}/_shlibdeps)
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control "Source: tandle\n\nPackage: tandle\nArchitecture: any\n")
list(TRANSFORM TANDLE_PROGRAMS PREPEND -e)
execute_process(COMMAND dpkg-shlibdeps -O ${TANDLE_PROGRAMS}
                WORKING_DIRECTORY ${work}
                RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE problem
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed (Debian package dpkg-dev): ${problem}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${found}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${libraries}")
file(REMOVE_RECURSE ${work})
