# Black-box check of the camp's route gate through the whole program from its
# title (orrin-play --visit --title --headless: the game's scene factory, the
# key script on the headless keyboard): New game; the Lantern Caves'
# signpost leads back to Tallow Camp; facing the last cell before the east
# gate, Z opens the gate's route list; the Moth Hollow, an extra route, shows
# its information page, then the character select, where Dunvelle is chosen
# to lead, then its confirmation: Yes sets out, and the Moth Hollow's first
# floor plays with Dunvelle leading. A second start, from an empty home
# folder again, takes the Turning Halls, whose start floor is dialled, and
# sets out on floor 1. A third takes the Riddle Gallery, picks its first
# puzzle on the puzzle list and sets out on its floor.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(route title_route.keys)
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
title_start(floor title_route_floor.keys)
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
title_start(puzzle title_route_puzzle.keys)
