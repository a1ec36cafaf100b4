# Black-box check of the whole program through its own title (orrin-play
# --visit --title --headless: the game's scene factory, the key scripts on
# the headless keyboard), three starts on one home folder:
#   1. no saves: the title opens on New game; Exit ends the program with
#      status 0 and the user preferences written;
#   2. New game into slot 1 (savedata1.sav appears), dungeon 1's first floor,
#      the stair menu cancelled, the suspend cell's menu, Suspend confirmed;
#      back on the title the cursor stands on Continue, and Continue goes on
#      with floor 2;
#   3. a new start opens on Continue and resumes floor 2, the same twice.
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
#
# With -DGOLDEN=<folder> the same starts run in the program's window on an X
# server instead (the script's keys as X key events), from a windowed
# 1280 x 720 userprefs.json that the first start must write out in full, and
# the frame at each "#@ picture <key frame> <name>" line of a script must
# equal the golden image <folder>/title_program_<name>.png (ORRIN_UPDATE_GOLDEN=1
# rewrites them); one Continue is run instead of two.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(DUNGEON 1)
set(FLOOR 1)
if(GOLDEN)
  set(PLAY_WINDOWED 1)
  # The program's own folder under the home folder: My Games/<its title>.
  set(prefs_file "${HOME}/My Games/Orrin/userprefs.json")
  file(WRITE ${prefs_file} "{\"fullscreen\": false, \"windowedSize\": [1280, 720]}\n")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/play_golden.cmake)

function(title_start name script)
  set(picture_args)
  set(picture_names)
  if(GOLDEN)
    file(STRINGS ${KEYS}/${script} picture_lines REGEX "^#@ picture ")
    foreach(line ${picture_lines})
      if(NOT line MATCHES "^#@ picture ([0-9]+) ([a-z_]+)$")
        message(FATAL_ERROR "${script}: a picture line reads \"#@ picture <key frame> <name>\": ${line}")
      endif()
      string(REGEX REPLACE "^#@ picture ([0-9]+) ([a-z_]+)$" "\\1;\\2" fields "${line}")
      list(GET fields 0 at)
      list(GET fields 1 picture)
      list(APPEND picture_args --picture ${at} ${OUT}.${picture}.png)
      list(APPEND picture_names ${picture})
    endforeach()
  endif()
  play_visit(${OUT}.${name} --title --keys ${KEYS}/${script} ${picture_args})
  file(READ ${OUT}.${name} transcript)
  play_expect_script_lines(${KEYS}/${script} "${transcript}")
  foreach(picture ${picture_names})
    play_golden(${OUT}.${picture}.png ${GOLDEN}/title_program_${picture}.png)
  endforeach()
  set(transcript "${transcript}" PARENT_SCOPE)
endfunction()

title_start(exit title_exit.keys)
if(NOT transcript MATCHES "\nvisit: the program closed, scene title\n$")
  message(FATAL_ERROR "Exit did not end the program on the title:\n${transcript}")
endif()
file(GLOB_RECURSE prefs ${HOME}/*userprefs.json)
if(NOT prefs)
  message(FATAL_ERROR "Exit left no userprefs.json under ${HOME}")
endif()
if(GOLDEN)
  file(READ ${prefs_file} written)
  if(NOT written MATCHES "\"framerate\"" OR NOT written MATCHES "\"fullscreen\": false")
    message(FATAL_ERROR "Exit did not write the windowed preferences out in full:\n${written}")
  endif()
endif()
file(GLOB_RECURSE slots ${HOME}/*savedata*.sav)
if(slots)
  message(FATAL_ERROR "the title wrote a save before any game: ${slots}")
endif()

title_start(new_game title_new_game.keys)
if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, scene dungeon\n$")
  message(FATAL_ERROR "the new game's script did not end in the dungeon:\n${transcript}")
endif()
file(GLOB_RECURSE slots ${HOME}/*savedata1.sav)
if(NOT slots)
  message(FATAL_ERROR "the new game wrote no savedata1.sav under ${HOME}")
endif()

set(continues 1 2)
if(GOLDEN)
  set(continues 1)
endif()
foreach(run ${continues})
  title_start(continue${run} title_continue.keys)
  if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, scene dungeon\n$")
    message(FATAL_ERROR "continue ${run} did not end in the dungeon:\n${transcript}")
  endif()
  play_read_repeatable(${OUT}.continue${run} continued${run})
endforeach()
if(NOT GOLDEN AND NOT continued1 STREQUAL continued2)
  message(FATAL_ERROR "two continues of one save differ:\n${continued1}\n---\n${continued2}")
endif()
