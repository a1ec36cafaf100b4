# Black-box check of the soak through the play harness: the seeded random-walk
# player plays TURNS turns at the headless keyboard, run after run, with no
# error line and no sanitizer report, and the visit ends on the soak's line
# of figures (shown in the test's output).
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${OUT} --soak ${TURNS})
file(READ ${OUT} transcript)
string(CONCAT figures "soak: turns ${TURNS}, runs [1-9][0-9]*, floors [1-9][0-9]*, frames [0-9]+, "
       "wall [0-9.]+ s, cpu [0-9.]+ s, peak memory [0-9]+ kB, resident at turn 1000 ([0-9]+ kB|-), at the end [0-9]+ kB")
if(NOT transcript MATCHES "\n(${figures})\n$")
  message(FATAL_ERROR "the soak did not end on its line of figures:\n${transcript}")
endif()
message(STATUS "${CMAKE_MATCH_1}")
