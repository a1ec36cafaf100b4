# Black-box check of taps through the whole program from its title
# (orrin-play --visit --title --cursors: the game's scene factory, every key
# of the script pressed and let go in the same frame): the title menu, the
# slot window, the prologue with its question, the first floor's cross menu
# and inventory take each tap once, as the script's "#> <regex>" lines
# (cursor by cursor) must show in the transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X server
# instead (play_title.cmake): each tap's two key events go to the window back
# to back, read by SDL and translated by the platform layer.
set(OPTIONS --cursors)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(taps title_taps.keys)
