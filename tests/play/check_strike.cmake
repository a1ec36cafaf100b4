# Black-box check of the player's own attack through the play harness: a
# headless visit plays TURNS turns with the player's test controller striking
# an adjacent foe with his basic attack through the attack action before it
# walks on, logs no error line and no sanitizer report, lands at least one
# seen hit with its hit effect and its damage line, and two runs of one seed
# give the same hit, miss and damage lines. Optional: CHARACTER plays the
# fresh game as that actor type (--character), METHOD names the attack every
# strike must be made by ("weapon strike", "normal attack"), DEFEATED the foe
# whose defeat the log must show.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=...
#         [-DCHARACTER=...] [-DMETHOD=...] [-DDEFEATED=...] -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
set(character_option)
if(DEFINED CHARACTER)
  set(character_option --character ${CHARACTER})
endif()
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --strike ${character_option})
  # The strikes (hit or miss) and the message log, where the damage lines are.
  file(STRINGS ${OUT}.${run} strikes${run} REGEX "^strike [0-9]+: .* at [0-9]+,[0-9]+, by [a-z ]+, hit effects [0-9]+$")
  file(STRINGS ${OUT}.${run} messages${run} REGEX "^log: ")
endforeach()
if(NOT strikes1)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no strike in ${TURNS} turns")
endif()
if(DEFINED METHOD)
  foreach(strike ${strikes1})
    if(NOT strike MATCHES ", by ${METHOD}, ")
      message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: a strike not by the ${METHOD}:\n${strike}")
    endif()
  endforeach()
endif()
if(NOT strikes1 MATCHES "hit effects [1-9]")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no seen hit with its hit effect in ${TURNS} turns:\n${strikes1}")
endif()
if(NOT messages1 MATCHES "log: [^;]* hit [^;]* for [0-9]+ damage\\.")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no damage line in ${TURNS} turns")
endif()
if(DEFINED DEFEATED AND NOT messages1 MATCHES "log: [^;]* defeated ${DEFEATED}!")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no defeat of ${DEFEATED} in ${TURNS} turns:\n${messages1}")
endif()
if(NOT strikes1 STREQUAL strikes2 OR NOT messages1 STREQUAL messages2)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of the strike differ")
endif()
