# Black-box check of the player's figure after a load, through the whole
# program (orrin-play --visit --title --run-status: the game's scene factory,
# the key scripts on the headless keyboard), on a home folder holding the
# saves of play/saves/hero_not_drawn, in which a load once left the player
# without a body: Continue on its second slot, then, on a new start, a new
# game over its first slot. Each floor's status lines must name the player's
# body as drawn (the recording sprite drawer of the harness draws his figure
# once a turn).
#   cmake -DPLAY=... -DSAVES=<folder of the save fixtures> -DKEYS=<folder of the scripts> -DSEED=... -DOUT=...
#         -DHOME=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X
# server instead (play_title.cmake), and each floor's picture must equal its
# golden image <folder>/title_program_drawn_*.png.
set(OPTIONS --run-status)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)
file(GLOB saves ${SAVES}/hero_not_drawn/*.sav ${SAVES}/hero_not_drawn/*.bak ${SAVES}/hero_not_drawn/*.json)
file(COPY ${saves} DESTINATION "${HOME}/My Games/Orrin")

foreach(start continue new_game)
  title_start(${start} title_drawn_${start}.keys)
  if(NOT transcript MATCHES "\nstatus: floor [0-9]+, turn 0, [^\n]*, body drawn\n")
    message(FATAL_ERROR "${start}: the floor began without the player's body drawn:\n${transcript}")
  endif()
  if(transcript MATCHES "body not drawn")
    message(FATAL_ERROR "${start}: the player's body was not drawn on some turn:\n${transcript}")
  endif()
endforeach()
