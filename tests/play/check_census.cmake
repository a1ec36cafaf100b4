# Black-box check of a sample floor's enemies through the play harness: a
# headless visit plays TURNS turns with the player walking at random and the
# enemy census after each turn (--walk --census). The transcript must hold a
# line matching each pattern of the list WANTED and none matching a pattern of
# FORBIDDEN; no error line, no sanitizer report; two runs of one seed give the
# same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DWANTED=... [-DFORBIDDEN=...]
#         -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --walk --census)
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: two runs differ")
endif()
foreach(wanted ${WANTED})
  if(NOT transcript1 MATCHES "${wanted}")
    message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: no line matching \"${wanted}\":\n${transcript1}")
  endif()
endforeach()
foreach(forbidden ${FORBIDDEN})
  if(transcript1 MATCHES "${forbidden}")
    message(FATAL_ERROR "dungeon ${DUNGEON} floor ${FLOOR} seed ${SEED}: a line matches \"${forbidden}\":\n${transcript1}")
  endif()
endforeach()
