# Black-box check of the camp's trade through the whole program from its
# title (orrin-play --visit --title --headless: the game's scene factory, the
# key script on the headless keyboard): the opening story read to its "Back
# to camp" answer; in the camp the cash box hands out the welcome coins, the
# merchant sells two marked goods for exactly the money carried and buys one
# back, the cash box takes the sale's money, and the east gate leads back to
# the caves, which saves the run. A second start on the same home folder
# continues slot 1: its "kept:" line of bank 0 must hold the deposit.
# The scripts' "#> <regex>" lines must match their transcripts.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -DKEPT_BANK=... -P this
set(OPTIONS --kept)
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(shop title_shop.keys)
title_start(continue title_storage_continue.keys)
set(line "kept: bank 0: ${KEPT_BANK}")
string(FIND "${transcript}" "\n${line}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the continued run does not keep \"${line}\":\n${transcript}")
endif()
