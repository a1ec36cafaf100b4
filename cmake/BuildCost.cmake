# What keeps a cold build of the tree affordable on a small machine.
#
# Precompiled headers: the standard headers most sources include, the
# framework's most-included headers and, for the test programs, the test
# framework, parsed once per target instead of once per source.
#
# Unity builds: a target's sources compiled a few to one translation unit, so
# the headers they share are parsed and their templates instantiated once per
# batch. Sources whose file-local names clash with a neighbour's are listed
# with orrin_separate_sources and stay translation units of their own. In a
# test program a clash is fixed instead: a helper two test files share moves
# to tests/unit/support, a file-local one gets a name of its own. A using-
# directive at file scope reaches the files after it in the batch, so a test
# file names what it takes from a namespace unless the whole batch can see it.
# The batches link in an order of CMake's own, so no test may rely on the
# tests that ran before it in its process.
#
# -DORRIN_FAST_BUILD=OFF builds every source on its own, without the
# precompiled headers; the fuzz build does, so it also shows a source that
# forgot an include the precompiled headers would have given it. The unit test
# source.headers_alone compiles every header under src/ on its own (tests/headers_alone).
if(ORRIN_FUZZ)
  set(fast_default OFF)
else()
  set(fast_default ON)
endif()
option(ORRIN_FAST_BUILD "Precompiled headers and unity builds" ${fast_default})

set(ORRIN_PCH_STANDARD
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstring> <functional>
  <limits> <map> <memory> <mutex> <optional> <sstream> <string> <string_view> <unordered_map> <utility>
  <vector>)
set(ORRIN_PCH_FRAMEWORK
  ${CMAKE_SOURCE_DIR}/src/vx/text/wstring.h
  ${CMAKE_SOURCE_DIR}/src/vx/platform/thread.h
  ${CMAKE_SOURCE_DIR}/src/vx/system/logging.h)

# A test program's unity batch keeps up to 1.5 GB while it compiles (the compiler's garbage is not
# collected, CMakeLists.txt), so as many of them compile at once as the memory holds.
cmake_host_system_information(RESULT ORRIN_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR ORRIN_TEST_COMPILE_SLOTS "${ORRIN_MEMORY_MB} / 1600")
if(ORRIN_TEST_COMPILE_SLOTS LESS 1)
  set(ORRIN_TEST_COMPILE_SLOTS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS orrin_test_compile=${ORRIN_TEST_COMPILE_SLOTS})

# orrin_fast_build(<target> [TESTS] [UNITY <batch size>] [HEADERS <more headers>...]
#                  [PCH_FROM <target>])
#   TESTS     the test framework's header as well
#   UNITY     compile the target's sources <batch size> to a translation unit
#   PCH_FROM  use that target's precompiled header (made by an earlier call) instead of building
#             one: it must be made with the same options and macros, or GCC refuses it and
#             -Winvalid-pch with -Werror stops the build. A donor without one (an empty layer)
#             leaves the target to build its own
function(orrin_fast_build target)
  if(NOT ORRIN_FAST_BUILD)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "UNITY;PCH_FROM" "HEADERS" ${ARGN})
  set(headers ${ORRIN_PCH_STANDARD} ${ORRIN_PCH_FRAMEWORK} ${ARG_HEADERS})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(ARG_TESTS)
    # Test sources are thin callers of the optimised libraries: unoptimised,
    # each compiles in about half the time. The libraries keep the build's own
    # optimisation, so the unsanitized unit tests still run optimised code.
    target_compile_options(${target} PRIVATE -O0)
    set_target_properties(${target} PROPERTIES JOB_POOL_COMPILE orrin_test_compile)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # typeid(*pointer) is how the tests ask an object's dynamic type; clang warns that
      # the dereference is evaluated, which is the point.
      target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression)
    endif()
    if(ORRIN_SANITIZE)
      # The undefined-behaviour checks double a test source's compile time. Left
      # out, they miss only the test's own code and the header code it expands;
      # the libraries' sources keep them, and the fuzz build checks the headers'
      # readers. The address checks stay: a test's own read of freed memory is a
      # fault they catch. (Not in the unit test batches, which leave out the address
      # checks as well, to be compiled once for both of ./test.sh's builds; the
      # call-threshold option below does nothing there: tests/CMakeLists.txt.)
      target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Each address check a call into the runtime instead of inline code: the same checks,
        # about a quarter less to compile here, for about a tenth more run time in the unit
        # tests (a cold build and test run on two cores saves about a minute).
        target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0)
      endif()
    endif()
  endif()
  set(donor_headers "")
  if(ARG_PCH_FROM)
    get_target_property(donor_headers ${ARG_PCH_FROM} PRECOMPILE_HEADERS)
  endif()
  if(donor_headers)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang records its headers' modification times in a precompiled header and refuses it once
    # a checkout has touched them; without them, one restored from the compiler cache stays usable.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_UNITY})
  endif()
endfunction()

# Sources that a unity build must leave alone (their file-local names clash
# with another source's); paths relative to the calling folder.
function(orrin_separate_sources)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
