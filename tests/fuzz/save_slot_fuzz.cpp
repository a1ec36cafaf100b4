// libFuzzer target: a save slot file. The first byte picks how the rest is
// used: as the file itself (the image decoder meets every header and frame),
// or as a payload that is compressed into a good image first (the play record
// and GameData readers meet every payload through the decoder). A decode
// either finds the payload damaged or reads it whole; whatever it left in the
// records is written again, and that payload must write the same bytes again
// (and read whole, when the first did); the title's summary of it and its place name (over a
// small route table, so that most dungeons and floors lie outside it: the
// empty name) are made too.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/save/saveimage.h"
#include "game/files/binaryio.h"
#include "game/save/savemanager.h"
#include "game/scene/titlescene.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace {

const RouteDescSet& fuzzRoutes() {
  static const RouteDescSet routes = [] {
    static constexpr char kChunk[] =
        "RouteDescTable = { {name = 'Home', floor_count = {1, 1}, caution_turn_count = {1, 2, 3}},"
        " {name = 'Forest', floor_count = {5, 5}, caution_turn_count = {1, 2, 3}} }\n"
        "RouteClearResultMessage = {}\nZoneDescTable = { {1, 3, 5, 0, 'Deep Forest'} }\n";
    RouteDescSet set;
    ScriptManager scripts;
    if (!scripts.Initialize()) __builtin_trap();
    scripts.OpenLibraries(ScriptManager::LibTable);
    if (!set.LoadChunk(&scripts, kChunk, std::strlen(kChunk), "fuzz routes")) __builtin_trap();
    return set;
  }();
  return routes;
}

// The slot payload's records read as a slot decode reads them (`whole` when
// no fault was found) and written back as a payload.
std::vector<uint8_t> reencode(BinaryReader& payload, bool& whole) {
  PlayRecord play;
  play.SetClock([] { return uint64_t{1}; });
  GameData data(play, [] { return 7u; });
  whole = CSaveManager::ReadSlotRecords(payload, play, data).empty();
  // Read whole means to its last byte, with no fault on the way.
  if (whole && (payload.Damaged() || payload.Remaining() != 0)) __builtin_trap();
  const SlotSummary summary = CSaveManager::Summarize(play, data);
  const std::string place = CTitleScene::PlaceName(fuzzRoutes(), summary);
  if (summary.currentDungeon >= 2 && !place.empty()) __builtin_trap();
  return CSaveManager::WriteSlotRecords(play, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Refusals are logged; thousands of lines a second would only slow the run.
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  static_cast<void>(quiet);
  if (size == 0) return 0;
  SaveImageBuffer image;
  if ((data[0] & 1) == 0) {
    image.Assign(std::span(data + 1, size - 1));
  } else if (!SaveImage::Build(std::span(data + 1, size - 1), image)) {
    return 0;
  }
  BinaryReader payload;
  if (!SaveImage::Decode(image.Bytes(), "fuzz slot", payload)) return 0;
  bool whole = false;
  const std::vector<uint8_t> once = reencode(payload, whole);
  SaveImageBuffer again;
  if (!SaveImage::Build(once, again)) __builtin_trap();
  BinaryReader second;
  if (!SaveImage::Decode(again.Bytes(), "fuzz slot again", second)) __builtin_trap();
  // What a whole decode left, written again, reads whole again.
  bool wholeAgain = false;
  if (reencode(second, wholeAgain) != once || (whole && !wholeAgain)) __builtin_trap();
  return 0;
}
