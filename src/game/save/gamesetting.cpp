#include "game/save/gamesetting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <variant>

#include "game/files/binaryio.h"

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;


int32_t clampVolume(int32_t v) { return std::clamp(v, 0, GameSetting::kVolumeMax); }

// Into 1.0 .. 2.0 on the nearest step of 0.5; NaN fails both comparisons
// and takes the lower bound, as 0 does.
float rangedGameSpeed(float speed) {
  if (!(speed >= GameSetting::kGameSpeedMin)) return GameSetting::kGameSpeedMin;
  if (speed >= GameSetting::kGameSpeedMax) return GameSetting::kGameSpeedMax;
  const float steps = std::round((speed - GameSetting::kGameSpeedMin) / GameSetting::kGameSpeedStep);
  return GameSetting::kGameSpeedMin + steps * GameSetting::kGameSpeedStep;
}

// How a loaded value is brought into its range.
enum class Rule : uint8_t {
  Kept,       // as stored (the spare fields)
  Volume,     // 0 .. kVolumeMax
  Flag,       // 0 or 1
  AtMost,     // 0 .. limit
  GameSpeed,  // rangedGameSpeed
  Fixed,      // read past; a load sets `limit` (the message-log layout)
};

struct Field {
  std::variant<int32_t GameSetting::*, uint8_t GameSetting::*, uint16_t GameSetting::*, float GameSetting::*> member;
  double fallback;  // the default
  Rule rule = Rule::Kept;
  double limit = 0;
};

// The fields in the order of the config.sav blob (51 bytes).
constexpr Field kFields[] = {
    {&GameSetting::spareVolume, 100},
    {&GameSetting::musicVolume, 100, Rule::Volume},
    {&GameSetting::effectVolume, 100, Rule::Volume},
    {&GameSetting::voiceVolume, 100, Rule::Volume},
    {&GameSetting::menuKeepCursor, 1, Rule::Flag},
    {&GameSetting::menuListToggle, 1, Rule::Flag},
    {&GameSetting::spareFlagA, 1},
    {&GameSetting::standardStatusLayout, 1, Rule::Flag},
    {&GameSetting::equipmentFramesMode, 1, Rule::Flag},
    {&GameSetting::spareFlagB, 1},
    {&GameSetting::miniMapMode, 2, Rule::AtMost, GameSetting::kMiniMapModeMax},
    {&GameSetting::logLinesMinusOne, 13, Rule::Fixed, 13},
    {&GameSetting::logStyle, 0, Rule::Fixed, 0},
    {&GameSetting::logViewOption, 0, Rule::Fixed, 0},
    {&GameSetting::logDisplayTime, 3.0, Rule::Fixed, 3.0},
    {&GameSetting::logFadeTime, 0.2, Rule::Fixed, 0.2},
    {&GameSetting::logBoxMode, 1, Rule::Fixed, 1},
    {&GameSetting::logBoxValue, 29, Rule::Fixed, 29},
    {&GameSetting::logScrollValueA, 23, Rule::Fixed, 23},
    {&GameSetting::logScrollValueB, 140, Rule::Fixed, GameSetting::kLoadedLogScrollValueB},
    {&GameSetting::gameSpeed, 1.0, Rule::GameSpeed},
    {&GameSetting::textSpeed, 2, Rule::AtMost, GameSetting::kTextSpeedMax},
    {&GameSetting::autoWaitsForVoice, 1, Rule::Flag},
    {&GameSetting::showRuby, 1, Rule::Flag},
    {&GameSetting::showHelpLine, 1, Rule::Flag},
    {&GameSetting::spareFlagC, 0},
    {&GameSetting::spareFlagD, 0},
    {&GameSetting::keyIconVariant, 0, Rule::Flag},
};

template <class T>
T loaded(const Field& field, T v) {
  switch (field.rule) {
    case Rule::Kept: return v;
    case Rule::Volume: return static_cast<T>(clampVolume(static_cast<int32_t>(v)));
    case Rule::Flag: return v != 0 ? 1 : 0;
    case Rule::AtMost: return std::min(v, static_cast<T>(field.limit));
    case Rule::GameSpeed: return static_cast<T>(rangedGameSpeed(static_cast<float>(v)));
    case Rule::Fixed: return static_cast<T>(field.limit);
  }
  return v;
}

}  // namespace

void GameSetting::SetDefaults() {
  for (const Field& field : kFields) {
    std::visit([&](auto member) { this->*member = static_cast<std::remove_reference_t<decltype(this->*member)>>(field.fallback); },
               field.member);
  }
}

void GameSetting::Write(BinaryWriter& writer) const {
  for (const Field& field : kFields) {
    std::visit(Overloaded{
                   [&](int32_t GameSetting::*m) { writer.WriteI32(this->*m); },
                   [&](uint8_t GameSetting::*m) { writer.WriteU8(this->*m); },
                   [&](uint16_t GameSetting::*m) { writer.WriteU16(this->*m); },
                   [&](float GameSetting::*m) { writer.WriteU32(std::bit_cast<uint32_t>(this->*m)); },
               },
               field.member);
  }
}

void GameSetting::Read(BinaryReader& reader) {
  for (const Field& field : kFields) {
    std::visit(Overloaded{
                   [&](int32_t GameSetting::*m) { this->*m = loaded(field, reader.ReadI32()); },
                   [&](uint8_t GameSetting::*m) { this->*m = loaded(field, reader.ReadU8()); },
                   [&](uint16_t GameSetting::*m) { this->*m = loaded(field, reader.ReadU16()); },
                   [&](float GameSetting::*m) { this->*m = loaded(field, std::bit_cast<float>(reader.ReadU32())); },
               },
               field.member);
  }
}

void GameSetting::SetMusicVolume(int32_t v) { musicVolume = clampVolume(v); }
void GameSetting::SetEffectVolume(int32_t v) { effectVolume = clampVolume(v); }
void GameSetting::SetVoiceVolume(int32_t v) { voiceVolume = clampVolume(v); }
