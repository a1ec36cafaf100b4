# Black-box check of the snares through the play harness, on the Snare
# Gallery (a puzzle route: every snare fires and none is used up), whose
# floor lays one snare of every kind on the row two cells below the start,
# kind k fifteen cells west of the player plus k. For each listed kind a
# headless visit walks the free row between and steps down onto that one
# snare, then waits; its transcript must show the snare's message and, where
# listed, the line its effect writes. No error line, no sanitizer report.
#   cmake -DPLAY=... -DDUNGEON=... -DFLOOR=... -DSEED=... -DOUT=... -DHOME=...
#         -DKINDS=<kind>:<name>[:<effect line regex>]/... -P this
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)

# The start cell: the player waits one turn.
play_visit(${OUT}.start --turns 1)
file(READ ${OUT}.start transcript)
if(NOT transcript MATCHES "\nturn 1: ([0-9]+),([0-9]+), hp ")
  message(FATAL_ERROR "no first turn line with the player's cell:\n${transcript}")
endif()
set(px ${CMAKE_MATCH_1})
set(py ${CMAKE_MATCH_2})
math(EXPR walk_row "${py} + 1")
math(EXPR snare_row "${py} + 2")

string(REPLACE "/" ";" kinds "${KINDS}")
foreach(entry ${kinds})
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 kind)
  list(GET fields 1 name)
  list(LENGTH fields field_count)
  set(effect "")
  if(field_count GREATER 2)
    list(GET fields 2 effect)
  endif()
  math(EXPR column "${px} - 15 + ${kind}")
  # Down to the free row, along it to the snare's column, then onto the snare.
  set(path "")
  set(x ${px})
  set(y ${walk_row})
  if(column LESS x)
    math(EXPR x "${x} - 1")
  elseif(column GREATER x)
    math(EXPR x "${x} + 1")
  endif()
  list(APPEND path "${x},${y}")
  while(NOT x EQUAL column)
    if(column LESS x)
      math(EXPR x "${x} - 1")
    else()
      math(EXPR x "${x} + 1")
    endif()
    list(APPEND path "${x},${y}")
  endwhile()
  list(APPEND path "${column},${snare_row}")
  list(LENGTH path steps)
  math(EXPR turns "${steps} + 3")
  string(JOIN "/" path_text ${path})
  play_visit(${OUT}.${kind} --turns ${turns} --path ${path_text})
  file(READ ${OUT}.${kind} transcript)
  if(NOT transcript MATCHES "log: [^\n]* stepped on ${name}!\n")
    message(FATAL_ERROR "kind ${kind}: no \"stepped on ${name}!\" line after the path ${path_text}:\n${transcript}")
  endif()
  if(NOT effect STREQUAL "" AND NOT transcript MATCHES "log: ${effect}\n")
    message(FATAL_ERROR "kind ${kind} (${name}): no line matching \"${effect}\":\n${transcript}")
  endif()
  message(STATUS "kind ${kind}: ${name} sprang")
endforeach()
