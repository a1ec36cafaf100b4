# Black-box check of turn play through the play harness: a headless visit of
# the given dungeon plays TURNS turns with the player's test controller
# walking at random, logs no error line, ends on the "turns, floor, outcome"
# line, and two runs of one seed give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --walk)
  file(READ ${OUT}.${run} transcript)
  if(NOT transcript MATCHES "\nturns [0-9]+, floor [0-9]+, outcome [A-Za-z]+\n$")
    message(FATAL_ERROR "the transcript does not end on the turns line:\n${transcript}")
  endif()
endforeach()
play_read_repeatable(${OUT}.1 first)
play_read_repeatable(${OUT}.2 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of ${TURNS} turns differ")
endif()
