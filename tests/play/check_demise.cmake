# Black-box check of a kill through the play harness: a headless visit of the
# sample floor plays TURNS turns with the player's test controller striking
# the weak crawler that waits beside the start. The transcript shows the kill,
# the experience gained, the level reached and the line of the item the
# crawler dropped; no error line, no sanitizer report; two runs of one seed
# give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --turns ${TURNS} --strike)
  # The frames spent setting up follow the texture loader; the rest must repeat.
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
foreach(wanted
    "log: [^\n]* defeated [^\n]*Moss Crawler"
    "log: Gained [^\n]* experience\\."
    "log: [^\n]* reached level "
    "log: [^\n]*Travel Loaf")
  if(NOT transcript1 MATCHES "${wanted}")
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no line matching \"${wanted}\" in ${TURNS} turns:\n${transcript1}")
  endif()
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of the kill differ")
endif()
