# Black-box check of the way to Tallow Camp and back through the whole
# program from its title (orrin-play --visit --title --headless: the game's
# scene factory, the key script on the headless keyboard): New game; on the
# Lantern Caves' first floor the player faces the signpost beside the start
# and the action key asks whether to go back to the camp; Yes leads there;
# in the camp he walks to the east gate, whose question leads back to the
# caves. A second start, from an empty home folder again, reads the opening
# story to its "Back to camp" answer and talks with the camp's scout five
# times: Tamsin is made and joins the party, waits by the pond, joins again,
# leads for a moment (his second answer), and the lanterns are lit (his third).
# A third start walks from the camp to its gate's neighbour, which leads to
# the Overgrown Terraces, and plays their first hall's landforms. A fourth
# fires a barrage in the camp and walks to the caves' gate: the caves are
# entered with one shot again, which F1 fires at the crawler there.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the camp must match its golden image.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(camp title_camp.keys)
string(FIND "${transcript}" "dungeon: floor play, dungeon 0, floor 1" camp)
string(FIND "${transcript}" "dungeon: floor play, dungeon 1, floor 1" back REVERSE)
if(camp LESS 0 OR back LESS camp)
  message(FATAL_ERROR "title_camp.keys: the party did not come to the camp and go back to the caves:\n${transcript}")
endif()

file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
title_start(scout title_camp_scout.keys)

# The camp's second gate cell leads to the Overgrown Terraces; a window adds
# no picture to this start.
if(NOT GOLDEN)
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  title_start(terraces title_terraces.keys)
  # A shot spent in the camp leaves the caves entered next their one shot.
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  title_start(barrages title_barrages.keys)
endif()
