# Fails when a source of engine/, game/, app/ or tools/ includes a path starting with "../": such an
# include reaches a folder through the file system instead of through the include roots, past the
# layers' and floors' rule that a library sees only what it links. Run: cmake -DSOURCE_DIR=... -P this.
set(offenders "")
foreach(area engine game app tools)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${area}/*.h ${SOURCE_DIR}/${area}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    foreach(line ${lines})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      string(APPEND offenders "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "relative includes bypass the include roots; include through the root instead:${offenders}")
endif()
message(STATUS "no relative includes in engine/, game/, app/, tools/")
