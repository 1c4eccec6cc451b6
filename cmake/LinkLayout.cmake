# How the linker lays out the programs and modules, so that a start reads,
# relocates and keeps resident less of them.
include(CheckLinkerFlag)

# Relative relocations are packed into a bitmap (DT_RELR, glibc 2.36): the
# program's forty-four thousand take 14 KB instead of 1 MB, a megabyte that
# every start used to map and read.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ZAZOR_LINKER_PACKS_RELATIVE_RELOCS)
if(ZAZOR_LINKER_PACKS_RELATIVE_RELOCS)
  add_link_options("-Wl,-z,pack-relative-relocs")
endif()

# Every function and every object in a section of its own, so that the
# linker leaves out what nothing references (1.6 MB of the program's code)
# and can place the start's functions together (ZAZOR_START_ORDER). The
# sanitizer tree keeps every section.
check_linker_flag(CXX "-Wl,--gc-sections" ZAZOR_LINKER_DROPS_UNUSED_SECTIONS)
if(ZAZOR_LINKER_DROPS_UNUSED_SECTIONS AND NOT ZAZOR_SANITIZE)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options("-Wl,--gc-sections")
endif()

# The functions one start of the program runs (cmake/start-order.txt,
# written by scripts/start-order.sh) go at the head of the program's code,
# so that a start faults in a few dozen of its 64 KB stretches instead of
# most of them. Functions the list does not name (new ones) keep their usual
# place and names that are gone match nothing: a stale list costs resident
# pages, never correctness.
set(ZAZOR_START_ORDER_LIST "${CMAKE_SOURCE_DIR}/cmake/start-order.txt")
set(ZAZOR_START_ORDER "")
if(ZAZOR_LINKER_DROPS_UNUSED_SECTIONS AND NOT ZAZOR_SANITIZE AND EXISTS "${ZAZOR_START_ORDER_LIST}")
  set(ZAZOR_START_ORDER "${CMAKE_BINARY_DIR}/start-order.ld")
  file(STRINGS "${ZAZOR_START_ORDER_LIST}" _zazor_start_functions REGEX "^[A-Za-z0-9_.$]+$")
  list(TRANSFORM _zazor_start_functions REPLACE "^(.+)$" "    *(.text.\\1 .text.startup.\\1 .text.hot.\\1)")
  list(JOIN _zazor_start_functions "\n" _zazor_start_sections)
  set(_zazor_start_script "SECTIONS {\n  .text.start : {\n${_zazor_start_sections}\n  }\n} INSERT BEFORE .text;\n")
  # Written only when it changed, so that a configure relinks nothing else.
  if(EXISTS "${ZAZOR_START_ORDER}")
    file(READ "${ZAZOR_START_ORDER}" _zazor_start_written)
  endif()
  if(NOT _zazor_start_written STREQUAL _zazor_start_script)
    file(WRITE "${ZAZOR_START_ORDER}" "${_zazor_start_script}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZAZOR_START_ORDER_LIST}")
endif()
