# Shared by the visit checks (included): runs of orrin-play --visit --headless
# on DUNGEON, FLOOR and SEED with the home folder HOME; with PLAY_WINDOWED set,
# in the program's window instead (an X display).
set(ENV{XDG_DATA_HOME} ${HOME})

# One run with the given options: the transcript into <output>, the log into
# <output>.log. The check fails when the run exits non-zero or draws a
# sanitizer report; the error lines it logs are the caller's to judge.
function(play_visit_run output)
  set(mode --headless)
  if(PLAY_WINDOWED)
    set(mode)
  endif()
  execute_process(COMMAND ${PLAY} --visit ${mode} ${ARGN} ${DUNGEON} ${FLOOR} ${SEED}
    OUTPUT_FILE ${output} ERROR_FILE ${output}.log RESULT_VARIABLE rc)
  string(JOIN " " options ${ARGN})
  file(READ ${output} transcript)
  file(READ ${output}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play --visit ${options} ${DUNGEON} ${FLOOR} ${SEED} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES "Sanitizer|runtime error:")
    message(FATAL_ERROR "orrin-play --visit ${options} on dungeon ${DUNGEON} floor ${FLOOR} drew a sanitizer report:\n${log}")
  endif()
endfunction()

# play_visit_run that also fails when the run logs an error.
function(play_visit output)
  play_visit_run(${output} ${ARGN})
  file(READ ${output}.log log)
  if(log MATCHES ":(ERROR|FATAL):")
    string(JOIN " " options ${ARGN})
    message(FATAL_ERROR "orrin-play --visit ${options} on dungeon ${DUNGEON} floor ${FLOOR} logged an error:\n${log}")
  endif()
endfunction()

# A transcript without its set-up frames line: the frames spent setting up
# follow the texture loader, the rest must repeat.
function(play_read_repeatable file var)
  file(READ ${file} text)
  string(REGEX REPLACE "visit: frames [^\n]*\n" "" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The transcript must hold a line matching each of the script's own wanted
# lines: each comment line "#> <regex>" of the key script.
function(play_expect_script_lines script transcript)
  file(STRINGS ${script} wanted_lines REGEX "^#> ")
  foreach(line ${wanted_lines})
    string(SUBSTRING "${line}" 3 -1 wanted)
    # "\n" in the script stands for a line break.
    string(REPLACE "\\n" "\n" wanted "${wanted}")
    if(NOT transcript MATCHES "${wanted}")
      message(FATAL_ERROR "${script}: no line matching \"${wanted}\":\n${transcript}")
    endif()
  endforeach()
endfunction()

# Two headless visits of TURNS waited turns (--turns) of one seed: they must
# give the same transcript and end on the floor with no outcome. The
# transcript goes to `var`; `what` names the run in the failures.
function(play_wait_out_turns var what)
  foreach(run 1 2)
    play_visit(${OUT}.${run} --turns ${TURNS})
    play_read_repeatable(${OUT}.${run} transcript${run})
  endforeach()
  if(NOT transcript1 STREQUAL transcript2)
    message(FATAL_ERROR "dungeon ${DUNGEON} seed ${SEED}: two runs of ${what} differ")
  endif()
  if(NOT transcript1 MATCHES "\nturns ${TURNS}, floor ${FLOOR}, outcome none\n$")
    message(FATAL_ERROR "${what}: the player did not wait out ${TURNS} turns on the floor:\n${transcript1}")
  endif()
  set(${var} "${transcript1}" PARENT_SCOPE)
endfunction()
