# Builds the sample archives and their half-size data a second time into a
# fresh folder and compares them byte for byte with the ones the build laid
# into the run folder.
#   cmake -DCONTENT_DIR=... -DRUN_DIR=... -DWORK_DIR=... -DVEXA_PACK=... -DTEXTPOOL_BUILD=... -DSFXSYNTH=...
#         -DBMFONT_BUILD=... -DSHEET_BUILD=... -DIMAGE_BUILD=... -DMOVIE_BUILD=... -DSUB0_BUILD=... -DICONSHEET_BUILD=...
#         -DEFFECTART_BUILD=... -DTILE_BUILD=... -DTILEDMAP_BUILD=... -DMINIMAP_ATLAS_BUILD=...
#         -DMAPITEM_SHEET_BUILD=... -DLANDFORM_SHEET_BUILD=... -DTITLE_ATLAS_BUILD=... -DCONDITION_ICON_BUILD=...
#         -DMENU_ART_BUILD=...
#         -P this
file(REMOVE_RECURSE ${WORK_DIR})
set(obj ${WORK_DIR}/content-obj)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()

# The intermediates, as content/CMakeLists.txt makes them.
run(${TEXTPOOL_BUILD} ${CONTENT_DIR}/text/keys.tsv ${obj}/text/keys.msgpack)
file(GLOB scores ${CONTENT_DIR}/audio/*.sfx)
foreach(score ${scores})
  get_filename_component(clip ${score} NAME)
  string(REGEX REPLACE "\\.sfx$" "" clip ${clip})
  run(${SFXSYNTH} ${score} ${obj}/audio/${clip})
endforeach()
run(${BMFONT_BUILD} ${CONTENT_DIR}/fonts/fonts.json ${obj}/fonts)
foreach(sheet 0 1 2 3 4 5 6)
  run(${SHEET_BUILD} ${CONTENT_DIR}/art/sheets/actor_00${sheet}.json ${obj}/actor_tp/${sheet})
endforeach()
file(MAKE_DIRECTORY ${obj}/art/half)
foreach(image ui_stub ui_plate ui_number_digits ui_common)
  run(${IMAGE_BUILD} ${CONTENT_DIR}/art/recipes/${image}.json ${obj}/art/${image}.png ${obj}/art/half/${image}.png)
endforeach()
file(GLOB recipes ${CONTENT_DIR}/art/adventure/*.json)
file(MAKE_DIRECTORY ${obj}/adventure)
foreach(recipe ${recipes})
  get_filename_component(image ${recipe} NAME_WE)
  run(${IMAGE_BUILD} ${recipe} ${obj}/adventure/${image}.png)
endforeach()
run(${ICONSHEET_BUILD} ${obj}/art/common_icons.png ${obj}/art/half/common_icons.png)
run(${MINIMAP_ATLAS_BUILD} ${obj}/art/minimap_atlas.png ${obj}/art/half/minimap_atlas.png)
run(${TITLE_ATLAS_BUILD} ${obj}/art/title_atlas.png ${obj}/art/half/title_atlas.png)
run(${MENU_ART_BUILD} ${obj}/art/menu)
file(MAKE_DIRECTORY ${obj}/object_item/half)
run(${MAPITEM_SHEET_BUILD} ${obj}/object_item)
file(MAKE_DIRECTORY ${obj}/object_landform/half)
run(${LANDFORM_SHEET_BUILD} ${obj}/object_landform)
file(MAKE_DIRECTORY ${obj}/status_effects/half)
run(${CONDITION_ICON_BUILD} ${obj}/status_effects)
file(MAKE_DIRECTORY ${obj}/anim_effects)
run(${EFFECTART_BUILD} ${obj}/anim_effects)
foreach(folder anim_effects cutin floor_announce)
  file(GLOB recipes ${CONTENT_DIR}/art/${folder}/*.json)
  file(MAKE_DIRECTORY ${obj}/${folder})
  foreach(recipe ${recipes})
    get_filename_component(image ${recipe} NAME_WE)
    run(${IMAGE_BUILD} ${recipe} ${obj}/${folder}/${image}.png)
  endforeach()
endforeach()

file(MAKE_DIRECTORY ${obj}/tiles)
foreach(style cave crystal)
  run(${TILE_BUILD} ${CONTENT_DIR}/art/tiles/mapchip_${style}.json ${obj}/tiles/mapchip_${style}_main.png
      ${obj}/tiles/mapchip_${style}_water.png)
endforeach()
file(MAKE_DIRECTORY ${obj}/maps/town)
run(${TILEDMAP_BUILD} ${CONTENT_DIR}/maps/town.txt ${obj}/maps/town/town.bin ${obj}/maps/town)

file(MAKE_DIRECTORY ${obj}/movies)
foreach(movie movie01 movie02 movie05)
  run(${MOVIE_BUILD} ${CONTENT_DIR}/movies/${movie}.json ${obj}/movies/${movie}.webm)
  run(${SUB0_BUILD} ${CONTENT_DIR}/movies/${movie}.txt ${obj}/subtitles/${movie}.sub)
endforeach()

file(GLOB_RECURSE manifests RELATIVE ${CONTENT_DIR}/groups ${CONTENT_DIR}/groups/*.json)
if(NOT manifests)
  message(FATAL_ERROR "no manifests under ${CONTENT_DIR}/groups")
endif()
foreach(manifest ${manifests})
  string(REGEX REPLACE "\\.json$" "" archive ${manifest})  # <folder>/<archive>
  run(${VEXA_PACK} ${CONTENT_DIR}/groups/${manifest} ${WORK_DIR}/data/${archive} ${CONTENT_DIR} ${obj}
      --half ${WORK_DIR}/data_half/${archive})
  set(compared data/${archive})
  if(EXISTS ${RUN_DIR}/data_half/${archive} OR EXISTS ${WORK_DIR}/data_half/${archive})
    list(APPEND compared data_half/${archive})
  endif()
  foreach(file ${compared})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${RUN_DIR}/${file} ${WORK_DIR}/${file}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "${file} differs between two builds")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
