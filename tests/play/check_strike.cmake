# Black-box check of the player's own attack through the play harness: a
# headless visit plays TURNS turns with the player's test controller striking
# an adjacent foe with his basic attack through the attack action before it
# walks on, logs no error line and no sanitizer report, lands at least one
# seen hit with its hit effect and its damage line, and two runs of one seed
# give the same hit, miss and damage lines.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --strike)
  # The strikes (hit or miss) and the message log, where the damage lines are.
  file(STRINGS ${OUT}.${run} strikes${run} REGEX "^strike [0-9]+: .* at [0-9]+,[0-9]+, hit effects [0-9]+$")
  file(STRINGS ${OUT}.${run} messages${run} REGEX "^log: ")
endforeach()
if(NOT strikes1)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no strike in ${TURNS} turns")
endif()
if(NOT strikes1 MATCHES "hit effects [1-9]")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no seen hit with its hit effect in ${TURNS} turns:\n${strikes1}")
endif()
if(NOT messages1 MATCHES "log: [^;]* hit [^;]* for [0-9]+ damage\\.")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no damage line in ${TURNS} turns")
endif()
if(NOT strikes1 STREQUAL strikes2 OR NOT messages1 STREQUAL messages2)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of the strike differ")
endif()
