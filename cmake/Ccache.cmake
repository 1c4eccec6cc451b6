# ccache, set so that a clone in any folder hits the same cache entries:
# paths are made relative to the repository root and the working directory
# is left out of the hash. Precompiled headers need the sloppiness below.
find_program(ZAZOR_CCACHE ccache)
if(ZAZOR_CCACHE)
  set(ZAZOR_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZAZOR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZAZOR_LAUNCHER})
  # Lets ccache see through the precompiled header on g++.
  add_compile_options(-fpch-preprocess)
endif()
