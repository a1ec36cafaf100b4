# Black-box check of the smith's combining and equipment fusion through the
# whole program from its title (orrin-play --visit --title --headless: the
# game's scene factory, the key script on the headless keyboard): New game,
# the caves' signpost, the smith; one weapon combined into another, two
# stored practice shivs fused keeping one orb (the log lines show the orbs
# sent to the warehouse), then the run suspended from the configuration
# screen. A second start on the same home folder continues slot 1: its
# warehouse holds the fused shiv and the returned orb items, and the fusion
# list shows the fused shiv reborn once with the orb it kept.
# The scripts' "#> <regex>" lines must match their transcripts.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -DKEPT_ITEMS=... -P this
# With -DGOLDEN=<folder> the starts run in the program's window on an X
# server (play_title.cmake), and the fusion's orb frame must match its
# golden image.
set(OPTIONS --kept)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(fuse title_fusion.keys)
string(REGEX MATCHALL "was sent to the storage" returned "${transcript}")
list(LENGTH returned returned_count)
if(returned_count LESS 1)
  message(FATAL_ERROR "the fusion logged no orb sent to the warehouse:\n${transcript}")
endif()
title_start(continue title_fusion_continue.keys)
# The stack's last shiv, the orb items sent back and the fused shiv.
set(line "kept: storage 0: ${KEPT_ITEMS}")
string(FIND "${transcript}" "\n${line}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the continued run does not keep \"${line}\":\n${transcript}")
endif()
