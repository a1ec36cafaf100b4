# Black-box check of the encyclopedia's landform and trap pages through the
# whole program from its title (orrin-play --visit --title --headless): New
# game; the caves' signpost to the camp; the archivist's talk opens menu 21,
# whose landform page opens on a live fire, follows the cursor and the tab
# key to its second page, and whose trap page opens on its first trap.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake): the two pictures of the landform page, half a
# second apart, must match their golden images and differ from each other,
# the fire burning between them.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(land title_dictionary_land.keys)
if(GOLDEN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}.dictionary_land_a.png ${OUT}.dictionary_land_b.png
                  RESULT_VARIABLE differ)
  if(differ EQUAL 0)
    message(FATAL_ERROR "title_dictionary_land.keys: the landform page did not change in half a second")
  endif()
endif()
