# Black-box checks of the dungeon visit through the play harness: a headless
# visit of the given dungeon, floor and seed reaches floor play within FRAMES
# frames and logs no error, and two runs dump the same placed objects.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DFRAMES=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --frames ${FRAMES} --dump)
endforeach()
file(READ ${OUT}.1 first)
file(READ ${OUT}.2 second)
if(NOT first MATCHES "visit: floor play\n")
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR}: floor play was not reached:\n${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: two visits differ:\n${first}\n---\n${second}")
endif()
