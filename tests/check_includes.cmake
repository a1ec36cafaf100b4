# Fails when a source includes upward or reaches the platform from outside
# it, and lists each offending include as "file:line: include (rule)".
#   -DSRC_DIR=<tree>/src      the layers: game -> engine -> vx, the platform beside them
#   -DAPP_DIR=<tree>/app      the program's main: it may include anything, nothing includes it
#   -DALLOW_LIST=<file>       optional: game includes across its layers that stay for now
# Rules:
#   src/vx            includes neither engine/ nor game/
#   src/engine        does not include game/
#   src/platform      includes neither engine/ nor game/
#   src/game below app/ does not include game/app/
#   nothing in src/   includes the top-level app/
#   only src/platform (and the top-level app/) include platform headers:
#     src/platform's own, SDL, OpenGL, X11 and the operating system's
#   src/game's folders stand in layers, each including only its own layer and
#     the ones below it (the table below); a folder not in the table fails, so
#     a new folder is placed before it is used
#   inside a layer, a folder set below another (game_beneath) includes
#     nothing of it: the command vocabulary stays below the actions
#
# The allow-list names includes that cross the game's layers and cannot be cut
# yet, one a line, with the reason:
#   src/game/<folder>/<file>: game/<folder>/<header> -- <why it stays>
# An entry matches the include wherever it stands in the file. An entry with
# no reason, or naming an include the file no longer has, fails the check: the
# list only shrinks and stays true.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
set(platform_header "^(platform/|SDL2?/|SDL\\.h$|SDL_|epoxy/|GL/|GLES|EGL/|X11/|linux/|sys/|unistd\\.h$|pthread\\.h$|dlfcn\\.h$|fcntl\\.h$|poll\\.h$|signal\\.h$|dirent\\.h$|termios\\.h$|execinfo\\.h$|spawn\\.h$|sched\\.h$|semaphore\\.h$|pwd\\.h$|windows\\.h$|libunwind|elfutils/)")

# The game's layers from the bottom; a folder includes its own layer and below.
set(game_layer_names "data" "drawing services" "rules" "screens" "scene and app")
set(game_layer_0 files save state dictionaries script store resource sound)
set(game_layer_1 services render anim posteffect movie art)
set(game_layer_2 actor item dungeon action attack condition battle map command)
set(game_layer_3 ui menu adventure title)
set(game_layer_4 scene app)
foreach(layer RANGE 4)
  foreach(folder IN LISTS game_layer_${layer})
    set(layer_of_${folder} ${layer})
  endforeach()
endforeach()
# Inside a layer, "<folder>:<above>": <folder> includes nothing of <above>.
set(game_beneath command:action)
foreach(pair IN LISTS game_beneath)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 below)
  list(GET pair 1 above)
  list(APPEND above_of_${below} ${above})
endforeach()

# A file's lines as a list. file(STRINGS) would join the lines after an
# unbalanced "[" (as in a comment on a half-open range) into one element and
# hide their includes, so the characters a list treats apart are masked first.
function(read_lines path out)
  file(READ ${path} content)
  foreach(special "\\" ";" "[" "]")
    string(REPLACE "${special}" "_" content "${content}")
  endforeach()
  string(REPLACE "\n" ";" content "${content}")
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

# The top-level app's files, named from src/ as app/<file> or as <file> alone.
file(GLOB_RECURSE app_files RELATIVE ${APP_DIR} ${APP_DIR}/*.h ${APP_DIR}/*.hpp ${APP_DIR}/*.cpp ${APP_DIR}/*.inl)

# The allow-list: "file|include" keys, each marked unused until an include matches it.
set(allowed "")
set(bad "")
if(ALLOW_LIST)
  read_lines(${ALLOW_LIST} entries)
  set(number 0)
  foreach(entry IN LISTS entries)
    math(EXPR number "${number} + 1")
    if(entry MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(entry MATCHES "^(src/game/[^: ]+): (game/[^ ]+) -- [^ ].*$")
      list(APPEND allowed "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    else()
      list(APPEND bad "${ALLOW_LIST}:${number}: not \"<file>: <include> -- <why>\"")
    endif()
  endforeach()
endif()
set(used "")

file(GLOB_RECURSE files RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.hpp ${SRC_DIR}/*.cpp ${SRC_DIR}/*.inl)
list(SORT files)
foreach(rel IN LISTS files)
  # The file's game layer, if it is in the game.
  set(own_layer "")
  if(rel MATCHES "^game/([^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
    if(DEFINED layer_of_${folder})
      set(own_layer ${layer_of_${folder}})
    else()
      list(APPEND bad "src/${rel}: game/${folder}/ stands in no layer of tests/check_includes.cmake")
    endif()
  endif()
  read_lines(${SRC_DIR}/${rel} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    set(inc_layer "")
    set(inc_folder "")
    if(inc MATCHES "^game/([^/]+)/")
      # A folder that stands in no layer is reported where its own files are.
      set(inc_folder "${CMAKE_MATCH_1}")
      set(inc_layer "${layer_of_${inc_folder}}")
    endif()
    set(rule "")
    set(app_file FALSE)
    if(inc IN_LIST app_files AND NOT EXISTS ${SRC_DIR}/${inc})
      set(app_file TRUE)
    endif()
    if(inc MATCHES "^app/" OR app_file)
      set(rule "nothing in src/ includes the top-level app/")
    elseif(rel MATCHES "^vx/" AND inc MATCHES "^(engine|game)/")
      set(rule "vx includes neither engine nor game")
    elseif(rel MATCHES "^engine/" AND inc MATCHES "^game/")
      set(rule "engine does not include game")
    elseif(rel MATCHES "^platform/" AND inc MATCHES "^(engine|game)/")
      set(rule "the platform includes neither engine nor game")
    elseif(rel MATCHES "^game/" AND NOT rel MATCHES "^game/app/" AND inc MATCHES "^game/app/")
      set(rule "nothing below game/app includes game/app")
    elseif(NOT rel MATCHES "^platform/" AND inc MATCHES "${platform_header}")
      set(rule "only src/platform includes platform headers")
    elseif(NOT own_layer STREQUAL "" AND NOT inc_layer STREQUAL "")
      if(inc_layer GREATER own_layer)
        if("src/${rel}|${inc}" IN_LIST allowed)
          list(APPEND used "src/${rel}|${inc}")
        else()
          list(GET game_layer_names ${own_layer} own_name)
          list(GET game_layer_names ${inc_layer} inc_name)
          set(rule "${own_name} do not include ${inc_name}")
        endif()
      elseif(inc_folder IN_LIST above_of_${folder})
        set(rule "${folder}/ stands below ${inc_folder}/")
      endif()
    endif()
    if(rule)
      list(APPEND bad "src/${rel}:${number}: ${inc} (${rule})")
    endif()
  endforeach()
endforeach()
foreach(entry IN LISTS allowed)
  if(NOT entry IN_LIST used)
    string(REPLACE "|" ": " shown "${entry}")
    list(APPEND bad "${ALLOW_LIST}: ${shown} is allowed but no longer included: remove the line")
  endif()
endforeach()
check_report(bad "include(s) against the layering")
