# Black-box check of a suspended run through the play harness: TURNS walked
# turns end in a suspend that saves the run into the home folder's slot; the
# run continued from that save starts on the next floor with the player's
# HP, level and item count kept; two continues of one save lay out the same
# floor (equal dumps).
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${OUT}.suspend --walk --suspend-at ${TURNS})
file(READ ${OUT}.suspend suspended)
math(EXPR next "${FLOOR} + 1")
if(NOT suspended MATCHES "\nturns ${TURNS}, floor ${next}, outcome Suspend\n$")
  message(FATAL_ERROR "the run was not suspended onto floor ${next}:\n${suspended}")
endif()
string(REGEX MATCH "player: [^\n]*" before "${suspended}")
foreach(run 1 2)
  play_visit(${OUT}.continue${run} --continue --dump --turns 1)
endforeach()
play_read_repeatable(${OUT}.continue1 first)
play_read_repeatable(${OUT}.continue2 second)
string(REGEX MATCH "player: [^\n]*" after "${first}")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the player changed across the suspend: '${before}' then '${after}'")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two continues of one save differ:\n${first}\n---\n${second}")
endif()
