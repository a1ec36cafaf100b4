# Black-box check of the camp's warehouse through the whole program from its
# title (orrin-play --visit --title --headless, keys on the game's input
# path): New game, the signpost to the camp; at the counter everything
# carried is put away and one item taken out again, and the east gate leads
# back to the caves, which saves the run. A second start on the same home
# folder continues slot 1: its "kept:" lines must list the warehouse's
# entries and materials as the first start left them.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -DKEPT_ITEMS=... -DKEPT_MATERIALS=... -P this
set(OPTIONS --kept)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(store title_storage.keys)
title_start(continue title_storage_continue.keys)
foreach(line "kept: storage 0: ${KEPT_ITEMS}" "kept: materials 0: ${KEPT_MATERIALS}")
  string(FIND "${transcript}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the continued run does not keep \"${line}\":\n${transcript}")
  endif()
endforeach()
