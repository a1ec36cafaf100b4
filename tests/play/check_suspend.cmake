# Black-box check of a suspended run through the play harness: TURNS walked
# turns end in a suspend that saves the run into the home folder's slot; the
# run continued from that save starts on the next floor with the player's
# HP, level and item count kept; two continues of one save lay out the same
# floor (equal dumps).
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(ENV{XDG_DATA_HOME} ${HOME})
function(play output)
  execute_process(COMMAND ${PLAY} --visit --headless ${ARGN} ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${output} ERROR_FILE ${output}.log RESULT_VARIABLE rc)
  file(READ ${output} transcript)
  file(READ ${output}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play ${ARGN} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):")
    message(FATAL_ERROR "orrin-play ${ARGN} logged an error:\n${log}")
  endif()
endfunction()
play(${OUT}.suspend --walk --suspend-at ${TURNS})
file(READ ${OUT}.suspend suspended)
math(EXPR next "${FLOOR} + 1")
if(NOT suspended MATCHES "\nturns ${TURNS}, floor ${next}, outcome Suspend\n$")
  message(FATAL_ERROR "the run was not suspended onto floor ${next}:\n${suspended}")
endif()
string(REGEX MATCH "player: [^\n]*" before "${suspended}")
foreach(run 1 2)
  play(${OUT}.continue${run} --continue --dump --turns 1)
endforeach()
file(READ ${OUT}.continue1 first)
file(READ ${OUT}.continue2 second)
# The frames spent setting up follow the texture loader; the rest must match.
string(REGEX REPLACE "visit: frames [^\n]*\n" "" first "${first}")
string(REGEX REPLACE "visit: frames [^\n]*\n" "" second "${second}")
string(REGEX MATCH "player: [^\n]*" after "${first}")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the player changed across the suspend: '${before}' then '${after}'")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two continues of one save differ:\n${first}\n---\n${second}")
endif()
