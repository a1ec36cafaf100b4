# Black-box check of a key script through the play harness: a headless visit
# presses the script's keys (orrin-play --keys) and must play it to its end
# (the "keys:" line last) with no error line and no sanitizer report; the
# transcript holds a line matching each of WANTED (in any order), and two runs
# of one seed and script give the same transcript. The wanted lines are the
# script's own: each comment line "#> <regex>" of the script.
#   cmake -DPLAY=... -DSCRIPT=<file.keys> -DDUNGEON=... -DFLOOR=... -DSEED=... -DOUT=... -DHOME=... -P this
# -DOPTIONS=<list> passes more orrin-play options (e.g. --minimap).
# -DLOGGED=<regex> and -DLOGGED_COUNT=<n>: the first run's log holds exactly n
# lines matching the regex.
# -DSTORED=<regex>: after the runs the home folder's store state (the
# achievements and statistics the local store keeps) matches the regex.
# With a patch folder (-DPATCH=<folder> -DPACK=<vexa-pack> -DRUN_DIR=... -DWORK=...,
# see play_patch.cmake) the visits run on WORK/run, the sample data with the
# patch laid over it, and must leave no crash log there.
# With -DTAILED=<file of dungeon.spk>;<tail file>... instead (-DPACK, -DRUN_DIR,
# -DCONTENT=<source content folder> and -DWORK as well) the sample's files of
# those names end in their tails (play_patch_tails_run).
if(DEFINED PATCH)
  include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
  play_patch_run(${WORK} ${PATCH})
  set(run_options --run ${WORK}/run)
elseif(DEFINED TAILED)
  include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
  play_patch_tails_run(${WORK} ${TAILED})
  set(run_options --run ${WORK}/run)
endif()
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} ${run_options} ${OPTIONS} --keys ${SCRIPT})
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, turns [0-9]+, runs [0-9]+, floor [0-9]+\n$")
  message(FATAL_ERROR "${SCRIPT}: the transcript does not end on the keys line:\n${transcript1}")
endif()
play_expect_script_lines(${SCRIPT} "${transcript1}")
if(DEFINED LOGGED)
  file(STRINGS ${OUT}.1.log logged REGEX "${LOGGED}")
  list(LENGTH logged logged_count)
  if(NOT logged_count EQUAL LOGGED_COUNT)
    file(READ ${OUT}.1.log log)
    message(FATAL_ERROR "${SCRIPT}: ${logged_count} log lines match \"${LOGGED}\", not ${LOGGED_COUNT}:\n${log}")
  endif()
endif()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "${SCRIPT}: two runs of one seed and script differ:\n${transcript1}\n---\n${transcript2}")
endif()
if(DEFINED STORED)
  file(GLOB_RECURSE store_states ${HOME}/*.json)
  list(FILTER store_states INCLUDE REGEX "/store/[^/]*\\.json$")
  if(NOT store_states)
    message(FATAL_ERROR "${SCRIPT}: no store state under ${HOME}")
  endif()
  list(GET store_states 0 store_state)
  file(READ ${store_state} stored)
  if(NOT stored MATCHES "${STORED}")
    message(FATAL_ERROR "${SCRIPT}: the store state ${store_state} does not match \"${STORED}\":\n${stored}")
  endif()
endif()
if(DEFINED PATCH OR DEFINED TAILED)
  # The crash report is named after the local time: YYYYMMDD-hhmmss.log.
  file(GLOB crash_logs ${WORK}/run/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].log)
  if(crash_logs)
    message(FATAL_ERROR "${SCRIPT}: a crash log was written: ${crash_logs}")
  endif()
endif()
