# Runs the header check three times on a copy of two fixture headers: every
# header is compiled the first time, none the second, and after the file
# whole.h includes loses a name whole.h uses, whole.h fails.
#   -DCHECK=<the check's command> -DFIXTURE=<folder of item.h, whole.h> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/item.h ${FIXTURE}/whole.h DESTINATION ${WORK}/tree)

function(expect step status pattern)
  execute_process(COMMAND ${CHECK} --source-dir ${WORK}/tree --work-dir ${WORK}/check
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT code STREQUAL "${status}" OR NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${step}: expected status ${status} and output matching \"${pattern}\", got ${code}:\n${output}")
  endif()
endfunction()

expect("first run" 0 "all 2 headers under tree/ compile on their own \\(2 compiled, 0 of them over precompiled standard headers; 0 unchanged since they last did\\)")
expect("second run" 0 "all 2 headers under tree/ compile on their own \\(0 compiled, 0 of them over precompiled standard headers; 2 unchanged since they last did\\)")
file(READ ${WORK}/tree/item.h text)
string(REPLACE ", Shield" "" text "${text}")
file(WRITE ${WORK}/tree/item.h "${text}")
expect("after item.h changed" 1 "^tree/whole\\.h does not compile on its own:.*Shield.*\n1 of 2 header\\(s\\) under tree/ do not compile")
