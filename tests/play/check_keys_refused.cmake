# A key script with a bad line is refused before the game starts: exit status
# 1 and one error naming the script, the line's number and the line.
#   cmake -DPLAY=... -DSCRIPT=<file.keys> -DLINE=<number> -P this
execute_process(COMMAND ${PLAY} --visit --headless --keys ${SCRIPT} 1 1 7
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a bad key script exited with ${rc}, not 1:\n${out}\n${err}")
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" script_pattern "${SCRIPT}")
if(NOT err MATCHES "^orrin-play: ${script_pattern}: line ${LINE}: [^\n]+\n$" OR NOT out STREQUAL "")
  message(FATAL_ERROR "a bad key script was not refused with one line naming line ${LINE}:\n${out}\n${err}")
endif()
