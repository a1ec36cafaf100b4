// libFuzzer target: "keyconfig.json" text. Whatever the text, the bindings
// hold only known codes or -1, and the text they write reads back to the
// same bindings.
#include <cstdint>
#include <string_view>

#include "game/save/keyconfig.h"
#include "vx/system/logging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  static_cast<void>(quiet);
  GameKeyConfigSetting keys;
  keys.ReadJson(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text = keys.WriteJson();
  GameKeyConfigSetting back;
  if (!back.ReadJson(text)) __builtin_trap();
  for (int kind = 0; kind < GameKeyConfigSetting::KindCount; ++kind) {
    for (int key = 0; key < GameKeyConfigSetting::kGameKeyCount; ++key) {
      for (int16_t code : keys.GetBinding(kind, key)) {
        if (code < -1 || code >= 144) __builtin_trap();
      }
      // A code without a name (a left-stick direction) cannot be stored: -1 after the round trip.
      if (back.GetBinding(kind, key) != keys.GetBinding(kind, key)) __builtin_trap();
    }
  }
  if (back.WriteJson() != text) __builtin_trap();
  return 0;
}
