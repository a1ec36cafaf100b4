# Black-box check of the camp's trade through the whole program from its
# title (orrin-play --visit --title --headless: the game's scene factory, the
# key script on the headless keyboard): the opening story read to its "Back
# to camp" answer; in the camp the cash box hands out the welcome coins and
# the merchant sells the first of his goods for part of them.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(shop title_shop.keys)
