# Black-box check of a poison through the play harness: a headless visit of
# a floor without enemies whose set-up poisons the player (who carries no
# gear) plays TURNS turns with the player's test controller waiting. The
# player takes (max HP + 9) / 10 damage once on each of the first ten turns
# and none after; no error line, no sanitizer report; two runs of one seed
# give the same transcript.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_wait_out_turns(transcript1 "the poisoned floor")
string(REGEX MATCH "\nturn 1: [0-9]+,[0-9]+, hp [0-9]+/([0-9]+)\n" first "${transcript1}")
if(NOT first)
  message(FATAL_ERROR "no first turn line with the player's HP:\n${transcript1}")
endif()
math(EXPR expected "(${CMAKE_MATCH_1} + 9) / 10")

# The damage lines turn by turn: a turn's line follows the turn's end, so
# the lines before "turn 1" are the first turn's, those between "turn t" and
# the next the turn after t's.
# (Semicolons and brackets would change how the text splits into a list.)
string(REGEX REPLACE "[][;]" "," text "${transcript1}")
string(REGEX REPLACE "\nturn ([0-9]+): " "\n;" text "${text}")
set(turn 0)
set(hits 0)
foreach(chunk ${text})
  math(EXPR turn "${turn} + 1")
  string(REGEX MATCHALL "log: [^\n]* took [0-9]+ damage\\." lines "${chunk}")
  list(LENGTH lines count)
  if(turn LESS_EQUAL 10)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "turn ${turn}: ${count} damage lines, one wanted:\n${chunk}")
    endif()
    string(REGEX MATCH "took ([0-9]+) damage" taken "${lines}")
    if(NOT CMAKE_MATCH_1 EQUAL expected)
      message(FATAL_ERROR "turn ${turn}: the poison took ${CMAKE_MATCH_1}, not (max HP + 9) / 10 = ${expected}")
    endif()
    math(EXPR hits "${hits} + 1")
  elseif(NOT count EQUAL 0)
    message(FATAL_ERROR "turn ${turn}: damage after the poison's ten turns:\n${chunk}")
  endif()
endforeach()
if(NOT hits EQUAL 10 OR turn LESS 12)
  message(FATAL_ERROR "${hits} poisoned turns of ${turn} seen, ten of 12 wanted:\n${transcript1}")
endif()
