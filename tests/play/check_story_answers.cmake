# Black-box check of the opening story's answers and of the camp they can
# lead to, through the whole program's own title (orrin-play --visit --title
# --headless --shop: the game's scenes, the key scripts on the headless
# keyboard), a new game from an empty home folder for each script:
#   1. story_left.keys, story_right.keys: either passage goes on down into
#      the Lantern Caves' first floor, where the party plays on;
#   2. story_camp.keys: "Back to camp" turns the party round to Tallow Camp;
#      there the stall's keeper offers nothing while nothing of the player's
#      lies in the stall, offers and pays the price of what he put down, and
#      the stone circle carries him across the camp with the floor as it was.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
set(OPTIONS --shop)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

foreach(answer left right)
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  title_start(${answer} story_${answer}.keys)
  if(transcript MATCHES "dungeon: floor play, dungeon 0" OR NOT transcript MATCHES "\nkeys: [^\n]*, scene dungeon\n$")
    message(FATAL_ERROR "story_${answer}.keys: the answer did not keep the party in the caves:\n${transcript}")
  endif()
endforeach()

file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
title_start(camp story_camp.keys)
string(REGEX MATCHALL "\ndungeon: floor play, dungeon 0, floor 1\n" arrivals "${transcript}")
list(LENGTH arrivals count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "story_camp.keys: the camp was set up ${count} times (the stone circle must not build it "
                      "again):\n${transcript}")
endif()
# What lies on the camp's floor and the merchandise change with the sale,
# never with the stone circle's warp.
string(FIND "${transcript}" "at 8,20," warped)
string(SUBSTRING "${transcript}" ${warped} -1 after)
if(after MATCHES "\n(goods|shop|scene): ")
  message(FATAL_ERROR "story_camp.keys: the camp's goods or shop changed with the warp:\n${after}")
endif()
