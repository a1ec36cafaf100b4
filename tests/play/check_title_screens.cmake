# The screens a new player meets, through the whole program in its window on
# an X server without a window manager (Xvfb), from a userprefs.json that asks
# for full screen (a first start's wish): full screen is refused, logged once,
# and the title is drawn whole for the 1280 x 720 window the program still
# has. The script (play/keys/title_screens.keys) then takes New game (the slot
# window with its key help naming the bound keys), enters the first floor,
# holds the minimap key (the quick settings) and opens the inventory on the
# hawkeye gem (its description above its caption) and on the fork (its orb
# row above its text). Each "#@ picture" must equal its golden image
# <folder>/title_program_<name>.png (ORRIN_UPDATE_GOLDEN=1 rewrites them).
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DGOLDEN=<folder> -DOUT=... -DHOME=... -P this
set(TITLE_PREFS "{\"fullscreen\": true, \"windowedSize\": [1280, 720]}")
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(screens title_screens.keys)
file(READ ${OUT}.screens.log log)
# Up to "granted": the rest of the line holds a ";", which a list would split at.
string(REGEX MATCHALL "Full screen at [0-9]+x[0-9]+ was not granted" refusals "${log}")
list(LENGTH refusals count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the refused full screen was logged ${count} times, not once:\n${log}")
endif()
