# One CMake library per folder. Sources are found by globbing, so adding a
# file needs no edit here; tests live in <folder>/tests/ and build into one
# test program per library.

set(ZAZOR_ROOT ${CMAKE_SOURCE_DIR})

function(_zazor_common target)
  target_include_directories(${target} PUBLIC ${ZAZOR_ROOT} ${CMAKE_BINARY_DIR})
  if(ZAZOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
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
    target_precompile_headers(${name} PRIVATE ${ZAZOR_ROOT}/cmake/pch.h)
    _zazor_common(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${ZAZOR_ROOT} ${CMAKE_BINARY_DIR})
  endif()
  zazor_tests(${name})
endfunction()

# The test program of a library: every .cpp in <folder>/tests/, linked with
# the library and the shared test support of testing/.
function(zazor_tests name)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  set(cpps ${tests})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE ${name} zazor_testing zazor_testing_main)
  target_precompile_headers(${name}_tests PRIVATE ${ZAZOR_ROOT}/cmake/pch_tests.h)
  _zazor_common(${name}_tests)
  add_test(NAME ${name}_tests COMMAND ${name}_tests --gtest_brief=1)
  set_tests_properties(${name}_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZAZOR_ANIMATIONS=0;ZAZOR_SOURCE_DIR=${ZAZOR_ROOT}"
    TIMEOUT 900)
endfunction()
