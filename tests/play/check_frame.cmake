# A frame of the play harness against its golden image: the harness draws the
# frame, and the PNG must equal the golden one byte for byte. With
# ORRIN_UPDATE_GOLDEN=1 in the environment the golden image is rewritten.
#   cmake -DPLAY=... -DOUT=<picture.png> -DGOLDEN=<golden.png> "-DARGS=<options;dungeon;floor;seed>" -P this
execute_process(COMMAND ${PLAY} --frame ${OUT} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orrin-play --frame ${OUT} ${ARGS} failed (${rc}): ${err}")
endif()
if("$ENV{ORRIN_UPDATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${OUT} ${GOLDEN})
  message(STATUS "rewrote ${GOLDEN}")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${GOLDEN} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUT} differs from ${GOLDEN}")
endif()
