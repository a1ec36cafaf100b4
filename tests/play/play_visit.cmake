# Shared by the visit checks (included): runs of orrin-play --visit --headless
# on DUNGEON, FLOOR and SEED with the home folder HOME.
set(ENV{XDG_DATA_HOME} ${HOME})

# One run with the given options: the transcript into <output>, the log into
# <output>.log. The check fails when the run exits non-zero, logs an error or
# draws a sanitizer report.
function(play_visit output)
  execute_process(COMMAND ${PLAY} --visit --headless ${ARGN} ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${output} ERROR_FILE ${output}.log RESULT_VARIABLE rc)
  string(JOIN " " options ${ARGN})
  file(READ ${output} transcript)
  file(READ ${output}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play --visit ${options} ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):")
    message(FATAL_ERROR "orrin-play --visit ${options} on dungeon ${DUNGEON} floor ${FLOOR} logged an error:\n${log}")
  endif()
  if(log MATCHES "Sanitizer|runtime error:")
    message(FATAL_ERROR "orrin-play --visit ${options} on dungeon ${DUNGEON} floor ${FLOOR} drew a sanitizer report:\n${log}")
  endif()
endfunction()

# A transcript without its set-up frames line: the frames spent setting up
# follow the texture loader, the rest must repeat.
function(play_read_repeatable file var)
  file(READ ${file} text)
  string(REGEX REPLACE "visit: frames [^\n]*\n" "" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The run folder <run>: links to the build's run folder RUN_DIR and a patch
# folder 1_01/data/default/dungeon.spk packed by PACK from PATCH (objects in
# WORK/obj). Makes HOME too.
function(play_patch_run run)
  file(MAKE_DIRECTORY ${run}/1_01/data/default ${HOME} ${WORK}/obj)
  file(GLOB entries RELATIVE ${RUN_DIR} ${RUN_DIR}/*)
  foreach(entry ${entries})
    file(CREATE_LINK ${RUN_DIR}/${entry} ${run}/${entry} SYMBOLIC)
  endforeach()
  execute_process(COMMAND ${PACK} ${PATCH}/dungeon.spk.json ${run}/1_01/data/default/dungeon.spk ${PATCH} ${WORK}/obj
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the patch folder's dungeon.spk could not be packed (${rc}): ${err}")
  endif()
endfunction()
