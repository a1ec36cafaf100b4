# Shared by the picture checks (included): a picture against its golden
# image, byte for byte. With ORRIN_UPDATE_GOLDEN=1 in the environment the
# golden image is rewritten from the picture instead.
function(play_golden picture golden)
  if("$ENV{ORRIN_UPDATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE ${picture} ${golden})
    message(STATUS "rewrote ${golden}")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${picture} ${golden} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    # Where they differ, from the checker built beside the program (PLAY).
    set(where "")
    if(PLAY)
      get_filename_component(tools ${PLAY} DIRECTORY)
      if(EXISTS ${tools}/orrin-play-check)
        execute_process(COMMAND ${tools}/orrin-play-check --differ ${picture} ${golden}
                        OUTPUT_VARIABLE where ERROR_VARIABLE where OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(where ": ${where}")
      endif()
    endif()
    message(FATAL_ERROR "${picture} differs from ${golden}${where}")
  endif()
endfunction()
