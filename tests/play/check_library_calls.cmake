# Black-box check of the dungeon's script libraries through the play harness.
# A run folder of links to the build's run folder gets a patch folder
# (1_01/data/default/dungeon.spk, packed from PATCH) whose floor file calls
# every function of "Dungeon", "GameObj", "Actor" and "Item" with wrong,
# missing and extra arguments when the first turn starts, then sends the run
# to floor 2. The headless visit plays TURNS turns (the player walks at
# random) and must exit cleanly with log lines only (no error line, no
# sanitizer report) and end on floor 2, reached through a second floor play:
# the calls ran to their end.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=... -DDUNGEON=... -DFLOOR=... -DSEED=...
#         -DTURNS=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_patch_run(${WORK} ${PATCH})
set(run ${WORK}/run)
set(HOME ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${WORK}/transcript.txt --run ${run} --turns ${TURNS} --walk)
file(READ ${WORK}/transcript.txt transcript)
file(READ ${WORK}/transcript.txt.log log)
string(REGEX MATCHALL "visit: floor play\n" plays "${transcript}")
list(LENGTH plays count)
if(count LESS 2 OR NOT transcript MATCHES "\nturns ${TURNS}, floor 2, outcome [A-Za-z]+\n$")
  message(FATAL_ERROR "the run did not go on to floor 2 after the library calls (floor play reached ${count} "
                      "time(s)):\n${transcript}\n${log}")
endif()
