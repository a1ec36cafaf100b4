# The image builder's digit sets refuse a recipe that cannot be drawn as
# written, naming the operation and why, and write no picture.
# cmake -DIMAGE_BUILD=... -DWORK_DIR=... -P check_image_digits.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ten "[0,0,10,12],[10,0,20,12],[20,0,30,12],[30,0,40,12],[40,0,50,12],[50,0,60,12],[60,0,70,12],[70,0,80,12],[80,0,90,12],[90,0,100,12]")
set(separator "[100,0,108,12]")
# name | size | stroke | separator | cells | the refusal
set(cases
  "wide|[11,10]|1|[2,4,6]|${ten},${separator}|the digits are larger than their cells"
  "thick|[6,10]|3|[2,4,6]|${ten},${separator}|a digit box too small for its strokes"
  "low separator|[6,10]|1|[2,4,9]|${ten},${separator}|the separator does not fit its cell"
  "wide separator|[6,10]|1|[9,9,0]|${ten},${separator}|the separator does not fit its cell"
  "off the picture|[6,10]|1|[2,4,6]|${ten},[100,0,120,12]|a cell's right edge 120 is outside 0 to 112"
  "empty cell|[6,10]|1|[2,4,6]|[5,0,5,12],${ten}|a cell has no area"
  "absurd stroke|[6,10]|800000000|[2,4,6]|${ten},${separator}|the stroke 800000000 is outside 0 to 112"
  "fractional size|[6.5,10]|1|[2,4,6]|${ten},${separator}|the digits' width is not a whole number"
  "no separator|[6,10]|1|[2,4,6]|${ten}|a digit set has 11 cells")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 size)
  list(GET fields 2 stroke)
  list(GET fields 3 sep)
  list(GET fields 4 cells)
  list(GET fields 5 expected)
  string(REPLACE " " "_" file "${name}")
  file(WRITE ${WORK_DIR}/${file}.json "{\"width\": 112, \"height\": 16, \"ops\": [{\"op\": \"digits\", \"size\": ${size}, \"stroke\": ${stroke}, \"separator\": ${sep}, \"color\": \"#ffffffff\", \"cells\": [${cells}]}]}")
  execute_process(COMMAND ${IMAGE_BUILD} ${WORK_DIR}/${file}.json ${WORK_DIR}/${file}.png RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR EXISTS ${WORK_DIR}/${file}.png)
    message(FATAL_ERROR "${name}: the recipe was drawn (${rc})")
  endif()
  if(NOT err MATCHES "operation \"digits\": ${expected}")
    message(FATAL_ERROR "${name}: the refusal does not say \"${expected}\": ${err}")
  endif()
endforeach()
