// libFuzzer target: "config.sav". The first byte picks whether the rest is
// the file or a payload compressed into a good image first. A decoded record
// must hold its values in range (a finite time scale 1 / gameSpeed) and read
// back its own blob whole and unchanged.
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/save/gamesetting.h"
#include "game/save/saveimage.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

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
  if (!SaveImage::Decode(image.Bytes(), "fuzz config.sav", payload)) return 0;
  BinaryReader blob;
  GameSetting setting;
  payload.ReadBlob(blob);
  setting.Read(blob);
  if (!std::isfinite(1.0f / setting.gameSpeed) || setting.gameSpeed < 1.0f || setting.gameSpeed > 2.0f) {
    __builtin_trap();
  }
  if (setting.musicVolume < 0 || setting.musicVolume > 100 || setting.miniMapMode > 3 || setting.textSpeed > 4) {
    __builtin_trap();
  }
  BinaryWriter once;
  setting.Write(once);
  GameSetting back;
  BinaryReader reader(once.Data(), 5);
  back.Read(reader);
  // What the game writes, it reads whole.
  if (reader.Damaged() || reader.Remaining() != 0) __builtin_trap();
  BinaryWriter twice;
  back.Write(twice);
  if (once.Data() != twice.Data()) __builtin_trap();
  return 0;
}
