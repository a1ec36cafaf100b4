# The font builder's extra face: it draws the code points its charset adds
# after the font's own glyphs, a code point both charsets list comes from the
# font's own face, and a code point the extra face lacks stops the build
# naming it.
# cmake -DBMFONT_BUILD=... -DWORK_DIR=... -P check_bmfont_extra.cmake
set(dejavu /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(kana /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Own: "A" (0x41); extra: "A" again and hiragana "a" (0x3042).
file(WRITE ${WORK_DIR}/own.txt "0x41\n")
file(WRITE ${WORK_DIR}/extra.txt "# kana\n0x3042\n0x41\n")
file(WRITE ${WORK_DIR}/missing.txt "0x3042\n0xE000\n")
file(WRITE ${WORK_DIR}/good.json
     "{\"fonts\": [{\"ttf\": \"${dejavu}\", \"size\": 10, \"charset\": \"own.txt\", \"extra\": {\"ttf\": \"${kana}\", \"charset\": \"extra.txt\"}}]}")
file(WRITE ${WORK_DIR}/bad.json
     "{\"fonts\": [{\"ttf\": \"${dejavu}\", \"size\": 10, \"charset\": \"own.txt\", \"extra\": {\"ttf\": \"${kana}\", \"charset\": \"missing.txt\"}}]}")

execute_process(COMMAND ${BMFONT_BUILD} ${WORK_DIR}/good.json ${WORK_DIR}/good RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the font with an extra face was refused (${rc}): ${err}")
endif()
# advances.tsv lists the glyphs in their page order: the own face's "A", "@"
# and U+3000 by code point, then the extra face's hiragana; "A" only once.
file(STRINGS ${WORK_DIR}/good/0/advances.tsv rows)
set(ids)
foreach(row ${rows})
  string(REGEX REPLACE "\t.*" "" id "${row}")
  list(APPEND ids ${id})
endforeach()
if(NOT ids STREQUAL "64;65;12288;12354")
  message(FATAL_ERROR "glyph order ${ids}, expected 64;65;12288;12354 (@, A, U+3000, then U+3042)")
endif()

execute_process(COMMAND ${BMFONT_BUILD} ${WORK_DIR}/bad.json ${WORK_DIR}/bad RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a code point missing from the extra face was accepted")
endif()
if(NOT err MATCHES "no glyph for code point 57344, which missing.txt lists")
  message(FATAL_ERROR "the refusal does not name the missing code point: ${err}")
endif()
