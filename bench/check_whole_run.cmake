# The whole benchmark run as one check: vx_bench runs every benchmark once in
# one process (ORRIN_BENCH_ONCE=1 and the shortest minimum time: a run to see
# that each finishes, not a timing) and the check fails on a non-zero exit, on
# output that is not whole, on a benchmark listed but never run (the run
# stopped before it) and on every benchmark that reported an error.
#   cmake -DBENCH=<vx_bench> -DOUT=<json file> -P check_whole_run.cmake
cmake_minimum_required(VERSION 3.19)  # string(JSON), IN_LIST
foreach(var BENCH OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_whole_run.cmake needs -D${var}=...")
  endif()
endforeach()

# Listed as they run: the once-run's names give one repetition.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORRIN_BENCH_ONCE=1 ${BENCH} --benchmark_list_tests=true
  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE listErrors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the benchmarks of ${BENCH} failed (${status}):\n${listErrors}")
endif()
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" listed "${listed}")

file(REMOVE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORRIN_BENCH_ONCE=1
          ${BENCH} --benchmark_min_time=0.01 --benchmark_out=${OUT} --benchmark_out_format=json
  RESULT_VARIABLE status OUTPUT_VARIABLE console ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  # The end of its output: the benchmark it stopped in and what it said.
  string(LENGTH "${console}" length)
  if(length GREATER 4000)
    math(EXPR from "${length} - 4000")
    string(SUBSTRING "${console}" ${from} -1 console)
  endif()
  string(LENGTH "${errors}" length)
  if(length GREATER 4000)
    math(EXPR from "${length} - 4000")
    string(SUBSTRING "${errors}" ${from} -1 errors)
  endif()
  message(FATAL_ERROR "vx_bench ended with status '${status}' before the end of the run.\n"
                      "The end of its output:\n${console}\nThe end of its errors:\n${errors}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "vx_bench wrote no results to ${OUT}.\nIts output:\n${console}")
endif()
file(READ ${OUT} json)
string(JSON count ERROR_VARIABLE jsonError LENGTH "${json}" benchmarks)
if(jsonError)
  message(FATAL_ERROR "The results in ${OUT} are not whole JSON: ${jsonError}")
endif()

set(ran "")
set(failures "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" benchmarks ${i} run_name)
    list(APPEND ran "${name}")
    string(JSON failed ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_occurred)
    if(failed)
      string(JSON why ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_message)
      string(APPEND failures "  ${name}: ${why}\n")
    endif()
  endforeach()
endif()
set(missing "")
foreach(name IN LISTS listed)
  if(NOT name IN_LIST ran)
    string(APPEND missing "  ${name}\n")
  endif()
endforeach()
if(failures)
  set(failures "Benchmarks that reported an error:\n${failures}")
  # A program a benchmark starts (the start-up probe) says why it ended on
  # standard error; its lines, for the error above that only gives its status.
  string(REGEX MATCHALL "startup probe: [^\n]*" reasons "${errors}")
  if(reasons)
    list(JOIN reasons "\n  " reasons)
    string(APPEND failures "What the programs they started said:\n  ${reasons}\n")
  endif()
endif()
if(missing)
  set(missing "Benchmarks listed but not run:\n${missing}")
endif()
if(failures OR missing)
  message(FATAL_ERROR "The whole benchmark run did not finish cleanly.\n${failures}${missing}")
endif()
list(LENGTH listed n)
message(STATUS "All ${n} benchmarks ran once without an error.")
