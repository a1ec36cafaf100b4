# A frame of the play harness against its golden image: the harness draws the
# frame, and the PNG must equal the golden one byte for byte. With
# ORRIN_UPDATE_GOLDEN=1 in the environment the golden image is rewritten.
#   cmake -DPLAY=... -DOUT=<picture.png> -DGOLDEN=<golden.png> "-DARGS=<options;dungeon;floor;seed>" -P this
execute_process(COMMAND ${PLAY} --frame ${OUT} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orrin-play --frame ${OUT} ${ARGS} failed (${rc}): ${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/play_golden.cmake)
play_golden(${OUT} ${GOLDEN})
