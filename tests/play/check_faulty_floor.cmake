# A faulty floor script from outside: the one line of CASE appended to dungeon
# 1's first floor file (FLOOR_SOURCE) and laid over the sample data by a patch
# folder, as a mod's archive would be. The headless visit of that floor (seed 7) plays
# TURNS turns (or ends the run as a script error does) and exits cleanly
# within the test's time limit, with exactly one line of level LEVEL (ERROR or
# WARNING) that holds EXPECT (each of its texts parted by "|"), no other error
# line and no sanitizer report; an ERROR line names the floor file and the
# appended line.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DFLOOR_SOURCE=... -DCASE=... -DWORK=...
#         -DLEVEL=ERROR|WARNING -DEXPECT=<text> -DTURNS=... [-DBUDGET=<instructions>] -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
set(patch ${WORK}/patch)
file(REMOVE_RECURSE ${patch})
file(READ ${FLOOR_SOURCE} floor)
file(READ ${CASE} faulty)
string(REGEX MATCHALL "\n" breaks "${floor}")
list(LENGTH breaks lines)
math(EXPR line "${lines} + 1")
file(WRITE ${patch}/d001_floor01.lua "${floor}${faulty}")
file(WRITE ${patch}/dungeon.spk.json
     "{\"files\": [{\"name\": \"d001_floor01.lua\", \"src\": \"d001_floor01.lua\", \"pack\": \"zstd\"}]}\n")
play_patch_run(${WORK}/visit ${patch})
set(HOME ${WORK}/visit/home)
set(DUNGEON 1)
set(FLOOR 1)
set(SEED 7)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
# BUDGET, when given, stands for the game's script budget: an endless script
# meets it as it would the game's, without millions of instructions under the
# sanitizers first.
set(budget)
if(BUDGET)
  set(budget --script-budget ${BUDGET})
endif()
play_visit_run(${WORK}/transcript.txt --run ${WORK}/visit/run --turns ${TURNS} ${budget})
file(READ ${WORK}/transcript.txt transcript)
file(READ ${WORK}/transcript.txt.log log)
get_filename_component(name ${CASE} NAME)
if(NOT transcript MATCHES "\nturns [0-9]+, floor [0-9]+, outcome [A-Za-z]+\n$")
  message(FATAL_ERROR "the visit with ${name} appended did not play its turns to an end:\n${transcript}\n${log}")
endif()
# Lines as list elements: their own semicolons would split them.
string(REPLACE ";" "," log "${log}")
string(REGEX MATCHALL "[^\n]*:(ERROR|FATAL):[^\n]*" errors "${log}")
string(REGEX MATCHALL "[^\n]*:WARNING:[^\n]*" warnings "${log}")
if(LEVEL STREQUAL "ERROR")
  set(wanted ${errors})
  list(LENGTH errors count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: ${count} error lines, one wanted:\n${log}")
  endif()
  string(FIND "${errors}" "d001_floor01.lua:${line}:" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the error line names no d001_floor01.lua:${line}:\n${errors}")
  endif()
else()
  set(wanted ${warnings})
  if(errors)
    message(FATAL_ERROR "${name}: error lines where a warning was wanted:\n${log}")
  endif()
endif()
string(REPLACE "|" ";" expected "${EXPECT}")
foreach(text ${expected})
  set(holding 0)
  foreach(entry ${wanted})
    string(FIND "${entry}" "${text}" at)
    if(NOT at EQUAL -1)
      math(EXPR holding "${holding} + 1")
    endif()
  endforeach()
  if(NOT holding EQUAL 1)
    message(FATAL_ERROR "${name}: ${holding} ${LEVEL} lines hold \"${text}\", one wanted:\n${log}")
  endif()
endforeach()
