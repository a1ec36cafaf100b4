# Black-box check of the whole program through its own title (orrin-play
# --visit --title --headless: the game's scene factory, the key scripts on
# the headless keyboard), three starts on one home folder:
#   1. no saves: the title opens on New game; Exit ends the program with
#      status 0 and the user preferences written;
#   2. New game into slot 1 (savedata1.sav appears), dungeon 1's first floor,
#      the stair menu cancelled, the suspend cell's menu, Suspend confirmed;
#      back on the title the cursor stands on Continue, and Continue goes on
#      with floor 2;
#   3. a new start opens on Continue and resumes floor 2, the same twice (the
#      save put back before the second: a start that ends on a floor keeps
#      its run as it stands).
# Each script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
#
# With -DGOLDEN=<folder> the same starts run in the program's window on an X
# server instead (play_title.cmake), the first start must write the windowed
# userprefs.json out in full, and the scripts' pictures must equal their
# golden images; one Continue is run instead of two.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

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
play_keep_saves()
foreach(run ${continues})
  play_restore_saves()
  title_start(continue${run} title_continue.keys)
  if(NOT transcript MATCHES "\nkeys: steps [0-9]+, frames [0-9]+, scene dungeon\n$")
    message(FATAL_ERROR "continue ${run} did not end in the dungeon:\n${transcript}")
  endif()
  play_read_repeatable(${OUT}.continue${run} continued${run})
endforeach()
if(NOT GOLDEN AND NOT continued1 STREQUAL continued2)
  message(FATAL_ERROR "two continues of one save differ:\n${continued1}\n---\n${continued2}")
endif()
