# Black-box check of turn play through the play harness: a headless visit of
# the given dungeon plays TURNS turns with the player's test controller
# walking at random, logs no error line, ends on the "turns, floor, outcome"
# line, and two runs of one seed give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
set(ENV{XDG_DATA_HOME} ${HOME})
foreach(run 1 2)
  execute_process(COMMAND ${PLAY} --visit --headless --turns ${TURNS} --walk ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${OUT}.${run} ERROR_FILE ${OUT}.${run}.log RESULT_VARIABLE rc)
  file(READ ${OUT}.${run}.log log)
  file(READ ${OUT}.${run} transcript)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play --turns ${TURNS} ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):")
    message(FATAL_ERROR "the turns on dungeon ${DUNGEON} floor ${FLOOR} logged an error:\n${log}")
  endif()
  if(NOT transcript MATCHES "\nturns [0-9]+, floor [0-9]+, outcome [A-Za-z]+\n$")
    message(FATAL_ERROR "the transcript does not end on the turns line:\n${transcript}")
  endif()
endforeach()
file(READ ${OUT}.1 first)
file(READ ${OUT}.2 second)
# The frames spent setting up follow the texture loader; the turns must match.
string(REGEX REPLACE "visit: frames [^\n]*\n" "" first "${first}")
string(REGEX REPLACE "visit: frames [^\n]*\n" "" second "${second}")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of ${TURNS} turns differ")
endif()
