# Black-box checks of the dungeon visit through the play harness: a headless
# visit of the given dungeon, floor and seed reaches floor play within FRAMES
# frames and logs no error, and two runs dump the same placed objects.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DFRAMES=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
set(ENV{XDG_DATA_HOME} ${HOME})
foreach(run 1 2)
  execute_process(COMMAND ${PLAY} --visit --headless --frames ${FRAMES} --dump ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${OUT}.${run} ERROR_FILE ${OUT}.${run}.log RESULT_VARIABLE rc)
  file(READ ${OUT}.${run}.log log)
  if(NOT rc EQUAL 0)
    file(READ ${OUT}.${run} transcript)
    message(FATAL_ERROR "orrin-play --visit ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):")
    message(FATAL_ERROR "the visit of dungeon ${DUNGEON} floor ${FLOOR} logged an error:\n${log}")
  endif()
endforeach()
file(READ ${OUT}.1 first)
file(READ ${OUT}.2 second)
if(NOT first MATCHES "visit: floor play\n")
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR}: floor play was not reached:\n${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: two visits differ:\n${first}\n---\n${second}")
endif()
