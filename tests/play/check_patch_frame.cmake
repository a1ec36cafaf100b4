# A pictured visit over a patch folder against its golden image, on software
# GL. A run folder of links to the build's run folder gets a patch folder
# (play_patch.cmake); the visit with ARGS (options before dungeon, floor and
# seed) takes the frame AT frames into floor play, three times: every run
# exits cleanly with no error line, the three pictures are equal byte for
# byte, and they equal the golden image GOLDEN (ORRIN_UPDATE_GOLDEN=1
# rewrites it).
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=... "-DARGS=<options>" -DAT=<frames>
#         -DDUNGEON=... -DFLOOR=... -DSEED=... -DGOLDEN=<golden.png> -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/play_golden.cmake)
play_patch_run(${WORK} ${PATCH})
foreach(run 1 2 3)
  set(ENV{XDG_DATA_HOME} ${WORK}/home_${run})
  set(options --visit --run ${WORK}/run --frames 1500 ${ARGS} --frame ${WORK}/frame${run}.png --frame-at ${AT})
  execute_process(COMMAND ${PLAY} ${options} ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${WORK}/frame${run}.txt ERROR_FILE ${WORK}/frame${run}.log RESULT_VARIABLE rc)
  file(READ ${WORK}/frame${run}.txt transcript)
  file(READ ${WORK}/frame${run}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play ${options} ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):|Sanitizer|runtime error:")
    message(FATAL_ERROR "the picture of run ${run} logged an error:\n${log}")
  endif()
  if(run GREATER 1)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/frame1.png ${WORK}/frame${run}.png
      RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "runs 1 and ${run} drew different pictures: ${WORK}/frame1.png, ${WORK}/frame${run}.png")
    endif()
  endif()
endforeach()
play_golden(${WORK}/frame1.png ${GOLDEN})
