# Black-box check of the camp's banking through a suspend and a continue
# (orrin-play --visit --headless over the camp's floor script with the tail
# play/tails/camp_bank.lua):
# the first visit of the camp banks money and dwimble and sets flags and a
# variable, and the run is suspended after its first turn (saved in the home
# folder's slot); the run
# continued from that save posts the bank and the flags as log lines, which
# must read what was set. A second camp, whose own "enter_floor" asks for the
# title (play/tails/camp_suspend_on_entry.lua), is suspended once its entry is
# over: the headless visit ends within a few seconds of play with the run
# saved, never waiting on a scene it cannot make.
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

play_patch_tails_run(${WORK}.entry d000_floor01.lua ${TAILS}/camp_suspend_on_entry.lua)
set(ENV{XDG_DATA_HOME} ${WORK}.entry/home)
play_visit(${WORK}/entry.txt --run ${WORK}.entry/run --walk --turns 3)
file(READ ${WORK}/entry.txt entered)
if(NOT entered MATCHES "\nvisit: frames ([0-9]+) in play\nturns 0, floor 1, outcome Suspend\n$" OR CMAKE_MATCH_1 GREATER 600)
  message(FATAL_ERROR "the camp's own suspend on entry did not end its visit within 600 frames of play:\n${entered}")
endif()
if(NOT EXISTS "${WORK}.entry/home/My Games/Orrin/savedata1.sav")
  message(FATAL_ERROR "the camp's own suspend on entry saved no run under ${WORK}.entry/home")
endif()
