# Black-box check that a defeat in a continued run is final, through the whole
# program (orrin-play --visit --title --run-status: the game's scene factory,
# the key scripts on the headless keyboard), on a fresh home folder and a run
# folder with a lantern beetle beside the start of the Lantern Caves' second
# floor (play/tails/beetle.lua), three starts:
#   1. New game, the run suspended onto the second floor, the window closed
#      on the title;
#   2. Continue: the second floor, the player beaten, the window closed while
#      the result screen shows;
#   3. Continue again: the suspended run is gone; the game goes on in the
#      camp, where the route leads after a defeat, at full HP.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DCONTENT=<source content folder> -DTAILS=<folder of
#         the tails> -DWORK=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_title_over_tails(d001_floor02.lua ${TAILS}/beetle.lua)

title_start(suspend title_suspend.keys)
title_start(beaten title_continue_beaten.keys)
if(transcript MATCHES "\nresult: closed\n")
  message(FATAL_ERROR "the result screen closed before the window did:\n${transcript}")
endif()
title_start(after title_continue_after_defeat.keys)
if(NOT transcript MATCHES "\ndungeon: floor play, dungeon 0, floor 1\nstatus: floor 1, turn 0, [^\n]*, HP ([0-9]+)/([0-9]+), ")
  message(FATAL_ERROR "Continue did not go on in the camp:\n${transcript}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "the camp was reached at HP ${CMAKE_MATCH_1}/${CMAKE_MATCH_2}:\n${transcript}")
endif()
