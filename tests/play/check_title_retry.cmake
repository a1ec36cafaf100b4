# Black-box check of a run lost, tried again and lost again, through the whole
# program (orrin-play --visit --title --run-status: the game's scene factory,
# the key script on the headless keyboard), on a fresh home folder and a run
# folder whose Lantern Caves first floor is the sample's own with a lantern
# beetle set beside the start (play/tails/beetle.lua). The script
# (play/keys/title_retry.keys) answers Yes to the retry question after the
# first defeat and No after the second. Each run of the route must start as
# the first did: at the character's own level with full HP and the bag the
# first run set out with (its kit once, not twice); after No the run ends in
# the camp (the route's next dungeon) with that bag kept.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DCONTENT=<source content folder> -DTAILS=<folder of
#         the tails> -DWORK=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_title_over_tails(d001_floor01.lua ${TAILS}/beetle.lua)

title_start(retry title_retry.keys)

# The opening status line of the first floor played after `after` in the
# transcript, in dungeon `dungeon`: its HP, maximum HP, level and item count
# into <var>_hp, <var>_max, <var>_level and <var>_items.
function(opening_status after dungeon var)
  string(FIND "${transcript}" "${after}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the transcript has no \"${after}\":\n${transcript}")
  endif()
  string(SUBSTRING "${transcript}" ${at} -1 rest)
  set(status "status: floor 1, turn 0, at [0-9]+,[0-9]+, HP ([0-9]+)/([0-9]+), level ([0-9]+), [^\n]*, items ([0-9]+),")
  if(NOT rest MATCHES "\ndungeon: floor play, dungeon ${dungeon}, floor 1\n${status}")
    message(FATAL_ERROR "no floor of dungeon ${dungeon} began after \"${after}\":\n${rest}")
  endif()
  set(${var}_hp ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${var}_max ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${var}_level ${CMAKE_MATCH_3} PARENT_SCOPE)
  set(${var}_items ${CMAKE_MATCH_4} PARENT_SCOPE)
endfunction()

opening_status("\ntitle: new game\n" 1 first)
opening_status("\nresult: retry answered Yes\n" 1 retried)
opening_status("\nresult: retry answered No\n" 0 camp)
if(NOT first_items GREATER 0)
  message(FATAL_ERROR "the first run set out with an empty bag (no starting kit):\n${transcript}")
endif()
foreach(run first retried)
  if(NOT ${run}_hp EQUAL ${run}_max OR NOT ${run}_level EQUAL first_level)
    message(FATAL_ERROR "the ${run} run started at HP ${${run}_hp}/${${run}_max}, level ${${run}_level}, not at full HP "
                        "and level ${first_level}:\n${transcript}")
  endif()
endforeach()
if(NOT retried_items EQUAL first_items)
  message(FATAL_ERROR "the run tried again set out with ${retried_items} items, the first with ${first_items}:\n${transcript}")
endif()
if(NOT camp_items EQUAL first_items)
  message(FATAL_ERROR "the camp was reached with ${camp_items} items of the ${first_items} carried:\n${transcript}")
endif()
message(STATUS "each run of the route began at HP ${first_max}/${first_max}, level ${first_level}, ${first_items} items; "
               "the camp kept them")
