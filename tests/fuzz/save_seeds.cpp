// Writes starting inputs for the save fuzzers into three folders:
//   fuzz_save_seeds <slot folder> <config folder> <keyconfig folder>
// A slot (its play record with a ranking table of full results) and a
// config.sav as files (first byte 0) and as payloads (first byte 1), and the
// default and an edited keyconfig.json.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/saveimage.h"
#include "game/save/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "unit/support/ranking_tables.h"

namespace {

bool writeSeed(const std::string& path, uint8_t mode, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.put(static_cast<char>(mode));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writeBoth(const std::string& folder, const std::vector<uint8_t>& payload) {
  SaveImageBuffer image;
  if (!SaveImage::Build(payload, image)) return false;
  return writeSeed(folder + "/image", 0, {image.Data(), image.Data() + image.Size()}) &&
         writeSeed(folder + "/payload", 1, payload);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <slot folder> <config folder> <keyconfig folder>\n", argv[0]);
    return 2;
  }
  PlayRecord play;
  play.SetClock([] { return uint64_t{1}; });
  play.FindOrAddCharacterPlayRecord(45).playTime = 3600;
  play.FindOrAddCharacterRecord(51);
  orrin::test::FillRankingTable(play.Ranking(), {1, 4}, 10, 2);
  GameData data(play, [] { return 7u; });
  data.Reset();
  data.AddPartyMember(51);
  BinaryWriter slot, scratch;
  play.Write(scratch);
  slot.WriteBlob(scratch.Data());
  scratch.Clear();
  data.Write(scratch);
  slot.WriteBlob(scratch.Data());

  BinaryWriter config;
  scratch.Clear();
  GameSetting().Write(scratch);
  config.WriteBlob(scratch.Data());

  GameKeyConfigSetting keys;
  const std::string defaults = keys.WriteJson();
  keys.SetBinding(GameKeyConfigSetting::Keyboard, 0, {112, 27});
  keys.stickDeadZone = 0.5;
  const bool ok = writeBoth(argv[1], slot.Data()) && writeBoth(argv[2], config.Data()) &&
                  static_cast<bool>(std::ofstream(std::string(argv[3]) + "/defaults.json") << defaults) &&
                  static_cast<bool>(std::ofstream(std::string(argv[3]) + "/edited.json") << keys.WriteJson());
  if (!ok) std::fprintf(stderr, "fuzz_save_seeds: writing the seeds failed\n");
  return ok ? 0 : 1;
}
