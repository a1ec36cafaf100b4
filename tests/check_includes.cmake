# Fails when a source includes upward or reaches the platform from outside
# it, and lists each offending include as "file:line: include (rule)".
#   -DSRC_DIR=<tree>/src   the layers: game -> engine -> vx, the platform beside them
#   -DAPP_DIR=<tree>/app   the program's main: it may include anything, nothing includes it
# Rules:
#   src/vx            includes neither engine/ nor game/
#   src/engine        does not include game/
#   src/platform      includes neither engine/ nor game/
#   src/game below app/ does not include game/app/
#   nothing in src/   includes the top-level app/
#   only src/platform (and the top-level app/) include platform headers:
#     src/platform's own, SDL, OpenGL, X11 and the operating system's
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
set(platform_header "^(platform/|SDL2?/|SDL\\.h$|SDL_|epoxy/|GL/|GLES|EGL/|X11/|linux/|sys/|unistd\\.h$|pthread\\.h$|dlfcn\\.h$|fcntl\\.h$|poll\\.h$|signal\\.h$|dirent\\.h$|termios\\.h$|execinfo\\.h$|spawn\\.h$|sched\\.h$|semaphore\\.h$|pwd\\.h$|windows\\.h$|libunwind|elfutils/)")

# The top-level app's files, named from src/ as app/<file> or as <file> alone.
file(GLOB_RECURSE app_files RELATIVE ${APP_DIR} ${APP_DIR}/*.h ${APP_DIR}/*.hpp ${APP_DIR}/*.cpp ${APP_DIR}/*.inl)

file(GLOB_RECURSE files RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.hpp ${SRC_DIR}/*.cpp ${SRC_DIR}/*.inl)
list(SORT files)
set(bad "")
foreach(rel IN LISTS files)
  file(STRINGS ${SRC_DIR}/${rel} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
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
    endif()
    if(rule)
      list(APPEND bad "src/${rel}:${number}: ${inc} (${rule})")
    endif()
  endforeach()
endforeach()
check_report(bad "include(s) against the layering")
