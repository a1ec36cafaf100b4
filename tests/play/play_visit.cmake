# Shared by the visit checks (included): runs of orrin-play with the home
# folder HOME, visits (--visit --headless) on DUNGEON, FLOOR and SEED; with
# PLAY_WINDOWED set, in the program's window instead (an X display).
set(ENV{XDG_DATA_HOME} ${HOME})

# One run of orrin-play with the given arguments: the transcript into
# <output>, the log into <output>.log. The check fails when the run exits
# non-zero or draws a sanitizer report; the error lines it logs are the
# caller's to judge.
function(play_run_unjudged output)
  execute_process(COMMAND ${PLAY} ${ARGN} OUTPUT_FILE ${output} ERROR_FILE ${output}.log RESULT_VARIABLE rc)
  string(JOIN " " arguments ${ARGN})
  file(READ ${output} transcript)
  file(READ ${output}.log log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orrin-play ${arguments} failed (${rc}):\n${transcript}\n${log}")
  endif()
  if(log MATCHES "Sanitizer|runtime error:")
    message(FATAL_ERROR "orrin-play ${arguments} drew a sanitizer report:\n${log}")
  endif()
endfunction()

# play_run_unjudged that also fails when the run logs an error.
function(play_run output)
  play_run_unjudged(${output} ${ARGN})
  file(READ ${output}.log log)
  if(log MATCHES ":(ERROR|FATAL):")
    string(JOIN " " arguments ${ARGN})
    message(FATAL_ERROR "orrin-play ${arguments} logged an error:\n${log}")
  endif()
endfunction()

# One visit with the given options on DUNGEON, FLOOR and SEED (play_run);
# play_visit_run leaves the error lines it logs to the caller.
function(play_visit output)
  set(mode --headless)
  if(PLAY_WINDOWED)
    set(mode)
  endif()
  play_run(${output} --visit ${mode} ${ARGN} ${DUNGEON} ${FLOOR} ${SEED})
endfunction()
function(play_visit_run output)
  set(mode --headless)
  if(PLAY_WINDOWED)
    set(mode)
  endif()
  play_run_unjudged(${output} --visit ${mode} ${ARGN} ${DUNGEON} ${FLOOR} ${SEED})
endfunction()

# The program keeps a run that is under way when it ends (its window closed,
# or a visit's last frame), so a start that continues a save writes it
# again: play_keep_saves puts the home folder's save files aside and
# play_restore_saves puts them back, for two starts that continue one save.
function(play_keep_saves)
  file(REMOVE_RECURSE ${HOME}.saves)
  file(GLOB_RECURSE saves ${HOME}/*.sav ${HOME}/*.sav.bak)
  if(NOT saves)
    message(FATAL_ERROR "no save file to keep under ${HOME}")
  endif()
  file(COPY ${HOME}/ DESTINATION ${HOME}.saves FILES_MATCHING PATTERN "*.sav" PATTERN "*.sav.bak")
endfunction()
# The home's save files go first: file(COPY) passes over a file whose time
# is within a second of the kept one's, contents aside, and a start that is
# quick to save again would then keep its own save (a floor built anew).
function(play_restore_saves)
  file(GLOB_RECURSE saves ${HOME}/*.sav ${HOME}/*.sav.bak ${HOME}/*.sav.new)
  if(saves)
    file(REMOVE ${saves})
  endif()
  file(COPY ${HOME}.saves/ DESTINATION ${HOME})
endfunction()

# A transcript without its set-up frames line: the frames spent setting up
# follow the texture loader, the rest must repeat.
function(play_read_repeatable file var)
  file(READ ${file} text)
  string(REGEX REPLACE "visit: frames [^\n]*\n" "" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The transcript must hold a line matching each of the script's own wanted
# lines: each comment line "#> <regex>" of the key script, or exactly one for
# a line "#>1 <regex>" (a regex not ending in "\n", so that matches of
# neighbouring lines do not overlap).
function(play_expect_script_lines script transcript)
  file(STRINGS ${script} wanted_lines REGEX "^#>1? ")
  foreach(line ${wanted_lines})
    set(once FALSE)
    if(line MATCHES "^#>1 ")
      set(once TRUE)
      string(SUBSTRING "${line}" 4 -1 wanted)
    else()
      string(SUBSTRING "${line}" 3 -1 wanted)
    endif()
    # "\n" in the script stands for a line break.
    string(REPLACE "\\n" "\n" wanted "${wanted}")
    if(NOT transcript MATCHES "${wanted}")
      message(FATAL_ERROR "${script}: no line matching \"${wanted}\":\n${transcript}")
    endif()
    if(once)
      string(REGEX MATCHALL "${wanted}" found "${transcript}")
      list(LENGTH found found_count)
      if(NOT found_count EQUAL 1)
        message(FATAL_ERROR "${script}: ${found_count} lines match \"${wanted}\", not one:\n${transcript}")
      endif()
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
