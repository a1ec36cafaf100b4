# Shared by the whole-program checks through the title (included): runs of
# orrin-play --visit --title on the home folder HOME (emptied first), from
# dungeon 1's first floor and SEED, each pressing a key script of the folder
# KEYS; OPTIONS (a list) passes more orrin-play options.
#
# With -DGOLDEN=<folder> the starts run in the program's window on an X
# server instead (the script's keys as X key events), from a windowed
# 1280 x 720 userprefs.json (prefs_file; TITLE_PREFS gives other contents),
# and the frame at each
# "#@ picture <key frame> <name>" line of a script must equal the golden
# image <folder>/title_program_<name>.png (ORRIN_UPDATE_GOLDEN=1 rewrites them).
# A "#@ frame <key frame> <name>" line takes the frame as ${OUT}.<name>.png
# too, with no golden image: for the check itself to compare.
# Such a run draws and shows the frames leading to each picture (the last
# TITLE_DRAWN_BEFORE) and one frame in 30 elsewhere; the rest are updated
# only (the keys and the transcript do not depend on drawing), which under a
# software GL is most of its cost.
set(DUNGEON 1)
set(FLOOR 1)
if(GOLDEN)
  set(PLAY_WINDOWED 1)
  # The program's own folder under the home folder: My Games/<its title>.
  set(prefs_file "${HOME}/My Games/Orrin/userprefs.json")
  # TITLE_PREFS (set before the include) replaces the windowed preferences.
  if(NOT DEFINED TITLE_PREFS)
    set(TITLE_PREFS "{\"fullscreen\": false, \"windowedSize\": [1280, 720]}")
  endif()
endif()
# The key frames a windowed start draws before each of its pictures
# (--drawn-before): none but the picture's own, for the screens pictured take
# nothing from the undrawn frames before them (their pictures are those of
# 120 drawn frames). A check whose screen takes more from them (a transition
# drawn over its frames, a background captured a few frames before) sets
# TITLE_DRAWN_BEFORE before the include.
if(NOT DEFINED TITLE_DRAWN_BEFORE)
  set(TITLE_DRAWN_BEFORE 0)
endif()
# The home folder emptied, as a first start finds it (with GOLDEN, but for
# the preferences): for a start that must not meet an earlier one's saves.
function(title_fresh_home)
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  if(GOLDEN)
    file(WRITE ${prefs_file} "${TITLE_PREFS}\n")
  endif()
endfunction()
title_fresh_home()
include(${CMAKE_CURRENT_LIST_DIR}/play_visit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/play_golden.cmake)

# One start of the program pressing the script: its transcript into
# ${OUT}.<name> and into `transcript` (in the caller's scope), which must hold
# each of the script's "#> <regex>" lines; with GOLDEN, its pictures.
function(title_start name script)
  set(picture_args)
  set(picture_names)
  if(GOLDEN)
    file(STRINGS ${KEYS}/${script} picture_lines REGEX "^#@ (picture|frame) ")
    foreach(line ${picture_lines})
      if(NOT line MATCHES "^#@ (picture|frame) ([0-9]+) ([a-z_]+)$")
        message(FATAL_ERROR "${script}: a picture line reads \"#@ picture|frame <key frame> <name>\": ${line}")
      endif()
      string(REGEX REPLACE "^#@ (picture|frame) ([0-9]+) ([a-z_]+)$" "\\1;\\2;\\3" fields "${line}")
      list(GET fields 0 kind)
      list(GET fields 1 at)
      # Not "picture": a variable of that name would stand for the word in the comparison.
      list(GET fields 2 taken)
      list(APPEND picture_args --picture ${at} ${OUT}.${taken}.png)
      if(kind STREQUAL "picture")
        list(APPEND picture_names ${taken})
      endif()
    endforeach()
  endif()
  if(picture_args)
    list(APPEND picture_args --drawn-before ${TITLE_DRAWN_BEFORE})
  endif()
  play_visit(${OUT}.${name} --title ${OPTIONS} --keys ${KEYS}/${script} ${picture_args})
  file(READ ${OUT}.${name} transcript)
  play_expect_script_lines(${KEYS}/${script} "${transcript}")
  foreach(picture ${picture_names})
    play_golden(${OUT}.${picture}.png ${GOLDEN}/title_program_${picture}.png)
  endforeach()
  set(transcript "${transcript}" PARENT_SCOPE)
endfunction()
