# Black-box check of a floor change and of a window closed in the middle of a
# floor, through the whole program (orrin-play --visit --title --run-status:
# the game's scene factory, the key scripts on the headless keyboard), on a
# fresh home folder and a run folder whose route table gives the Lantern
# Caves a time limit (play/tails/time_limit.lua), two starts:
#   1. New game, the first floor (whose prologue plays), the stairs down: the
#      second floor begins with no story (the first floor's is not told
#      again); the window is closed while the second floor is played;
#   2. Continue goes on with the second floor as the run stood when the
#      window closed: the same HP, satiety, money and bag, and none of the
#      time limit's time given back.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DCONTENT=<source content folder> -DTAILS=<folder of
#         the tails> -DWORK=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_title_over_tails(routes.lua ${TAILS}/time_limit.lua)

set(status "status: floor 2, turn [0-9]+, at [0-9]+,[0-9]+, HP ([0-9]+/[0-9]+), level ([0-9]+), satiety ([0-9]+/[0-9]+), ")
string(APPEND status "money ([0-9]+), items ([0-9]+), play ([0-9]+) s, body drawn")

title_start(floors title_floors.keys)
# No story scene between the stair menu and the second floor's first turn.
string(FIND "${transcript}" "\nmenu: Stair\n" stairs)
string(SUBSTRING "${transcript}" ${stairs} -1 below)
if(below MATCHES "\nvisit: story scene closed\n|\nstory: ")
  message(FATAL_ERROR "the second floor told a story:\n${below}")
endif()
string(REGEX MATCHALL "${status}" lines "${below}")
list(LENGTH lines played)
if(played LESS 2)
  message(FATAL_ERROR "the second floor was not played before the window closed:\n${below}")
endif()
list(GET lines -1 last)
string(REGEX MATCH "${status}" last "${last}")
set(closed "HP ${CMAKE_MATCH_1}, level ${CMAKE_MATCH_2}, satiety ${CMAKE_MATCH_3}, money ${CMAKE_MATCH_4}, items ${CMAKE_MATCH_5}")
set(closed_play ${CMAKE_MATCH_6})

title_start(continued title_floors_continue.keys)
if(NOT transcript MATCHES "\ndungeon: floor play, dungeon 1, floor 2\n(${status})")
  message(FATAL_ERROR "the continued run did not begin on the second floor:\n${transcript}")
endif()
set(continued "HP ${CMAKE_MATCH_2}, level ${CMAKE_MATCH_3}, satiety ${CMAKE_MATCH_4}, money ${CMAKE_MATCH_5}, items ${CMAKE_MATCH_6}")
set(continued_play ${CMAKE_MATCH_7})
if(NOT continued STREQUAL closed)
  message(FATAL_ERROR "the window closed with ${closed}; the run went on with ${continued}")
endif()
if(continued_play LESS closed_play)
  message(FATAL_ERROR "the window closed at ${closed_play} s of play; the run went on at ${continued_play} s")
endif()
message(STATUS "closed and continued on floor 2 with ${closed}, at ${closed_play} s then ${continued_play} s of play")
