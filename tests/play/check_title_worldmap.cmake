# Black-box check of the world map through the whole program from its title
# (orrin-play --visit --title --headless: the game's scene factory, the key
# script on the headless keyboard): New game, the caves' signpost, the camp;
# the elder's first talk opens the map's three destinations; on the key tab
# the menu's OK key is rebound from Z to V and kept, and with V the map's
# second destination, confirmed with Yes, takes the visit into the Glass
# Steps.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the key list after the rebinding, the open
# map and its question must match their golden images.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(worldmap title_worldmap.keys)
