# Shared by the patch checks (included): a run folder of links to the build's
# run folder with a patch folder laid over the sample data.

# Links <run>/<entry> to each of RUN_DIR's entries but the logs a game started
# by hand there has written (a crash report, YYYYMMDD-hhmmss.log): a check that
# looks for its own run's crash log must not find another run's.
function(play_link_run_entries run)
  file(GLOB entries RELATIVE ${RUN_DIR} ${RUN_DIR}/*)
  foreach(entry ${entries})
    if(NOT entry MATCHES "\\.log$")
      file(CREATE_LINK ${RUN_DIR}/${entry} ${run}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Makes <work>/run: links to RUN_DIR's entries and 1_01/data/default/dungeon.spk
# packed by PACK from <patch> (its dungeon.spk.json). <work> is emptied first;
# <work>/home is made for the visit's home folder.
function(play_patch_run work patch)
  file(REMOVE_RECURSE ${work})
  set(run ${work}/run)
  file(MAKE_DIRECTORY ${run}/1_01/data/default ${work}/home ${work}/obj)
  play_link_run_entries(${run})
  execute_process(COMMAND ${PACK} ${patch}/dungeon.spk.json ${run}/1_01/data/default/dungeon.spk ${patch} ${work}/obj
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the patch folder's dungeon.spk could not be packed (${rc}): ${err}")
  endif()
endfunction()

# Makes <work>/run of links to RUN_DIR's entries with the sample data's
# archive <archive> (a file of 1_01/data/default) packed by PACK from its
# manifest in CONTENT, each of its files taken from <patch> where the folder
# has one of that name. <work> is emptied first; <work>/home is made.
function(play_patch_archive_run work patch archive)
  file(REMOVE_RECURSE ${work})
  set(run ${work}/run)
  file(MAKE_DIRECTORY ${run}/1_01/data/default ${work}/home ${work}/obj ${work}/patch)
  play_link_run_entries(${run})
  file(READ ${CONTENT}/groups/default/${archive}.json manifest)
  string(JSON count LENGTH "${manifest}" files)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${manifest}" files ${i} name)
    string(JSON source GET "${manifest}" files ${i} src)
    if(EXISTS ${patch}/${name})
      file(COPY_FILE ${patch}/${name} ${work}/patch/${name})
    else()
      file(COPY_FILE ${CONTENT}/${source} ${work}/patch/${name})
    endif()
    string(JSON manifest SET "${manifest}" files ${i} src "\"${name}\"")
  endforeach()
  file(WRITE ${work}/patch/${archive}.json "${manifest}")
  execute_process(COMMAND ${PACK} ${work}/patch/${archive}.json ${run}/1_01/data/default/${archive} ${work}/patch
                  ${work}/obj RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the patch folder's ${archive} could not be packed (${rc}): ${err}")
  endif()
endfunction()

# Makes <work>/run as play_patch_run does, with sample content files that
# end in a few lines of a check's own: after <work> come pairs of a file name
# of dungeon.spk and a tail file; the packed file is the sample content's file
# of that name (found through CONTENT's manifest) followed by the tail, so a
# check plays the game's own floor or route table with a change of its own.
function(play_patch_tails_run work)
  set(manifest_file ${CONTENT}/groups/default/dungeon.spk.json)
  file(READ ${manifest_file} manifest)
  string(JSON count LENGTH "${manifest}" files)
  math(EXPR last "${count} - 1")
  set(patch ${work}.patch)
  file(REMOVE_RECURSE ${patch})
  file(MAKE_DIRECTORY ${patch})
  set(entries)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name tail)
    set(source)
    foreach(i RANGE ${last})
      string(JSON entry_name GET "${manifest}" files ${i} name)
      if(entry_name STREQUAL name)
        string(JSON source GET "${manifest}" files ${i} src)
      endif()
    endforeach()
    if(NOT source)
      message(FATAL_ERROR "dungeon.spk has no file ${name} (${manifest_file})")
    endif()
    file(READ ${CONTENT}/${source} own)
    file(READ ${tail} added)
    file(WRITE ${patch}/${name} "${own}\n${added}")
    list(APPEND entries "{\"name\": \"${name}\", \"src\": \"${name}\", \"pack\": \"zstd\"}")
  endwhile()
  string(JOIN ",\n    " listed ${entries})
  file(WRITE ${patch}/dungeon.spk.json "{\n  \"files\": [\n    ${listed}\n  ]\n}\n")
  play_patch_run(${work} ${patch})
endfunction()

# The starts of a check through the title (play_title.cmake) on such a run
# folder: the pairs of play_patch_tails_run, the home folder <WORK>/home and
# the harness's run status on every status line.
macro(play_title_over_tails)
  play_patch_tails_run(${WORK} ${ARGN})
  set(HOME ${WORK}/home)
  set(OPTIONS --run ${WORK}/run --run-status)
  include(${CMAKE_CURRENT_LIST_DIR}/play_title.cmake)
endmacro()
