# Black-box check of a menu visit through the whole program from its title
# (orrin-play --visit --title --headless --minimap: the game's scene factory,
# the key scripts on the headless keyboard), two starts on one home folder:
#   1. New game; on the first floor the cross menu and the inventory: the
#      tonic drunk (its healing in the backlog, one turn), the reborn fork
#      named on the name input, then the run suspended on the start cell;
#      the program is back on its title with a save in slot 1;
#   2. a new start continues the run: the fork still carries its name, and
#      taking it off from the inventory takes its HUD equipment frame away.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X server
# (play_title.cmake), and the inventory with its panel must match its golden image.
set(OPTIONS --minimap)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(new_game title_menu_new_game.keys)
if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, scene title\n$")
  message(FATAL_ERROR "the menu visit's run did not end back on the title:\n${transcript}")
endif()
file(GLOB_RECURSE slots ${HOME}/*savedata1.sav)
if(NOT slots)
  message(FATAL_ERROR "the suspended run wrote no savedata1.sav under ${HOME}")
endif()

title_start(continue title_menu_continue.keys)
if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, scene dungeon\n$")
  message(FATAL_ERROR "the continued run did not end in the dungeon:\n${transcript}")
endif()
