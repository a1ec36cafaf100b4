# Black-box check of the enemies' approach through the play harness: a
# headless visit plays TURNS turns with the player's test controller waiting
# on his start cell. At the start no enemy shares his room or stands beside
# him (the rooms come from the floor dump of the same seed); within the turns
# an enemy reaches him and hits him. No error line, no sanitizer report, and
# two runs of one seed give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
foreach(run 1 2)
  play_visit(${OUT}.${run} --dump --turns ${TURNS})
  play_read_repeatable(${OUT}.${run} transcript${run})
endforeach()
if(NOT transcript1 STREQUAL transcript2)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of the waiting player differ")
endif()

execute_process(COMMAND ${PLAY} --dump ${DUNGEON} ${FLOOR} ${SEED} OUTPUT_VARIABLE floor RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orrin-play --dump ${DUNGEON} ${FLOOR} ${SEED} failed (${rc})")
endif()
string(REGEX MATCHALL "room [0-9]+ [A-Za-z]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+" rooms "${floor}")

# The room (its line) holding the cell, "" for none.
function(room_of x y out)
  set(found "")
  foreach(room ${rooms})
    string(REPLACE " " ";" f "${room}")
    list(GET f 3 left)
    list(GET f 4 top)
    list(GET f 5 right)
    list(GET f 6 bottom)
    if(x GREATER_EQUAL left AND x LESS_EQUAL right AND y GREATER_EQUAL top AND y LESS_EQUAL bottom)
      set(found "${room}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(NOT transcript1 MATCHES "\nactor 0 [0-9]+ ([0-9]+),([0-9]+) ")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: the dump names no player:\n${transcript1}")
endif()
set(px ${CMAKE_MATCH_1})
set(py ${CMAKE_MATCH_2})
room_of(${px} ${py} playerRoom)
string(REGEX MATCHALL "\nactor [34] [0-9]+ [0-9]+,[0-9]+ " enemies "${transcript1}")
if(NOT enemies)
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no enemy on the floor at the start")
endif()
foreach(enemy ${enemies})
  string(REGEX MATCH "([0-9]+),([0-9]+)" cell "${enemy}")
  set(ex ${CMAKE_MATCH_1})
  set(ey ${CMAKE_MATCH_2})
  room_of(${ex} ${ey} enemyRoom)
  math(EXPR dx "${ex} - ${px}")
  math(EXPR dy "${ey} - ${py}")
  if((NOT playerRoom STREQUAL "" AND enemyRoom STREQUAL playerRoom) OR (dx GREATER_EQUAL -1 AND dx LESS_EQUAL 1 AND
     dy GREATER_EQUAL -1 AND dy LESS_EQUAL 1))
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: the enemy at ${ex},${ey} starts by the player at ${px},${py}")
  endif()
endforeach()

# He waits where he started, every turn.
string(REGEX MATCHALL "\nturn [0-9]+: [0-9]+,[0-9]+" turnLines "${transcript1}")
foreach(line ${turnLines})
  if(NOT line MATCHES ": ${px},${py}$")
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: the waiting player moved:${line}")
  endif()
endforeach()
# The transcript shows the backlog's lines: the names' colour tags are gone.
if(NOT transcript1 MATCHES "\nlog: [^<\n]+ hit Wren for [0-9]+ damage\\.")
  message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: no enemy hit the waiting player in ${TURNS} turns:\n${transcript1}")
endif()
