#include "game/save/gamesetting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>
#include <string>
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

// Which values a field takes: those the settings window and the setters can
// give it. A value read from a file outside them is no value a save holds.
enum class Rule : uint8_t {
  Range,  // lo .. hi (a flag: 0 .. 1)
  Steps,  // lo .. hi on whole steps of `step` from lo (the game speed)
  Fixed,  // its default, or `hi`, which every load sets (the message-log layout)
};

struct Field {
  const char* name;
  std::variant<int32_t GameSetting::*, uint8_t GameSetting::*, uint16_t GameSetting::*, float GameSetting::*> member;
  double fallback;  // the default
  Rule rule;
  double lo;
  double hi;
  double step = 0;
};

constexpr double kVolumeMax = GameSetting::kVolumeMax;

// The fields in the order of the config.sav blob (51 bytes). The spare
// fields have no use; nothing but their defaults is ever written to them, so
// they keep the range of their kind (a volume, a flag).
constexpr Field kFields[] = {
    {"spareVolume", &GameSetting::spareVolume, 100, Rule::Range, 0, kVolumeMax},
    {"musicVolume", &GameSetting::musicVolume, 100, Rule::Range, 0, kVolumeMax},
    {"effectVolume", &GameSetting::effectVolume, 100, Rule::Range, 0, kVolumeMax},
    {"voiceVolume", &GameSetting::voiceVolume, 100, Rule::Range, 0, kVolumeMax},
    {"menuKeepCursor", &GameSetting::menuKeepCursor, 1, Rule::Range, 0, 1},
    {"menuListToggle", &GameSetting::menuListToggle, 1, Rule::Range, 0, 1},
    {"spareFlagA", &GameSetting::spareFlagA, 1, Rule::Range, 0, 1},
    {"standardStatusLayout", &GameSetting::standardStatusLayout, 1, Rule::Range, 0, 1},
    {"equipmentFramesMode", &GameSetting::equipmentFramesMode, 1, Rule::Range, 0, 1},
    {"spareFlagB", &GameSetting::spareFlagB, 1, Rule::Range, 0, 1},
    {"miniMapMode", &GameSetting::miniMapMode, 2, Rule::Range, 0, GameSetting::kMiniMapModeMax},
    {"logLinesMinusOne", &GameSetting::logLinesMinusOne, 13, Rule::Fixed, 13, 13},
    {"logStyle", &GameSetting::logStyle, 0, Rule::Fixed, 0, 0},
    {"logViewOption", &GameSetting::logViewOption, 0, Rule::Fixed, 0, 0},
    {"logDisplayTime", &GameSetting::logDisplayTime, 3.0, Rule::Fixed, 3.0, 3.0},
    {"logFadeTime", &GameSetting::logFadeTime, 0.2, Rule::Fixed, 0.2, 0.2},
    {"logBoxMode", &GameSetting::logBoxMode, 1, Rule::Fixed, 1, 1},
    {"logBoxValue", &GameSetting::logBoxValue, 29, Rule::Fixed, 29, 29},
    {"logScrollValueA", &GameSetting::logScrollValueA, 23, Rule::Fixed, 23, 23},
    {"logScrollValueB", &GameSetting::logScrollValueB, 140, Rule::Fixed, 140, GameSetting::kLoadedLogScrollValueB},
    {"gameSpeed", &GameSetting::gameSpeed, 1.0, Rule::Steps, GameSetting::kGameSpeedMin, GameSetting::kGameSpeedMax,
     GameSetting::kGameSpeedStep},
    {"textSpeed", &GameSetting::textSpeed, 2, Rule::Range, 0, GameSetting::kTextSpeedMax},
    {"autoWaitsForVoice", &GameSetting::autoWaitsForVoice, 1, Rule::Range, 0, 1},
    {"showRuby", &GameSetting::showRuby, 1, Rule::Range, 0, 1},
    {"showHelpLine", &GameSetting::showHelpLine, 1, Rule::Range, 0, 1},
    {"spareFlagC", &GameSetting::spareFlagC, 0, Rule::Range, 0, 1},
    {"spareFlagD", &GameSetting::spareFlagD, 0, Rule::Range, 0, 1},
    {"keyIconVariant", &GameSetting::keyIconVariant, 0, Rule::Range, 0, 1},
};

// The field's type holds the value exactly as the declaration gives it (0.2 as a float).
template <class T>
bool sameValue(T v, double declared) {
  return v == static_cast<T>(declared);
}

template <class T>
bool holds(const Field& field, T v) {
  switch (field.rule) {
    case Rule::Range:
      return v >= static_cast<T>(field.lo) && v <= static_cast<T>(field.hi);  // NaN fails
    case Rule::Steps: {
      if (!(v >= static_cast<T>(field.lo) && v <= static_cast<T>(field.hi))) return false;
      const double steps = (static_cast<double>(v) - field.lo) / field.step;
      return steps == std::floor(steps);
    }
    case Rule::Fixed:
      return sameValue(v, field.fallback) || sameValue(v, field.hi);
  }
  return false;
}

template <class T>
std::string describe(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    std::ostringstream text;
    text << v;
    return text.str();
  } else {
    return std::to_string(v);
  }
}

std::string rangeText(const Field& field) {
  std::ostringstream text;
  switch (field.rule) {
    case Rule::Range: text << field.lo << ".." << field.hi; break;
    case Rule::Steps: text << field.lo << ".." << field.hi << " in steps of " << field.step; break;
    case Rule::Fixed:
      text << field.fallback;
      if (field.hi != field.fallback) text << " or " << field.hi;
      break;
  }
  return text.str();
}

// A value the field cannot hold is the reader's fault, and the field keeps
// its default; the message-log layout takes its fixed value whatever was read.
template <class T>
T loaded(const Field& field, T v, BinaryReader& reader) {
  const bool held = holds(field, v);
  if (!held) reader.Refuse(std::string(field.name) + " is " + describe(v) + ", not " + rangeText(field));
  if (field.rule == Rule::Fixed) return static_cast<T>(field.hi);
  return held ? v : static_cast<T>(field.fallback);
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
                   [&](int32_t GameSetting::*m) { this->*m = loaded(field, reader.ReadI32(), reader); },
                   [&](uint8_t GameSetting::*m) { this->*m = loaded(field, reader.ReadU8(), reader); },
                   [&](uint16_t GameSetting::*m) { this->*m = loaded(field, reader.ReadU16(), reader); },
                   [&](float GameSetting::*m) {
                     this->*m = loaded(field, std::bit_cast<float>(reader.ReadU32()), reader);
                   },
               },
               field.member);
  }
}

void GameSetting::SetMusicVolume(int32_t v) { musicVolume = clampVolume(v); }
void GameSetting::SetEffectVolume(int32_t v) { effectVolume = clampVolume(v); }
void GameSetting::SetVoiceVolume(int32_t v) { voiceVolume = clampVolume(v); }
