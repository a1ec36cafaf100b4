# Black-box check of the soak through the play harness: the seeded random-walk
# player plays TURNS turns at the headless keyboard, run after run, with no
# error line, no sanitizer report and no floor waiting for its pictures (nothing
# is shown headless), and the visit ends on the soak's line
# of figures (shown in the test's output). The placed objects are dumped on
# each floor: the floors played hold at least LANDFORMS landforms in all.
# With PATCH the visit enters a run folder with that patch folder laid over
# the sample data (play_patch.cmake, in WORK). With TITLE the soak plays
# through the game's own scenes instead (no dump, no landform count): it
# starts from the title's New game and, within its turns, takes the stairs
# on and answers a result screen's retry question Yes.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DLANDFORMS=... -DOUT=... -DHOME=...
#         [-DPATCH=... -DPACK=<vexa-pack> -DRUN_DIR=... -DWORK=...] [-DTITLE=ON] -P this
set(run_options)
if(PATCH)
  include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
  play_patch_run(${WORK} ${PATCH})
  set(run_options --run ${WORK}/run)
endif()
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
if(TITLE)
  play_visit(${OUT} ${run_options} --title --soak ${TURNS})
else()
  play_visit(${OUT} ${run_options} --dump --soak ${TURNS})
endif()
file(READ ${OUT} transcript)
if(TITLE)
  foreach(wanted "\nscene: title\n" "\ntitle: new game\nscene: dungeon\n" "\nmenu: Stair\n"
                 "\nresult: retry answered Yes\n")
    string(FIND "${transcript}" "${wanted}" at)
    if(at LESS 0)
      string(STRIP "${wanted}" line)
      message(FATAL_ERROR "the soak through the title never showed \"${line}\":\n${transcript}")
    endif()
  endforeach()
endif()
# Headless, nothing is shown: a floor never waits for its pictures.
file(READ ${OUT}.log log)
if(log MATCHES "[^\n]*textures are still loading[^\n]*")
  message(FATAL_ERROR "a headless floor waited for its pictures: ${CMAKE_MATCH_0}")
endif()
string(CONCAT figures "soak: turns ${TURNS}, runs [1-9][0-9]*, floors [1-9][0-9]*, frames [0-9]+, "
       "wall [0-9.]+ s, cpu [0-9.]+ s, peak memory [0-9]+ kB, resident at turn 1000 ([0-9]+ kB|-), at the end [0-9]+ kB")
if(NOT transcript MATCHES "\n(${figures})\n$")
  message(FATAL_ERROR "the soak did not end on its line of figures:\n${transcript}")
endif()
set(line "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\nlandform [0-9]+ " landforms "${transcript}")
list(LENGTH landforms count)
if(count LESS LANDFORMS)
  message(FATAL_ERROR "the soak's floors held ${count} landform(s), at least ${LANDFORMS} wanted:\n${transcript}")
endif()
message(STATUS "${line} (landforms placed: ${count})")
