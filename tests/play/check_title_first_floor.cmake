# Black-box check of a run kept on the caves' first floor through the whole
# program from its title (orrin-play --visit --title --headless), two starts
# on one home folder: New game, the opening story on the way in, a few turns
# and the window closed; then Continue, which goes on with floor 1 without
# telling the opening story again. Each script's "#> <regex>" lines must
# match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(close title_close_first_floor.keys)
title_start(continue title_continue_first_floor.keys)
if(transcript MATCHES "\nstory: |\nvisit: story scene closed\n")
  message(FATAL_ERROR "the continued run told a story:\n${transcript}")
endif()
