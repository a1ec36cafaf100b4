# Black-box check of the gallery's scene replay through the whole program
# from its title (orrin-play --visit --title --headless: the game's scene
# factory, the key script on the headless keyboard): New game, the opening
# story read to its end (which unlocks scene 0) and "Back to camp" answered;
# in Tallow Camp the chronicler greets and, his greeting's scene over, opens
# the gallery (menu 18), whose scene replay lists scene 0 unlocked with the
# camp's music. Scene 0 replays on the free story scene, and when it ends the
# list comes back with the camp's music and takes its keys.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(replay title_gallery_replay.keys)
# The scene's lines must come after the gallery opened, not only in the
# opening story: its first line is there twice, the second time replayed.
string(FIND "${transcript}" "menu: VendalmoorChronicles" opened)
string(FIND "${transcript}" "story: The stairs go down from here." replayed REVERSE)
string(FIND "${transcript}" "scene replay: cursor 187, 1 unlocked, music 3" back REVERSE)
if(opened LESS 0 OR NOT replayed GREATER opened OR NOT back GREATER replayed)
  message(FATAL_ERROR "title_gallery_replay.keys: scene 0 did not replay from the gallery and give the list back:\n"
                      "${transcript}")
endif()
