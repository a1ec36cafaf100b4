# orrin-play-check --alike on pictures drawn from the recipes of play/alike
# (orrin-image-build): a softer copy of a screen passes, a part drawn at
# twice its size or moved by 16 pixels fails naming a block, and a mark that
# only one picture shows passes only where it is excepted.
#   cmake -DCHECK=<orrin-play-check> -DIMAGE_BUILD=<orrin-image-build> -DRECIPES=<play/alike> -DWORK=<folder> -P this
# Empty fields of the cases are kept as list items.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(name base softer twice moved marked)
  execute_process(COMMAND ${IMAGE_BUILD} ${RECIPES}/${name}.json ${WORK}/${name}.png RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}.json does not render: ${err}")
  endif()
endforeach()
# <picture>|<more arguments>|<status>|<regex of the output>
set(cases
  "softer||0|the most different block"
  "twice||1|differ by [0-9.]+ in the block at [0-9]+,[0-9]+"
  "moved||1|differ by [0-9.]+ in the block at 64,64"
  "marked||1|differ by [0-9.]+ in the block at 192,0"
  "marked|--except 192,0,256,32|0|the most different block")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 picture)
  list(GET fields 1 more)
  list(GET fields 2 want)
  list(GET fields 3 pattern)
  separate_arguments(more UNIX_COMMAND "${more}")
  execute_process(COMMAND ${CHECK} --alike ${WORK}/base.png ${WORK}/${picture}.png ${more}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL want OR NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "--alike against ${picture}.png ${more}: exit ${rc}, not ${want}, or no \"${pattern}\":\n${out}${err}")
  endif()
endforeach()
