# Black-box check of the gallery's scene replay through the whole program
# from its title (orrin-play --visit --title --headless: the game's scene
# factory, the key script on the headless keyboard): New game, the opening
# story read to its end (which unlocks scene 0) and "Back to camp" answered;
# in Tallow Camp the chronicler opens the gallery (menu 18), whose scene
# replay plays scene 0 again and brings its list back with the camp's music.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(replay title_gallery_replay.keys)
string(FIND "${transcript}" "menu: VendalmoorChronicles" opened)
string(FIND "${transcript}" ", replaying," replaying)
string(FIND "${transcript}" "scene replay: cursor 0, 1 unlocked, music 3" back REVERSE)
if(opened LESS 0 OR replaying LESS opened OR back LESS replaying)
  message(FATAL_ERROR "title_gallery_replay.keys: scene 0 did not replay and bring the list back:\n${transcript}")
endif()
