# Black-box check of the camp's password stone, lot keeper and elder through
# the whole program from its title (orrin-play --visit --title --headless:
# the game's scene factory, the key script on the headless keyboard): New
# game, the caves' signpost, the camp; the lot keeper's gacha list opens and
# closes, the elder's first talk offers the world map on the configuration
# screen, and at the stone an empty text is a bad password; the camp's
# password typed on the grid is confirmed and its gift logged.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the gacha list, the bad-password window and
# the password's confirmation must match their golden images.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(password title_password.keys)
