# A command that must be refused: it exits with RC and its output (standard
# output and error together) matches PATTERN.
#   cmake "-DCOMMAND=<program;arguments...>" -DRC=<status> "-DPATTERN=<regex>" -P this
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "${COMMAND} exited with ${rc}, not ${RC}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "${COMMAND} did not say \"${PATTERN}\":\n${out}${err}")
endif()
