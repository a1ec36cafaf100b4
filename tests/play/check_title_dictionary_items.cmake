# Black-box check of the encyclopedia's item page through the whole program
# from its title (orrin-play --visit --title --headless: the game's scene
# factory, the key script on the headless keyboard): New game; the caves'
# signpost to the camp; the archivist's talk opens menu 21, whose item page
# opens on the weapon tab, which lists a weapon of the starting kit by its
# name and the weapons not obtained under the unknown name.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the weapon tab must match its golden image.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(items title_dictionary_items.keys)
string(REGEX MATCH "encyclopedia: items, tab 0, cursor 0: [^\n]*" weapons "${transcript}")
if(NOT weapons MATCHES "[:;] [A-Z][a-z][^;?]*(;|$)" OR NOT weapons MATCHES "[:;] \\?\\?\\?(;|$)")
  message(FATAL_ERROR "title_dictionary_items.keys: the weapon tab does not list an obtained weapon by name "
                      "and a masked one: \"${weapons}\"\n${transcript}")
endif()
