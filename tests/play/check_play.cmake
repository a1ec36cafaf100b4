# Black-box checks of the play harness on one sample floor: the same seed
# gives the same dump twice, and the dump passes orrin-play-check with the
# given checks.
#   cmake -DPLAY=... -DCHECK=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DOUT=...
#         [-DCHECKS="--reachable;--source;<map.txt>"] -P this
foreach(run 1 2)
  execute_process(COMMAND ${PLAY} --dump ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${OUT}.${run} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play --dump ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}): ${err}")
  endif()
endforeach()
file(READ ${OUT}.1 first)
file(READ ${OUT}.2 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: two dumps differ")
endif()
execute_process(COMMAND ${CHECK} ${OUT}.1 ${CHECKS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: ${err}\n${first}")
endif()
