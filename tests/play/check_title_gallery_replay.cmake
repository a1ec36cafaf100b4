# Black-box check of the gallery's scene replay through the whole program
# from its title (orrin-play --visit --title --headless: the game's scene
# factory, the key script on the headless keyboard): New game, the opening
# story read to its end (which unlocks scene 0) and "Back to camp" answered;
# in Tallow Camp the chronicler opens the gallery (menu 18), whose scene
# replay lists scene 0 unlocked with the camp's music. His talk holds the
# story scene while the gallery is open, so a replay asked for there cannot
# start: the list comes back at once, with the music, and takes its keys.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(replay title_gallery_replay.keys)
string(FIND "${transcript}" "menu: VendalmoorChronicles" opened)
string(FIND "${transcript}" ", replaying," replaying)
if(opened LESS 0 OR NOT replaying LESS 0)
  message(FATAL_ERROR "title_gallery_replay.keys: the scene list did not come back at once:\n${transcript}")
endif()
