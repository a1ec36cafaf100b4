# Black-box check of the landforms' animation through the play harness, on
# software GL. A run folder of links to the build's run folder gets a patch
# folder (1_01/data/default/dungeon.spk, packed from PATCH) whose floor holds
# one landform of each kind in KINDS (landform types) in the first view. The
# pictured visit, every frame at the fixed frame time, takes the frame FIRST
# frames into floor play twice, and the frame LATER frames in once:
# - both runs name every kind of KINDS in the picture and draw the same
#   picture, byte for byte, which equals the golden image GOLDEN
#   (ORRIN_UPDATE_GOLDEN=1 rewrites it);
# - in each landform's box the later picture differs from the first in at
#   least MOVED percent of the pixels (orrin-play-check --moved): the layers
#   moved.
#   cmake -DPLAY=... -DCHECK=<orrin-play-check> -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=...
#         -DDUNGEON=... -DFLOOR=... -DSEED=... -DFIRST=... -DLATER=... "-DKINDS=<type;...>" -DMOVED=<percent>
#         -DGOLDEN=<golden.png> -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/play_golden.cmake)
play_patch_run(${WORK} ${PATCH})

# One pictured visit: the picture <name>.png, its transcript <name>.txt. It
# draws no frame before its picture but one in 30 (--drawn-before 0): the
# landforms move on the fixed frame time, drawn or not.
function(landform_picture name frame_at)
  set(ENV{XDG_DATA_HOME} ${WORK}/home_${name})
  set(options --visit --run ${WORK}/run --frames 1500 --drawn-before 0 --frame ${WORK}/${name}.png --frame-at ${frame_at})
  execute_process(COMMAND ${PLAY} ${options} ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${WORK}/${name}.txt ERROR_FILE ${WORK}/${name}.log RESULT_VARIABLE rc)
  file(READ ${WORK}/${name}.txt transcript)
  file(READ ${WORK}/${name}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play ${options} ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES ":(ERROR|FATAL):|Sanitizer|runtime error:")
    message(FATAL_ERROR "the picture ${frame_at} frames into floor play logged an error:\n${log}")
  endif()
  foreach(kind ${KINDS})
    if(NOT transcript MATCHES "\nframe: landform ${kind} at ")
      message(FATAL_ERROR "no landform of type ${kind} in the picture ${frame_at} frames into floor play:\n${transcript}")
    endif()
  endforeach()
endfunction()

landform_picture(first ${FIRST})
landform_picture(again ${FIRST})
landform_picture(later ${LATER})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.png ${WORK}/again.png RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two runs drew different pictures ${FIRST} frames into floor play: ${WORK}/first.png, ${WORK}/again.png")
endif()
play_golden(${WORK}/first.png ${GOLDEN})
execute_process(COMMAND ${CHECK} --moved ${WORK}/first.png ${WORK}/later.png ${WORK}/first.txt ${MOVED}
  OUTPUT_VARIABLE moved ERROR_VARIABLE why RESULT_VARIABLE rc)
message(STATUS "${moved}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the landforms did not move from frame ${FIRST} to frame ${LATER}:\n${why}")
endif()
