# Black-box check of a shop floor through the play harness, with the shop's
# lines (orrin-play --shop): the key script SCRIPT plays twice with the same
# transcript, holding each of its own wanted lines ("#> <regex>").
#  - Without CONTINUE: the script walks off with unpaid goods. The thief flag
#    is set once and stays; from that line on the alarm's guards stay as many
#    (a second theft would bring more), and the keepers are hostile.
#  - With CONTINUE: the script suspends inside the shop with goods unpaid, on
#    a stronghold floor, so the run is saved onto the same floor. Two
#    continues (CONTINUE turns, waited) give the same transcript; the player
#    comes back as he was suspended, still owing what he owed, and every
#    keeper is back on its post keeping shop.
#   cmake -DPLAY=... -DSCRIPT=... -DDUNGEON=... -DFLOOR=... -DSEED=... [-DCONTINUE=<turns>] -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  # Each run starts from an empty slot: the second must not find the first's save.
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  play_visit(${OUT}.${run} --keys ${SCRIPT} --shop)
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "${SCRIPT}: two runs of one seed and script differ:\n${transcript1}\n---\n${transcript2}")
endif()
play_expect_script_lines(${SCRIPT} "${transcript1}")

if(NOT DEFINED CONTINUE)
  if(NOT transcript1 MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, turns [0-9]+, runs 1, floor ${FLOOR}\n$")
    message(FATAL_ERROR "${SCRIPT}: the script did not play to its end in the one run:\n${transcript1}")
  endif()
  string(FIND "${transcript1}" "thief yes" theft)
  if(theft LESS 0)
    message(FATAL_ERROR "${SCRIPT}: no theft:\n${transcript1}")
  endif()
  # From the theft's own line on: the line itself, then every later one.
  string(SUBSTRING "${transcript1}" ${theft} -1 after)
  string(REGEX MATCH "^[^\n]*" theft_rest "${after}")
  string(REGEX MATCH "guards [0-9]+$" guards "${theft_rest}")
  if(guards STREQUAL "" OR guards STREQUAL "guards 0" OR theft_rest MATCHES " keeping ")
    message(FATAL_ERROR "${SCRIPT}: the theft raised no alarm or left a keeper keeping shop: '${theft_rest}'")
  endif()
  string(REGEX MATCHALL "shop: [^\n]*" lines "${after}")
  foreach(line ${lines})
    if(line MATCHES "thief no" OR NOT line MATCHES ", ${guards}$" OR line MATCHES " keeping ")
      message(FATAL_ERROR "${SCRIPT}: after the theft the shop changed back or was robbed again: '${line}' "
                          "(the theft gave '${theft_rest}')")
    endif()
  endforeach()
  return()
endif()

if(NOT transcript1 MATCHES "\nkeys: suspended, floor ${FLOOR}\n$")
  message(FATAL_ERROR "${SCRIPT}: the run was not suspended onto its own floor ${FLOOR}:\n${transcript1}")
endif()
string(REGEX MATCH "player: [^\n]*" before "${transcript1}")
string(REGEX MATCHALL "shop: unpaid [0-9]+" owed "${transcript1}")
list(GET owed -1 owed)
if(owed STREQUAL "shop: unpaid 0")
  message(FATAL_ERROR "${SCRIPT}: nothing was owed at the suspension:\n${transcript1}")
endif()
play_keep_saves()
foreach(run 1 2)
  play_restore_saves()
  play_visit(${OUT}.continue${run} --continue --dump --shop --turns ${CONTINUE})
  play_read_repeatable(${OUT}.continue${run} continued${run})
endforeach()
if(NOT continued1 STREQUAL continued2)
  message(FATAL_ERROR "two continues of one save differ:\n${continued1}\n---\n${continued2}")
endif()
if(NOT continued1 MATCHES "\nturns ${CONTINUE}, floor ${FLOOR}, outcome none\n$")
  message(FATAL_ERROR "the continued run did not wait out ${CONTINUE} turns on floor ${FLOOR}:\n${continued1}")
endif()
string(REGEX MATCH "player: [^\n]*" after "${continued1}")
if(NOT before OR NOT before STREQUAL after)
  message(FATAL_ERROR "the player changed across the suspend: '${before}' then '${after}'")
endif()
string(REGEX MATCHALL "shop: [^\n]*" shop_lines "${continued1}")
list(GET shop_lines -1 settled)
if(NOT settled MATCHES "^${owed}, thief no, keeper " OR settled MATCHES " keeping at | hostile ")
  message(FATAL_ERROR "the keepers are not back on their posts with ${owed} owed: '${settled}':\n${continued1}")
endif()
