# Black-box check of the item windows and a named item through a suspend:
# the key script SCRIPT plays on the patch folder PATCH (play_patch.cmake)
# and ends by suspending the run; two runs give the same transcript and hold
# each "#> <regex>" line of the script. The run continued from the save starts
# with the player's line and each item that can be named (with its name) as at the suspension.
#   cmake -DPLAY=... -DPACK=... -DRUN_DIR=... -DPATCH=... -DWORK=... -DSCRIPT=... -DDUNGEON=... -DFLOOR=... -DSEED=...
#         -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_patch_run(${WORK} ${PATCH})
math(EXPR next "${FLOOR} + 1")
foreach(run 1 2)
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  play_visit(${OUT}.${run} --run ${WORK}/run --keys ${SCRIPT})
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "${SCRIPT}: two runs of one seed and script differ:\n${transcript1}\n---\n${transcript2}")
endif()
if(NOT transcript1 MATCHES "\nkeys: suspended, floor ${next}\n$")
  message(FATAL_ERROR "${SCRIPT}: the run was not suspended onto floor ${next}:\n${transcript1}")
endif()
play_expect_script_lines(${SCRIPT} "${transcript1}")
string(REGEX MATCH "player: [^\n]*(\nnameable: [^\n]*)+" before "${transcript1}")
play_visit(${OUT}.continue --run ${WORK}/run --continue --turns 1)
file(READ ${OUT}.continue continued)
string(REGEX MATCH "player: [^\n]*(\nnameable: [^\n]*)+" after "${continued}")
if(NOT before OR NOT before STREQUAL after)
  message(FATAL_ERROR "the nameable items changed across the suspend: '${before}' then '${after}'")
endif()
