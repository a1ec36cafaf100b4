# Black-box check of what a run keeps when it ends. A run of the Pack Trail
# (dungeon 8) follows PATH east over the goods and materials lying there and
# is suspended; the saved run is continued and given up, as the title's
# continue with the abandon chord does: copies of the carried items go into
# storage 0 and the materials into its stock, and the game goes on in the
# camp, where it is suspended again. A continue of that save shows the same
# storage and stock, and nothing carried.
#   cmake -DPLAY=... -DDUNGEON=8 -DFLOOR=1 -DSEED=... -DPATH=... -DTURNS=... -DKEPT_ITEMS=... -DKEPT_MATERIALS=...
#         -DOUT=... -DHOME=... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_visit(${OUT}.trail --path ${PATH} --suspend-at ${TURNS})
file(READ ${OUT}.trail trail)
if(NOT trail MATCHES "\nturns ${TURNS}, floor 2, outcome Suspend\n$")
  message(FATAL_ERROR "the trail was not suspended onto floor 2:\n${trail}")
endif()
if(NOT trail MATCHES "\nplayer: [^\n]*, items [1-9][0-9]*, ")
  message(FATAL_ERROR "the trail's player carries nothing to keep:\n${trail}")
endif()

set(items "kept: storage 0: ${KEPT_ITEMS}\n")
set(materials "kept: materials 0: ${KEPT_MATERIALS}\n")
play_visit(${OUT}.abandon --continue --abandon --suspend-at 1)
play_visit(${OUT}.again --continue --turns 1)
foreach(run abandon again)
  file(READ ${OUT}.${run} transcript)
  string(FIND "${transcript}" "${items}" at_items)
  string(FIND "${transcript}" "${materials}" at_materials)
  if(at_items LESS 0 OR at_materials LESS 0)
    message(FATAL_ERROR "the ${run} run does not show the kept '${items}' and '${materials}':\n${transcript}")
  endif()
  if(transcript MATCHES "carried materials:")
    message(FATAL_ERROR "the ${run} run still carries materials:\n${transcript}")
  endif()
  # The kept items went into the storage as copies: the bag holds none of them.
  if(NOT transcript MATCHES "\nplayer: [^\n]*, items 0, " OR transcript MATCHES "\nplayer: [^\n]*, items [1-9]")
    message(FATAL_ERROR "the ${run} run's player still carries items:\n${transcript}")
  endif()
endforeach()
