# Black-box check of the camp's banking through a suspend and a continue
# (orrin-play --visit --headless over the camp's floor script with the tail
# play/tails/camp_bank.lua):
# the first visit of the camp banks money and dwimble and sets flags and a
# variable, and the run is suspended after its first turn (saved in the home
# folder's slot); the run
# continued from that save posts the bank and the flags as log lines, which
# must read what was set.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DCONTENT=... -DTAILS=... -DWORK=... -DSEED=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_patch_tails_run(${WORK} d000_floor01.lua ${TAILS}/camp_bank.lua)
set(run ${WORK}/run)
set(HOME ${WORK}/home)
set(DUNGEON 0)
set(FLOOR 1)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${WORK}/suspend.txt --run ${run} --walk --suspend-at 1)
file(READ ${WORK}/suspend.txt suspended)
if(NOT suspended MATCHES "outcome Suspend\n$")
  message(FATAL_ERROR "the camp did not suspend the run:\n${suspended}")
endif()
play_visit(${WORK}/continue.txt --run ${run} --continue --turns 1)
file(READ ${WORK}/continue.txt continued)
foreach(line "log: bank 1200, dwimble 50" "log: flags true true true true false, count 7")
  string(FIND "${continued}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the continued run did not post \"${line}\":\n${continued}")
  endif()
endforeach()
