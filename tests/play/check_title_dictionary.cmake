# Black-box check of the encyclopedia through the whole program from its
# title (orrin-play --visit --title --headless: the game's scene factory, the
# key script on the headless keyboard): New game; the moss crawler beside the
# start beaten; the caves' signpost to the camp; the archivist's talk opens
# menu 21, whose condition page opens and closes back to the list, whose
# enemy page lists the crawler at the rank it was beaten at, and whose list
# closes the menu on cancel.
# The script's "#> <regex>" lines must match its transcript.
#   cmake -DPLAY=... -DKEYS=<folder of the scripts> -DSEED=... -DOUT=... -DHOME=... -P this
# With -DGOLDEN=<folder> the start runs in the program's window on an X
# server (play_title.cmake), and the category list and the condition page
# must match their golden images.
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(dictionary title_dictionary.keys)
string(FIND "${transcript}" "menu: DictionarycMenu" opened)
string(FIND "${transcript}" "encyclopedia: enemies, Moss Crawler at rank 0" listed)
if(opened LESS 0 OR listed LESS opened)
  message(FATAL_ERROR "title_dictionary.keys: the archivist's encyclopedia did not list the beaten crawler:\n${transcript}")
endif()

# Given PACK, RUN_DIR and CONTENT, a second start over a patch folder
# (play/dictionary_patch) whose Dictionary.spk holds records outside their
# tables, ragged reach figures and no character: every page opens and closes,
# and the run logs no error.
if(PACK AND NOT GOLDEN)
  include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
  play_patch_archive_run(${OUT}.work ${CMAKE_CURRENT_LIST_DIR}/dictionary_patch Dictionary.spk)
  set(HOME ${OUT}.work/home)
  set(ENV{XDG_DATA_HOME} ${HOME})
  set(OPTIONS --run ${OUT}.work/run)
  title_start(patch title_dictionary_patch.keys)
endif()
