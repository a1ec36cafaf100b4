# Black-box check of the earth-break bomb through the play harness: a patch
# folder (PATCH, packed by PACK) sets a bomb beside the player on a generated
# floor without enemies; the headless visit waits TURNS turns and must exit
# cleanly on that floor with no Wall cell left off row 0 and column 0, while
# the hard walls stand.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=... -DDUNGEON=... -DFLOOR=... -DSEED=...
#         -DTURNS=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_patch_run(${WORK} ${PATCH})
set(HOME ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${WORK}/transcript.txt --run ${WORK}/run --turns ${TURNS} --walls)
file(READ ${WORK}/transcript.txt transcript)
if(NOT transcript MATCHES "\nwalls: ([0-9]+) off row 0 and column 0, hard walls ([0-9]+)\nturns ${TURNS}, floor ${FLOOR}, outcome [A-Za-z]+\n$")
  message(FATAL_ERROR "the bomb run did not end on its walls line:\n${transcript}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
  message(FATAL_ERROR "after the blast ${CMAKE_MATCH_1} wall(s) stand off row 0 and column 0 and ${CMAKE_MATCH_2} "
                      "hard wall(s) remain:\n${transcript}")
endif()
message(STATUS "the blast left ${CMAKE_MATCH_2} hard walls and no other wall off row 0 and column 0")
