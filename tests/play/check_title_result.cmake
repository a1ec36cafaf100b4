# Black-box check of a run played to its end through the whole program
# (orrin-play --visit --title: the game's scene factory, the key script on the
# headless keyboard), on a fresh home folder and a run folder with a patch
# folder laid over the sample data (play_patch.cmake): the first floor New game
# enters has a fixed layout and a strong enemy beside the start. The script
# (play/keys/title_result_defeat.keys) reads the prologue to its end with its
# own keys (the harness closes no story scene then), waits until the player
# is beaten, confirms the result screen, answers No to the retry question and
# closes the window once the game has gone on to its next scene; its
# "#> <regex>" lines must match the transcript (the prologue's lines, its
# answer and its end, the result menu's outcome, the closing hooks run with
# no menu open, the next scene, a clean end). Then the slot the run wrote,
# read through the game's own save manager (orrin-play --ranking), must rank
# the run's result for its dungeon with the outcome, turns and score the
# result menu showed.
#   cmake -DPLAY=... -DPACK=<vexa-pack> -DRUN_DIR=... -DPATCH=... -DWORK=... -DKEYS=<folder of the scripts> -DSEED=...
#         -DOUT=... -P this
# With -DGOLDEN=<folder> the run is in the program's window on an X server
# instead (play_title.cmake), and the finished result screen must match
# <folder>/title_program_result_defeat.png.
include(${CMAKE_CURRENT_LIST_DIR}/play_patch.cmake)
play_patch_run(${WORK} ${PATCH})
set(HOME ${WORK}/home)
set(OPTIONS --run ${WORK}/run)
# In a window this route's defeat comes later when floor play's frames go
# undrawn, which moves the result screen off its keys: it draws every frame
# from floor play on (the title and the prologue before it take the same key
# frames drawn or not).
if(GOLDEN)
  list(APPEND OPTIONS --draw-from-floor-play)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)

title_start(defeat title_result_defeat.keys)
# The crash report is named after the local time: YYYYMMDD-hhmmss.log.
file(GLOB crash_logs ${WORK}/run/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].log)
if(crash_logs)
  message(FATAL_ERROR "the run wrote a crash log: ${crash_logs}")
endif()
# The keys ended the prologue, not the harness.
if(transcript MATCHES "\nvisit: story scene closed\n" OR
   NOT transcript MATCHES "\nstory: ended\ndungeon: floor play, dungeon 1, floor 1\n")
  message(FATAL_ERROR "the prologue was not read to its end by the script's keys:\n${transcript}")
endif()
# Every hook line comes after the menu has closed, with no menu open.
string(FIND "${transcript}" "\nresult: closed\n" closed)
string(FIND "${transcript}" "\nhook: " first_hook)
if(closed EQUAL -1 OR first_hook EQUAL -1)
  message(FATAL_ERROR "the result menu never closed, or no closing hook ran:\n${transcript}")
endif()
if(first_hook LESS closed)
  message(FATAL_ERROR "a closing hook ran before the result menu had closed:\n${transcript}")
endif()
string(REGEX MATCHALL "\nhook: [a-z_]+, menus open [0-9]+" hooks "${transcript}")
foreach(hook ${hooks})
  if(NOT hook MATCHES ", menus open 0$")
    message(FATAL_ERROR "a closing hook ran with a menu open (${hook}):\n${transcript}")
  endif()
endforeach()

if(NOT transcript MATCHES "\nresult: open, outcome ([A-Za-z]+), dungeon ([0-9]+), turns ([0-9]+), score (-?[0-9]+)\n")
  message(FATAL_ERROR "the result menu named no result:\n${transcript}")
endif()
set(shown "outcome ${CMAKE_MATCH_1}, turns ${CMAKE_MATCH_3}, score ${CMAKE_MATCH_4}")
set(dungeon ${CMAKE_MATCH_2})
execute_process(COMMAND ${PLAY} --ranking --run ${WORK}/run
  OUTPUT_VARIABLE ranking ERROR_VARIABLE ranking_log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "savedata1.sav could not be read through the save manager (${rc}):\n${ranking}${ranking_log}")
endif()
if(ranking_log MATCHES ":(ERROR|FATAL):|Sanitizer|runtime error:")
  message(FATAL_ERROR "reading savedata1.sav logged an error:\n${ranking_log}")
endif()
if(NOT ranking MATCHES "ranking: dungeon ${dungeon}, place [0-9]+, ${shown}, ")
  message(FATAL_ERROR "the play record of savedata1.sav ranks no result of dungeon ${dungeon} with ${shown}:\n${ranking}")
endif()
message(STATUS "dungeon ${dungeon}: ${shown}, ranked in savedata1.sav")
