# Shared by the patch checks (included): a run folder of links to the build's
# run folder with a patch folder laid over the sample data.

# Makes <work>/run: links to RUN_DIR's entries and 1_01/data/default/dungeon.spk
# packed by PACK from <patch> (its dungeon.spk.json). <work> is emptied first;
# <work>/home is made for the visit's home folder.
function(play_patch_run work patch)
  file(REMOVE_RECURSE ${work})
  set(run ${work}/run)
  file(MAKE_DIRECTORY ${run}/1_01/data/default ${work}/home ${work}/obj)
  file(GLOB entries RELATIVE ${RUN_DIR} ${RUN_DIR}/*)
  foreach(entry ${entries})
    file(CREATE_LINK ${RUN_DIR}/${entry} ${run}/${entry} SYMBOLIC)
  endforeach()
  execute_process(COMMAND ${PACK} ${patch}/dungeon.spk.json ${run}/1_01/data/default/dungeon.spk ${patch} ${work}/obj
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the patch folder's dungeon.spk could not be packed (${rc}): ${err}")
  endif()
endfunction()
