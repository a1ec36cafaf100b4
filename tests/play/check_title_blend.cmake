# Black-box check of the smith's item blending through the whole program from
# its title (orrin-play --visit --title --headless: the game's scene factory,
# the key script on the headless keyboard): New game, the caves' signpost,
# the smith; the tag recipe is blended from the warehouse and its bank, then
# the run is suspended from the configuration screen. A second start on the
# same home folder continues slot 1: the fee paid, the bank's price tag gone.
# The scripts' "#> <regex>" lines must match their transcripts.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X
# server (play_title.cmake), and the filled material frame must match its
# golden image.
set(OPTIONS --kept)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(blend title_blend.keys)
title_start(continue title_blend_continue.keys)
