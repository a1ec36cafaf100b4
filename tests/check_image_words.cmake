# The image builder's words: a line that fits is drawn centred in its box; a
# recipe whose words cannot be drawn as written is refused, naming the
# operation and why, and no picture is written.
# cmake -DIMAGE_BUILD=... -DFACE=<a TrueType file> -DWORK_DIR=... -P check_image_words.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(words_recipe file face box text)
  file(WRITE ${WORK_DIR}/${file}.json "{\"width\": 64, \"height\": 24, \"ops\": [{\"op\": \"words\", \"face\": \"${face}\", \"rect\": ${box}, \"text\": \"${text}\", \"size\": 16, \"color\": \"#ffffffff\"}]}")
endfunction()

words_recipe(fits ${FACE} "[0, 0, 64, 24]" "Floor")
execute_process(COMMAND ${IMAGE_BUILD} ${WORK_DIR}/fits.json ${WORK_DIR}/fits.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/fits.png)
  message(FATAL_ERROR "a line that fits was not drawn (${rc}): ${err}")
endif()

# name | face | box | text | the refusal
set(cases
  "too wide|${FACE}|[0, 0, 20, 24]|Upper Galleries|\"Upper Galleries\" is [0-9]+ pixels wide at [0-9]+, wider than its [0-9]+"
  "no such face|${WORK_DIR}/none.ttf|[0, 0, 64, 24]|Floor|none.ttf: FreeType cannot open it"
  "a character the face lacks|${FACE}|[0, 0, 64, 24]|漢|has no character 28450")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 face)
  list(GET fields 2 box)
  list(GET fields 3 text)
  list(GET fields 4 expected)
  string(REPLACE " " "_" file "${name}")
  words_recipe(${file} ${face} "${box}" "${text}")
  execute_process(COMMAND ${IMAGE_BUILD} ${WORK_DIR}/${file}.json ${WORK_DIR}/${file}.png RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR EXISTS ${WORK_DIR}/${file}.png)
    message(FATAL_ERROR "${name}: the recipe was drawn (${rc})")
  endif()
  if(NOT err MATCHES "operation \"words\": .*${expected}")
    message(FATAL_ERROR "${name}: the refusal does not say \"${expected}\": ${err}")
  endif()
endforeach()
