# The run-folder comparison of check_content_determinism.cmake on small made-up folders: it
# passes on the same files and fails, naming the fault, on a changed byte, a file one folder
# lacks, and folders with nothing to compare.
#   cmake -DCHECK=<check_content_determinism.cmake> -DWORK_DIR=... -P this
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

# <case>|<file in the first folder>=<its text>,...|<file in the second>=<its text>,...|<expected>
# where <expected> is "pass" or a regex the failure must match.
set(cases
  "same|data/default/a.cat=abc,data_half/default/a.cat=ab,mod/x/b.cat=z|data/default/a.cat=abc,data_half/default/a.cat=ab,mod/x/b.cat=z|pass"
  "byte|data/default/a.cat=abc,data/default/b.cat=q|data/default/a.cat=abd,data/default/b.cat=q|data/default/a\\.cat differs between"
  "missing|data/default/a.cat=abc,data/default/b.cat=q|data/default/a.cat=abc|data/ holds other files.*only in the first: data/default/b\\.cat"
  "extra half|data/default/a.cat=abc|data/default/a.cat=abc,data_half/default/a.cat=ab|data_half/ holds other files.*only in the second: data_half/default/a\\.cat"
  "empty|||hold no archives to compare")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 first)
  list(GET fields 2 second)
  list(GET fields 3 expected)
  string(REPLACE " " "_" folder "${name}")
  foreach(side first second)
    file(MAKE_DIRECTORY ${WORK_DIR}/${folder}/${side})
    string(REPLACE "," ";" entries "${${side}}")
    foreach(entry IN LISTS entries)
      string(REGEX REPLACE "=.*" "" path "${entry}")
      string(REGEX REPLACE "^[^=]*=" "" text "${entry}")
      file(WRITE ${WORK_DIR}/${folder}/${side}/${path} "${text}")
    endforeach()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DRUN_DIR=${WORK_DIR}/${folder}/first
                          -DTWIN_RUN_DIR=${WORK_DIR}/${folder}/second -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake folds a long message over lines.
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: the same folders failed the comparison: ${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "${name}: folders that differ passed the comparison: ${out}")
  elseif(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the failure does not match \"${expected}\": ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
