# Black-box check of the gallery's records through the whole program from
# its title (orrin-play --visit --title --headless: the game's scene factory,
# the key script on the headless keyboard): New game, the Lantern Caves' run
# given up from the start cell's suspend menu (ended at once) and not
# retried, the camp; the chronicler opens the gallery, whose records list the
# Lantern Caves with that run's score; the camp's restore terminal offers no
# return home.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(gallery title_gallery.keys)
