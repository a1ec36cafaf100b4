# The kept saves come back whole, whatever the times of the files they
# replace: a start that saves again within a second of the kept save (its
# file's time that close to the kept one's) must not keep its own save, nor a
# backup or half-written file it left.
#   cmake -DHOME=... -P this
file(REMOVE_RECURSE ${HOME} ${HOME}.saves)
set(slot "${HOME}/Games/game/savedata1.sav")
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)

# Sets the file's modification time (touch -d).
function(set_time file time)
  execute_process(COMMAND touch -d "${time}" ${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "touch -d could not set the time of ${file}")
  endif()
endfunction()

file(WRITE ${slot} "kept save")
set_time(${slot} "2020-01-01 00:00:00")
play_keep_saves()
# The times of the next start's files, from the kept one's to well past it.
foreach(time "2020-01-01 00:00:00" "2020-01-01 00:00:00.500" "2020-01-01 00:00:05")
  file(WRITE ${slot} "the next start's save")
  file(WRITE ${slot}.bak "kept save")
  file(WRITE ${slot}.new "half")
  set_time(${slot} "${time}")
  play_restore_saves()
  file(READ ${slot} restored)
  if(NOT restored STREQUAL "kept save")
    message(FATAL_ERROR "the home's save at ${time} was not replaced by the kept one: '${restored}'")
  endif()
  foreach(left ${slot}.bak ${slot}.new)
    if(EXISTS ${left})
      message(FATAL_ERROR "the restored home keeps ${left}, which the kept saves do not hold")
    endif()
  endforeach()
endforeach()
