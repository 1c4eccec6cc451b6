# Writes BuildStamp.h with the program's version and build: the commit the
# tree was built from (marked when it held uncommitted changes). Run at every
# build; the header is rewritten only when its text changes, so an unchanged
# tree recompiles nothing.
#   cmake -DROOT=<source> -DVERSION=<x.y.z> -DOUT=<header> -P BuildStamp.cmake
execute_process(COMMAND git -C "${ROOT}" describe --always --dirty --abbrev=10 --match=NONE
                OUTPUT_VARIABLE build OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR build STREQUAL "")
  set(build "unknown")
endif()
set(text "#pragma once\n#define ZAZOR_VERSION \"${VERSION}\"\n#define ZAZOR_BUILD \"${build}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
