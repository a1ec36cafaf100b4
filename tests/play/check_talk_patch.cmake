# Black-box check of the talk functions from outside through the play
# harness. A run folder of links to the build's run folder gets a patch
# folder (1_01/data/default/dungeon.spk, packed from PATCH) whose camp floor
# has a stranger whose talk asks a dialog of kind 9 and opens menu 99; the
# key script talks to him and cancels. The visit must play the script to its
# end with no error line, no sanitizer report and no crash log, and the
# transcript holds the script's "#> " lines (see check_keys.cmake).
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=... -DDUNGEON=... -DFLOOR=... -DSEED=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_patch_run(${WORK} ${PATCH})
set(run ${WORK}/run)
set(HOME ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
set(script ${PATCH}/talk.keys)
play_visit(${WORK}/transcript.txt --run ${run} --keys ${script})
file(READ ${WORK}/transcript.txt transcript)
if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, turns [0-9]+, runs [0-9]+, floor [0-9]+\n$")
  message(FATAL_ERROR "the transcript does not end on the keys line:\n${transcript}")
endif()
file(STRINGS ${script} wanted_lines REGEX "^#> ")
foreach(line ${wanted_lines})
  string(SUBSTRING "${line}" 3 -1 wanted)
  string(REPLACE "\\n" "\n" wanted "${wanted}")
  if(NOT transcript MATCHES "${wanted}")
    message(FATAL_ERROR "no line matching \"${wanted}\":\n${transcript}")
  endif()
endforeach()
# The crash report is named after the local time: YYYYMMDD-hhmmss.log.
file(GLOB crash_logs ${run}/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].log)
if(crash_logs)
  message(FATAL_ERROR "a crash log was written: ${crash_logs}")
endif()
