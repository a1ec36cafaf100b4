# Black-box check of the careful player through the play harness: RUNS fresh
# runs of DUNGEON, seeded from SEED on, end with a line each, no error line
# and no sanitizer report, and at least CLEARED of them clear the dungeon (a
# check of the sample content, not of timing). The first REPEAT runs played
# again give the same transcript: the same seeds play the same game. With
# -DARRIVE=<start.lua> each run starts with what that start gives the player
# (--arrive) instead of a fresh game's party.
#   cmake -DPLAY=... -DDUNGEON=... -DSEED=... -DRUNS=... -DCLEARED=... -DREPEAT=... [-DARRIVE=...] -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)

set(arrival)
if(DEFINED ARRIVE)
  set(arrival --arrive ${ARRIVE})
endif()
play_run(${OUT} --careful --runs ${RUNS} --seed ${SEED} ${arrival} ${DUNGEON})
file(READ ${OUT} transcript)
string(REGEX MATCHALL "\ncareful: run [0-9]+, seed [0-9]+, [A-Za-z]+, floor [0-9]+, turns [0-9]+: [^\n]*" lines
       "\n${transcript}")
list(LENGTH lines count)
if(NOT count EQUAL RUNS)
  message(FATAL_ERROR "${count} careful run line(s), ${RUNS} wanted:\n${transcript}")
endif()
if(NOT transcript MATCHES "\ncareful: runs ${RUNS}, cleared ([0-9]+) \\([0-9]+%\\)\n$")
  message(FATAL_ERROR "the careful runs did not end on the share that cleared the dungeon:\n${transcript}")
endif()
set(cleared ${CMAKE_MATCH_1})
string(REPLACE ";" "" summary "${lines}")
if(cleared LESS CLEARED)
  message(FATAL_ERROR "the careful player cleared dungeon ${DUNGEON} in ${cleared} of ${RUNS} runs, "
                      "at least ${CLEARED} wanted:${summary}")
endif()

# The first runs again: their transcript, up to the last run's line, repeats.
play_run(${OUT}.again --careful --runs ${REPEAT} --seed ${SEED} ${arrival} ${DUNGEON})
file(READ ${OUT}.again again)
string(REGEX MATCH "^.*\ncareful: run ${REPEAT}, [^\n]*\n" again_runs "${again}")
string(LENGTH "${again_runs}" length)
string(SUBSTRING "${transcript}" 0 ${length} first_runs)
if(length EQUAL 0 OR NOT first_runs STREQUAL again_runs)
  message(FATAL_ERROR "the first ${REPEAT} careful runs played again gave another transcript:\n"
                      "first:\n${first_runs}\nagain:\n${again}")
endif()
message(STATUS "careful: dungeon ${DUNGEON}, ${cleared} of ${RUNS} runs cleared:${summary}")
