# Fails when a script of the sample content reaches a Lua library that the
# game's script states never open (they open the base and table libraries
# only): such a call stops its script with "attempt to index global" when it
# runs, which may be long after the content is built.
#   cmake -DSCAN_DIR=<folder of .lua files> -P this
file(GLOB_RECURSE files ${SCAN_DIR}/*.lua)
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS ${f} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # The comment's text is not code.
    string(REGEX REPLACE "--.*$" "" code "${line}")
    if(code MATCHES "(^|[^A-Za-z0-9_.])(math|string|io|os|debug|package)\\.")
      file(RELATIVE_PATH name ${SCAN_DIR} ${f})
      list(APPEND bad "${name}:${number}: ${CMAKE_MATCH_2} (not open to scripts)")
    endif()
  endforeach()
endforeach()
if(bad)
  list(LENGTH bad count)
  string(REPLACE ";" "\n" report "${bad}")
  message(FATAL_ERROR "${report}\n${count} line(s) reach a library the game's scripts do not have")
endif()
