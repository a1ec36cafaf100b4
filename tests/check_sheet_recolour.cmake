# The sheet builder's coloured copies: a copy of a sheet has the base's frame
# list and its pages with the named colours swapped (and its depfile names
# the base and its frame list); a copy that names a colour the base never
# draws, a key of its own, or a base that is a copy itself is refused with
# why, and writes no sheet.
# cmake -DSHEET_BUILD=... -DWORK_DIR=... -P check_sheet_recolour.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/frames.json "[{\"texture\": 0, \"frame\": [0, 0, 8, 8]}, {\"texture\": 0, \"frame\": [8, 0, 8, 8]}]")
file(WRITE ${WORK_DIR}/base.json "{\"pageWidth\": 16, \"pageHeight\": 8, \"frames\": \"frames.json\", \"pages\": [[
  {\"op\": \"rect\", \"rect\": [0, 0, 8, 8], \"color\": \"#3060c0ff\"},
  {\"op\": \"rect\", \"rect\": [8, 0, 8, 8], \"color\": \"#5a3a2aff\"}]]}")
function(build name)
  execute_process(COMMAND ${SHEET_BUILD} ${WORK_DIR}/${name}.json ${WORK_DIR}/${name} ${WORK_DIR}/${name}.d
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
build(base)
file(WRITE ${WORK_DIR}/copy.json "{\"comment\": \"the first colour swapped\", \"base\": \"base.json\",
  \"colours\": {\"#3060C0FF\": \"#a8452fff\"}}")
build(copy)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the copy was refused (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/base/frames.msgpack ${WORK_DIR}/copy/frames.msgpack
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the copy's frame list is not the base's")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/base/page_000.png ${WORK_DIR}/copy/page_000.png
                RESULT_VARIABLE differ)
if(differ EQUAL 0)
  message(FATAL_ERROR "the copy's page is the base's, no colour swapped")
endif()
file(READ ${WORK_DIR}/copy.d deps)
if(NOT deps STREQUAL "${WORK_DIR}/copy/frames.msgpack: ${WORK_DIR}/copy.json ${WORK_DIR}/base.json ${WORK_DIR}/frames.json\n")
  message(FATAL_ERROR "the depfile does not name the three files read: ${deps}")
endif()
# The swapped half of the copy is the other colour, the rest the base's.
file(WRITE ${WORK_DIR}/back.json "{\"base\": \"base.json\", \"colours\": {\"#3060c0ff\": \"#5a3a2aff\"}}")
build(back)
file(WRITE ${WORK_DIR}/plain.json "{\"pageWidth\": 16, \"pageHeight\": 8, \"frames\": \"frames.json\", \"pages\": [[
  {\"op\": \"rect\", \"rect\": [0, 0, 16, 8], \"color\": \"#5a3a2aff\"}]]}")
build(plain)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/back/page_000.png ${WORK_DIR}/plain/page_000.png
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "a colour swapped to the other is not drawn as one colour over the page")
endif()

# name | recipe | the refusal
set(cases
  "undrawn colour|{\"base\": \"base.json\", \"colours\": {\"#00ff00ff\": \"#a8452fff\"}}|the colour #00ff00ff is not drawn in"
  "own pages|{\"base\": \"base.json\", \"colours\": {}, \"pages\": []}|a coloured copy of a sheet has no key \"pages\""
  "copy of a copy|{\"base\": \"copy.json\", \"colours\": {}}|a base sheet has a base of its own"
  "bad colour|{\"base\": \"base.json\", \"colours\": {\"#3060c0ff\": \"blue\"}}|colour \"blue\" is not #rrggbb"
  "no base file|{\"base\": \"none.json\", \"colours\": {}}|none.json: cannot be opened")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 recipe)
  list(GET fields 2 expected)
  string(REPLACE " " "_" file "${name}")
  file(WRITE ${WORK_DIR}/${file}.json "${recipe}")
  build(${file})
  if(rc EQUAL 0 OR EXISTS ${WORK_DIR}/${file}/frames.msgpack)
    message(FATAL_ERROR "${name}: the sheet was built (${rc})")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the refusal does not say \"${expected}\": ${err}")
  endif()
endforeach()
