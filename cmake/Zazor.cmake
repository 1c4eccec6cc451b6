# One CMake library per folder. Sources are found by globbing, so adding a
# file needs no edit here; tests live in <folder>/tests/ and build into one
# test program per library.

set(ZAZOR_ROOT ${CMAKE_SOURCE_DIR})
# The sources of the engines that Debian does not package (llama.cpp,
# whisper.cpp) live outside the tree, where scripts/install-deps.sh puts them.
if(DEFINED ENV{ZAZOR_DEPS_CACHE} AND NOT "$ENV{ZAZOR_DEPS_CACHE}" STREQUAL "")
  set(ZAZOR_DEPS_CACHE "$ENV{ZAZOR_DEPS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(ZAZOR_DEPS_CACHE "$ENV{XDG_CACHE_HOME}/zazor-deps")
else()
  set(ZAZOR_DEPS_CACHE "$ENV{HOME}/.cache/zazor-deps")
endif()
# Features whose libraries a start should not map are modules of their own
# (folders named plugin/), loaded on first use by platform/modules/
# FeatureModule from beside the program or from this folder.
set(ZAZOR_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
# Installed, the programs go to bin/ and the modules with the widgets'
# plug-in to a folder of the library directory, which the programs find
# from their own folder, wherever the package is unpacked.
include(GNUInstallDirs)
set(ZAZOR_INSTALL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/zazor)
file(RELATIVE_PATH ZAZOR_MODULE_DIR_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${ZAZOR_INSTALL_MODULE_DIR})

function(zazor_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT application)
endfunction()

function(zazor_install_modules)
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${ZAZOR_INSTALL_MODULE_DIR} COMPONENT application)
endfunction()

# Two precompiled headers for the whole project, built once and reused by
# every library and every test program (a header per target would cost a
# 150 MB file and ten seconds of compiling each).
add_library(zazor_pch STATIC ${ZAZOR_ROOT}/cmake/pch.cpp)
target_link_libraries(zazor_pch PUBLIC Qt6::Core)
target_include_directories(zazor_pch PRIVATE ${ZAZOR_ROOT})
target_precompile_headers(zazor_pch PRIVATE ${ZAZOR_ROOT}/cmake/pch.h)

add_library(zazor_pch_tests STATIC ${ZAZOR_ROOT}/cmake/pch.cpp)
target_link_libraries(zazor_pch_tests PUBLIC Qt6::Core GTest::gtest GTest::gmock)
target_include_directories(zazor_pch_tests PRIVATE ${ZAZOR_ROOT})
target_precompile_headers(zazor_pch_tests PRIVATE ${ZAZOR_ROOT}/cmake/pch_tests.h)

# Test code is compiled at -O1: it takes a third less time to compile than
# at -O2 and runs as fast where it matters, since what it calls (the
# libraries under test) keeps the build's own optimisation. The header above
# and every target that reuses it need the same level.
set(ZAZOR_TEST_OPTIMISATION $<$<OR:$<CONFIG:RelWithDebInfo>,$<CONFIG:Release>>:-O1>)
target_compile_options(zazor_pch_tests PRIVATE ${ZAZOR_TEST_OPTIMISATION})

function(zazor_use_pch target)
  target_precompile_headers(${target} REUSE_FROM zazor_pch)
endfunction()

function(zazor_use_test_pch target)
  target_precompile_headers(${target} REUSE_FROM zazor_pch_tests)
  target_compile_options(${target} PRIVATE ${ZAZOR_TEST_OPTIMISATION})
endfunction()

function(_zazor_common target)
  target_include_directories(${target} PUBLIC ${ZAZOR_ROOT} ${CMAKE_BINARY_DIR})
  if(ZAZOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # g++ keeps this warning off for a source's own types, but a unity batch
    # includes its sources, so a coroutine whose frame holds a local type
    # (a logging category, a lambda) would warn as if in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(_zazor_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h)
  list(FILTER found EXCLUDE REGEX "/tests/")
  list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER found EXCLUDE REGEX "/plugin/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# GLib's critical warnings (a misused call into the calendar store, GStreamer
# or another GLib library) stop the program under test instead of printing a
# line nobody reads: every test of the calling folder gets G_DEBUG set, once
# the folder has added all its tests.
function(zazor_fatal_criticals)
  get_property(deferred DIRECTORY PROPERTY ZAZOR_FATAL_CRITICALS)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY ZAZOR_FATAL_CRITICALS ON)
    cmake_language(DEFER CALL _zazor_fatal_criticals_now)
  endif()
endfunction()

function(_zazor_fatal_criticals_now)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "G_DEBUG=fatal-criticals")
  endforeach()
endfunction()

# zazor_library(<name> [DEPS targets...] [EXTRA sources...])
# With no .cpp file yet the library is an interface library that only carries
# its dependencies.
function(zazor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA" ${ARGN})
  _zazor_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  list(APPEND srcs ${ARG_EXTRA})
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    zazor_use_pch(${name})
    _zazor_common(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${ZAZOR_ROOT} ${CMAKE_BINARY_DIR})
  endif()
  zazor_tests(${name})
  zazor_fatal_criticals()
endfunction()

# The test program of a library: every .cpp in <folder>/tests/, linked with
# the library and the shared test support of testing/.
function(zazor_tests name)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  list(FILTER tests EXCLUDE REGEX "/tests/display/")
  zazor_display_tests(${name})
  set(cpps ${tests})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE ${name} zazor_testing zazor_testing_main)
  zazor_use_test_pch(${name}_tests)
  _zazor_common(${name}_tests)
  set(environment "QT_QPA_PLATFORM=offscreen;ZAZOR_ANIMATIONS=0;ZAZOR_SOURCE_DIR=${ZAZOR_ROOT}")
  # A long test program runs as several CTest tests, each a shard of its
  # cases (GoogleTest's own sharding), so that they run side by side.
  if(${name}_TEST_SHARDS)
    math(EXPR last "${${name}_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_tests_${shard} COMMAND ${name}_tests --gtest_brief=1)
      set_tests_properties(${name}_tests_${shard} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${${name}_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
        TIMEOUT 900 COST 100)
    endforeach()
    return()
  endif()
  add_test(NAME ${name}_tests COMMAND ${name}_tests --gtest_brief=1)
  set_tests_properties(${name}_tests PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
endfunction()

# The display tests of a library: every .cpp in <folder>/tests/display/, one
# program on an X server of its own (testing/DisplayTestMain.cpp), for what
# the offscreen platform cannot show. Built only where X11 is.
function(zazor_display_tests name)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/display/*.cpp)
  if(NOT tests OR NOT TARGET X11::X11)
    return()
  endif()
  add_executable(${name}_display_tests ${tests})
  target_link_libraries(${name}_display_tests PRIVATE ${name} zazor_display_test_main X11::X11)
  zazor_use_test_pch(${name}_display_tests)
  add_test(NAME ${name}_display_tests COMMAND ${name}_display_tests --gtest_brief=1)
  # The X keyboard library copies names out of buffers that end without a
  # NUL (strndup with their length), which strict string checks take for
  # an overflow.
  set_tests_properties(${name}_display_tests PROPERTIES
    ENVIRONMENT "ZAZOR_ANIMATIONS=0;ASAN_OPTIONS=strict_string_checks=0" TIMEOUT 300 SKIP_RETURN_CODE 77)
endfunction()

# The CTest tests that run a library's test program (one, or one per shard).
function(zazor_test_names name out)
  set(names ${name}_tests)
  if(${name}_TEST_SHARDS)
    set(names)
    math(EXPR last "${${name}_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      list(APPEND names ${name}_tests_${shard})
    endforeach()
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
