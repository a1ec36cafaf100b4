# Black-box check of the smith's appraisal and dismantling through the whole
# program from its title (orrin-play --visit --title --headless: the game's
# scene factory, the key script on the headless keyboard): New game, the
# caves' signpost, the smith; the amulet his first talk gave is appraised and
# the two weapons dismantled, then the run is suspended from the
# configuration screen. A second start on the same home folder continues
# slot 1: the amulet known, the dwimbles as the first start left them, and
# the "carried materials:" line holding what the result box showed.
# The scripts' "#> <regex>" lines must match their transcripts.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X
# server (play_title.cmake), and the dismantling's confirmation must match
# its golden image.
set(OPTIONS --kept)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(appraise title_appraise.keys)
# The result box's counts, "<type> x<count>" by ascending type.
if(NOT transcript MATCHES "\ndismantling: [^\n]*, result ([0-9]+ x[0-9]+( [0-9]+ x[0-9]+)*)\n")
  message(FATAL_ERROR "the dismantling showed no materials drawn:\n${transcript}")
endif()
string(REGEX REPLACE "([0-9]) ([0-9])" "\\1, \\2" drawn "${CMAKE_MATCH_1}")
title_start(continue title_appraise_continue.keys)
set(line "carried materials: ${drawn}")
string(FIND "${transcript}" "\n${line}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the continued run does not carry \"${line}\":\n${transcript}")
endif()
