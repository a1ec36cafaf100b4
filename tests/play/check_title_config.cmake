# Black-box check of the configuration screen through the whole program from
# its title (orrin-play --visit --title --headless: the game's scene factory,
# the key scripts on the headless keyboard), two starts on one home folder:
#   1. New game; on the first floor the option key opens the screen, the
#      options tab takes the music three steps down, the screen closes and
#      the window closes;
#   2. a new start reads config.sav with the music at 70, continues the run
#      and gives it up from the screen's last tab: the result screen opens
#      on the run given up;
#   3. a third start continues in the camp, where the screen's character page
#      makes Dunvelle (52) the leader.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X server
# (play_title.cmake), and the options page and the character page must match
# their golden images.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(settings title_config_settings.keys)
file(GLOB_RECURSE configs ${HOME}/*config.sav)
if(NOT configs)
  message(FATAL_ERROR "closing the options wrote no config.sav under ${HOME}")
endif()
title_start(give_up title_config_give_up.keys)
title_start(character title_config_character.keys)
