# Black-box check of the floor's events through the play harness: a headless
# visit plays TURNS turns while the player follows CELLS ('/' between cells)
# and then waits. The transcript must hold a line matching each pattern of
# the list WANTED; no error line, no sanitizer report. Optional: CHARACTER
# plays the fresh game as that actor type (--character).
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DCELLS=... -DWANTED=... -DOUT=... -DHOME=...
#         [-DCHARACTER=...] -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
set(character_option)
if(DEFINED CHARACTER)
  set(character_option --character ${CHARACTER})
endif()
play_visit(${OUT} --turns ${TURNS} --path ${CELLS} ${character_option})
file(READ ${OUT} transcript)
foreach(wanted ${WANTED})
  if(NOT transcript MATCHES "${wanted}")
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no line matching \"${wanted}\" along ${CELLS}:\n${transcript}")
  endif()
endforeach()
