# Third-party libraries, all from Debian packages (see setup.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
# Crash report: stack walking and symbols.
pkg_check_modules(LIBUNWIND REQUIRED IMPORTED_TARGET libunwind)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# The content tools encode the sample music as Ogg Vorbis; tests encode test clips.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
# Movies: VP8/VP9 through libvpx, Opus and Vorbis sound, libwebm's callback parser (no .pc file).
pkg_check_modules(VPX REQUIRED IMPORTED_TARGET vpx)
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis)
find_library(WEBM_LIBRARY webm REQUIRED)
find_path(WEBM_INCLUDE_DIR webm/webm_parser.h REQUIRED)
add_library(webm_parser INTERFACE IMPORTED)
target_link_libraries(webm_parser INTERFACE ${WEBM_LIBRARY})
target_include_directories(webm_parser INTERFACE ${WEBM_INCLUDE_DIR})
find_package(fmt REQUIRED)
# MessagePack (header-only msgpack-cxx): sprite-sheet frame lists.
find_path(MSGPACK_INCLUDE_DIR msgpack.hpp REQUIRED)
# FreeType: the font builder rasterises the sample fonts.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(nlohmann_json REQUIRED)

if(ORRIN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORRIN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Platform layer: SDL2 for windows, events, audio and pads; OpenGL through libepoxy.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Debug UI.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(ZLIB REQUIRED)
