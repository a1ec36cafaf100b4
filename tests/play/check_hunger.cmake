# Black-box check of hunger through the play harness: a headless visit of a
# floor without enemies plays TURNS turns with the player's test controller
# waiting. Satiety starts full (100) and falls a point every ten turns: the
# first warning comes on turn 800 (satiety 20), the second on turn 900 (10),
# the empty stomach on turn 1000; the three starvation lines follow on turns
# 1001 to 1003 and no later, and from turn 1001 each turn costs 1 HP. No other
# line but the floor's damage lines; the same transcript for one seed twice.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DTURNS=... -DOUT=... -DHOME=... -P this
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
play_wait_out_turns(transcript1 "the hungry wait")

# turn -> the one line it logs besides damage lines.
set(wanted_800 "Your stomach is starting to growl.")
set(wanted_900 "You are getting weak with hunger. Eat something soon!")
set(wanted_1000 "Your stomach is empty! You are starving.")
set(wanted_1001 "Hunger gnaws at you.")
set(wanted_1002 "You are weak with hunger!")
set(wanted_1003 "You are starving!")

# A turn's lines come before its "turn t" line (check_poison.cmake splits the same way).
string(REGEX REPLACE "[][;]" "," text "${transcript1}")
string(REGEX REPLACE "\nturn ([0-9]+): [0-9]+,[0-9]+, hp ([0-9]+)/[0-9]+" "\n;\\1 \\2;" text "${text}")
set(turn 1)
set(previous_hp "")
foreach(chunk ${text})
  if(chunk MATCHES "^([0-9]+) ([0-9]+)$")
    # The turn's own line: its number and the player's HP after it.
    if(NOT CMAKE_MATCH_1 EQUAL turn)
      message(FATAL_ERROR "turn line ${CMAKE_MATCH_1} where turn ${turn} was due")
    endif()
    set(hp ${CMAKE_MATCH_2})
    if(turn GREATER 1000 AND NOT previous_hp STREQUAL "")
      math(EXPR starved "${previous_hp} - 1")
      if(NOT hp EQUAL starved)
        message(FATAL_ERROR "turn ${turn}: HP ${hp} after ${previous_hp}, one less wanted while starving")
      endif()
    endif()
    set(previous_hp ${hp})
    math(EXPR turn "${turn} + 1")
    continue()
  endif()
  string(REGEX MATCHALL "log: [^\n]*" lines "${chunk}")
  list(FILTER lines EXCLUDE REGEX " took [0-9]+ damage\\.$")
  set(expected "")
  if(DEFINED wanted_${turn})
    set(expected "log: ${wanted_${turn}}")
  endif()
  if(NOT "${lines}" STREQUAL "${expected}")
    message(FATAL_ERROR "turn ${turn}: lines \"${lines}\", wanted \"${expected}\"")
  endif()
endforeach()
if(turn LESS_EQUAL 1003)
  message(FATAL_ERROR "only ${turn} turns read:\n${transcript1}")
endif()
