# Black-box check of the camp's smith through the whole program from its
# title (orrin-play --visit --title --headless: the game's scene factory, the
# key script on the headless keyboard): New game, the caves' signpost, the
# camp; the smith's first talk opens the crafting shop on its top menu with
# the camp's six services, X leaves it, and the cross menu's right arm opens
# it again.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the top menu after its slide-in must match
# its golden image.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(craft title_craft.keys)
