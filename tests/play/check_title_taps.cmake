# Black-box check of taps through the whole program from its title
# (orrin-play --visit --title --cursors: the game's scene factory, every key
# of the script pressed and let go in the same frame): the title menu, the
# slot window, the prologue with its question, the first floor's cross menu
# and inventory take each tap once, as the script's "#> <regex>" lines
# (cursor by cursor) must show in the transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X server
# instead (play_title.cmake): each tap's two key events go to the window back
# to back, read by SDL and translated by the platform layer. Then the same
# script plays again in low-end mode (orrin-play --low-end, from an empty
# home folder): its warning is pictured and confirmed, and every screen the
# script pictures with "#@ frame" (the title menu, the slots, the story with
# its portraits and question, the floor with the HUD, the cross menu and the
# inventory) must look as in normal mode, the half-size data's softer
# pictures aside (orrin-play-check --alike, with -DCHECK=<orrin-play-check>),
# and equal its low-end golden image <folder>/title_program_lowend_<name>.png.
set(OPTIONS --cursors)
# The screens pictured take nothing from the frames before them but the last
# few (the slot window's captured title, 34 frames before its picture): the
# two runs draw 40 frames before each picture.
set(TITLE_DRAWN_BEFORE 40)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)
if(GOLDEN)
  if(NOT CHECK)
    message(FATAL_ERROR "the low-end comparison needs -DCHECK=<orrin-play-check> with -DGOLDEN")
  endif()
endif()

title_start(taps title_taps.keys)
if(NOT GOLDEN)
  return()
endif()

# Low-end mode opens on its warning: key frame 0 is the title's first, still
# black, and the warning stands faded in from key frame 1; a tap at 2 passes
# it, and from there every frame is normal mode's three later.
set(kWarningFrames 3)
file(STRINGS ${KEYS}/title_taps.keys lines)
set(script "2 Z down\n2 Z up\n#@ picture 1 lowend_warning\n")
set(frames)
foreach(line IN LISTS lines)
  if(line MATCHES "^#@ frame ([0-9]+) ([a-z_]+)$")
    math(EXPR at "${CMAKE_MATCH_1} + ${kWarningFrames}")
    string(APPEND script "#@ picture ${at} lowend_${CMAKE_MATCH_2}\n")
    list(APPEND frames ${CMAKE_MATCH_2})
  elseif(line MATCHES "^([0-9]+) (.*)$")
    math(EXPR at "${CMAKE_MATCH_1} + ${kWarningFrames}")
    string(APPEND script "${at} ${CMAKE_MATCH_2}\n")
  elseif(line MATCHES "^#>")
    string(APPEND script "${line}\n")
  endif()
endforeach()
if(NOT frames)
  message(FATAL_ERROR "title_taps.keys pictures no frame (\"#@ frame <key frame> <name>\") to compare")
endif()
set(lowend_keys ${OUT}.lowend_keys)
file(WRITE ${lowend_keys}/title_taps_lowend.keys "${script}")
set(KEYS ${lowend_keys})
list(APPEND OPTIONS --low-end)
title_fresh_home()
title_start(taps_lowend title_taps_lowend.keys)
# The title's states after its opening mark low-end mode under the version
# text ("LowQualityMode" at 1060, 50), which normal mode does not show.
set(kMarkFrames menu slots)
set(kMarkBox 1056,46,1280,80)
set(unlike)
foreach(frame ${frames})
  set(except)
  list(FIND kMarkFrames ${frame} marked)
  if(marked GREATER -1)
    set(except --except ${kMarkBox})
  endif()
  execute_process(COMMAND ${CHECK} --alike ${OUT}.${frame}.png ${OUT}.lowend_${frame}.png ${except}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    string(APPEND unlike "${err}")
  endif()
endforeach()
if(unlike)
  message(FATAL_ERROR "low-end mode draws screens unlike normal mode's:\n${unlike}")
endif()
