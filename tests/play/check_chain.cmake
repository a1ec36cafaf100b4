# Black-box check of the alien bits on the sample nest through the play
# harness: a headless visit waits TURNS turns with the enemy census after each
# turn (--census). The swollen shards (actor type 136, log name SHARD) split:
# their count rises from one census to the next; one bursts and sets the nest
# off in a chain: a burst hits another swollen shard and at least CHAIN of them
# are gone within one turn; each burst of several targets ends with its
# average line; a reciter tells its tale; no error line, no sanitizer report;
# two runs of one seed give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=...
#         -DSHARD=... -DCHAIN=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --census)
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of the nest differ")
endif()

# The swollen shards' count after each turn (0 once none is left).
file(STRINGS ${OUT}.1 censuses REGEX "^census: ")
if(NOT censuses)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no census line in ${TURNS} turns:\n${transcript1}")
endif()
set(split FALSE)
set(most_gone 0)
set(previous -1)
foreach(census ${censuses})
  set(count 0)
  if(census MATCHES "[ ,]136 x([0-9]+)")
    set(count ${CMAKE_MATCH_1})
  endif()
  if(previous GREATER_EQUAL 0)
    if(count GREATER previous)
      set(split TRUE)
    endif()
    math(EXPR gone "${previous} - ${count}")
    if(gone GREATER most_gone)
      set(most_gone ${gone})
    endif()
  endif()
  set(previous ${count})
endforeach()
if(NOT split)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no swollen shard split in ${TURNS} turns:\n${censuses}")
endif()
if(most_gone LESS CHAIN)
  message(FATAL_ERROR
    "dungeon ${DUNGEON} seed ${SEED}: at most ${most_gone} swollen shards went off in one turn, not ${CHAIN}:\n${censuses}")
endif()
foreach(wanted
    "log: ${SHARD}[0-9]* hit ${SHARD}[0-9]* for [0-9]+ damage\\."
    "log: Each took [0-9]+ damage on average\\."
    "log: [A-Za-z ]+[0-9]* tells the tale of the earless reciter")
  if(NOT transcript1 MATCHES "${wanted}")
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no line matching \"${wanted}\" in ${TURNS} turns:\n${transcript1}")
  endif()
endforeach()
