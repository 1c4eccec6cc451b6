# Programs and shared libraries keep their debug information compressed: the
# test programs, the gallery and the app are several hundred megabytes each
# otherwise, and a build folder fills the disk long before the objects do.
# Only the link step changes, so compiled objects stay shared with ccache.
# The sanitizer build keeps it plain: its symbolizer reads no zstd sections.
include(CheckLinkerFlag)
if(NOT ZAZOR_SANITIZE)
  check_linker_flag(CXX "-Wl,--compress-debug-sections=zstd" ZAZOR_LINKER_COMPRESSES_DEBUG_ZSTD)
  if(ZAZOR_LINKER_COMPRESSES_DEBUG_ZSTD)
    add_link_options("-Wl,--compress-debug-sections=zstd")
  endif()
endif()
