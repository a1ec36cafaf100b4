# Black-box check of a suspended run through the play harness. Either TURNS
# walked turns end in a suspend that the harness asks for, or the key script
# SCRIPT chooses the suspension in the game's own menus; either way the run is
# saved into the home folder's slot (the transcript's last line names the
# next floor once the save is written). The run continued from that save
# starts on the next floor with the player's HP, level, item count and
# carried money kept (a purse picked up on the way counts),
# and two continues of one save lay out the same floor (equal dumps; the save
# is put back before the second, since a visit that ends on a floor keeps its
# run as it stands).
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... (-DTURNS=... | -DSCRIPT=...) -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
math(EXPR next "${FLOOR} + 1")
if(DEFINED SCRIPT)
  play_visit(${OUT}.suspend --keys ${SCRIPT})
  set(last "\nkeys: suspended, floor ${next}\n$")
else()
  play_visit(${OUT}.suspend --walk --suspend-at ${TURNS})
  set(last "\nturns ${TURNS}, floor ${next}, outcome Suspend\n$")
endif()
file(READ ${OUT}.suspend suspended)
if(DEFINED SCRIPT)
  play_expect_script_lines(${SCRIPT} "${suspended}")
endif()
if(NOT suspended MATCHES "${last}")
  message(FATAL_ERROR "the run was not suspended onto floor ${next}:\n${suspended}")
endif()
string(REGEX MATCH "player: [^\n]*" before "${suspended}")
play_keep_saves()
foreach(run 1 2)
  play_restore_saves()
  play_visit(${OUT}.continue${run} --continue --dump --turns 1)
endforeach()
play_read_repeatable(${OUT}.continue1 first)
play_read_repeatable(${OUT}.continue2 second)
string(REGEX MATCH "player: [^\n]*" after "${first}")
if(NOT before OR NOT before STREQUAL after)
  message(FATAL_ERROR "the player changed across the suspend: '${before}' then '${after}'")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two continues of one save differ:\n${first}\n---\n${second}")
endif()
