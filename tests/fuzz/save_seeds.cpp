// Writes starting inputs for the save fuzzers into three folders:
//   fuzz_save_seeds <slot folder> <config folder> <keyconfig folder>
// A slot (its play record with a ranking table of full results) and a
// config.sav as files (first byte 0) and as payloads (first byte 1), and the
// default and an edited keyconfig.json. The slot also comes damaged in the
// ways a decode must notice: header versions no record reads, half its
// payload compressed again, fields and counts of 0xFFFFFFF0, blob lengths of
// 0x7FFFFFFF and 0xFFFFFFFF.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/saveimage.h"
#include "game/save/savemanager.h"
#include "game/files/binaryio.h"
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

bool writeBoth(const std::string& folder, const std::vector<uint8_t>& payload, const std::string& name = "") {
  SaveImageBuffer image;
  if (!SaveImage::Build(payload, image)) return false;
  return writeSeed(folder + "/image" + name, 0, {image.Data(), image.Data() + image.Size()}) &&
         writeSeed(folder + "/payload" + name, 1, payload);
}

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t getU32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// The slot damaged as a decode must notice.
bool writeDamagedSlots(const std::string& folder, const std::vector<uint8_t>& payload) {
  SaveImageBuffer good;
  if (!SaveImage::Build(payload, good)) return false;
  const std::vector<uint8_t> image(good.Data(), good.Data() + good.Size());
  bool ok = true;
  for (uint32_t version : {0u, 1u, 6u, 0xFFFFFFFFu}) {
    std::vector<uint8_t> b = image;
    putU32(b, 12, version);
    ok = ok && writeSeed(folder + "/image-version-" + std::to_string(version), 0, b);
  }
  ok = ok && writeBoth(folder, {payload.begin(), payload.begin() + payload.size() / 2}, "-half");
  // The game data's blob, and in it the 14 scalars (44 bytes) the record opens with.
  const size_t data = 4 + getU32(payload, 0) + 4;
  for (size_t field : {size_t{0}, size_t{4}, size_t{8}, size_t{16}, size_t{40}}) {
    std::vector<uint8_t> b = payload;
    putU32(b, data + field, 0xFFFFFFF0u);
    ok = ok && writeBoth(folder, b, "-field-" + std::to_string(field));
  }
  for (uint32_t length : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<uint8_t> first = payload, second = payload;
    putU32(first, 0, length);
    putU32(second, data - 4, length);
    ok = ok && writeBoth(folder, first, "-play-blob-" + std::to_string(length)) &&
         writeBoth(folder, second, "-data-blob-" + std::to_string(length));
  }
  return ok;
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
  const std::vector<uint8_t> slot = CSaveManager::WriteSlotRecords(play, data);

  BinaryWriter config, scratch;
  GameSetting().Write(scratch);
  config.WriteBlob(scratch.Data());

  GameKeyConfigSetting keys;
  const std::string defaults = keys.WriteJson();
  keys.SetBinding(GameKeyConfigSetting::Keyboard, 0, {112, 27});
  keys.stickDeadZone = 0.5;
  const bool ok = writeBoth(argv[1], slot) && writeDamagedSlots(argv[1], slot) &&
                  writeBoth(argv[2], config.Data()) &&
                  static_cast<bool>(std::ofstream(std::string(argv[3]) + "/defaults.json") << defaults) &&
                  static_cast<bool>(std::ofstream(std::string(argv[3]) + "/edited.json") << keys.WriteJson());
  if (!ok) std::fprintf(stderr, "fuzz_save_seeds: writing the seeds failed\n");
  return ok ? 0 : 1;
}
