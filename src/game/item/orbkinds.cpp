// The ten orb kinds: their field lists (Lua keys, widths, merge rules, record
// order), their display-text arguments and the learned races of anti-drain
// orbs.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "game/files/textkeyhash.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

using Field = OrbData::Field;
using Width = Field::Width;
using Role = Field::Role;

// Splits a pointer to member into its class and its value type, so one template argument such as
// &AntiOrb::mul is enough for the accessors and widthOf. The primary template stays undefined, so
// anything else fails to compile.
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

// Reads one field through the base class. The downcast is unchecked, so a row may only be used on
// an orb that really has the member's class: kMinRate points at RateOrb::rate, which holds only
// while a MinRateOrb is a RateOrb.
template <auto M>
int64_t getField(const OrbData& orb) {
  using C = typename MemberOf<decltype(M)>::Class;
  // int64_t holds every value of the four allowed types: a large uint32_t stays positive and an
  // int16_t of -1 stays -1.
  return static_cast<int64_t>(static_cast<const C&>(orb).*M);
}

template <auto M>
void setField(OrbData& orb, int64_t v) {
  using C = typename MemberOf<decltype(M)>::Class;
  using T = typename MemberOf<decltype(M)>::Type;
  // The cast does no range check and keeps only the low bits: 300 written to a uint8_t member ends
  // as 44. The value has to fit the field's width before the call.
  static_cast<C&>(orb).*M = static_cast<T>(v);
}

template <auto M>
constexpr Width widthOf() {
  using T = typename MemberOf<decltype(M)>::Type;
  if constexpr (std::is_same_v<T, uint8_t>) {
    return Width::U8;
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return Width::U16;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return Width::I16;
  } else {
    // A member of another type, int32_t for example, stops the build here instead of getting a
    // width that does not match its storage.
    static_assert(std::is_same_v<T, uint32_t>, "orb fields are u8, u16, i16 or u32");
    return Width::U32;
  }
}

struct Options {
  bool lowIsStrong = false;
  bool directionBits = false;
  // The turn row sets this to -1, a value ConditionOrb::FormatText shows as having no turn count;
  // the other rows keep 0.
  int64_t nonNumber = 0;
};

template <auto M>
constexpr Field param(const char* key, Options o = {}) {
  return {key, widthOf<M>(), Role::Param, o.lowIsStrong, o.directionBits, o.nonNumber, &getField<M>, &setField<M>};
}
template <auto M>
constexpr Field target() {
  return {"target", widthOf<M>(), Role::Target, false, false, 0, &getField<M>, &setField<M>};
}
// The key is null here, so code that walks a field list must not assume that each row has one.
template <auto M>
constexpr Field learned() {
  return {nullptr, widthOf<M>(), Role::Learned, false, false, 0, &getField<M>, &setField<M>};
}

template <size_t N>
OrbData::FieldList list(const Field (&fields)[N]) {
  return {fields, N};
}

// The order of rows in these lists is also the order in the record. Swapping two rows, or adding
// one in the middle, changes how records already written are read.
constexpr Field kRate[] = {param<&RateOrb::rate>("rate")};
constexpr Field kMinRate[] = {param<&RateOrb::rate>("rate", {.lowIsStrong = true})};
constexpr Field kValue[] = {param<&ValueOrb::value>("value")};
constexpr Field kRateValue[] = {param<&RateValueOrb::rate>("rate"),
                                param<&RateValueOrb::value>("value", {.directionBits = true})};
constexpr Field kTargetRate[] = {target<&TargetRateOrb::target>(), param<&TargetRateOrb::rate>("rate")};
constexpr Field kAnti[] = {target<&AntiOrb::target>(), param<&AntiOrb::mul>("mul"), param<&AntiOrb::add>("add")};
constexpr Field kCondition[] = {target<&ConditionOrb::target>(), param<&ConditionOrb::rate>("rate"),
                                param<&ConditionOrb::turn>("turn", {.nonNumber = -1})};
constexpr Field kAntiDrain[] = {param<&AntiDrainOrb::slot>("slot"), param<&AntiDrainOrb::mul>("mul"),
                                param<&AntiDrainOrb::add>("add")};
constexpr Field kCount[] = {learned<&CountOrb::count>()};
constexpr Field kSplash[] = {param<&SplashOrb::rate>("rate"), param<&SplashOrb::damage_rate>("damage_rate"),
                             param<&SplashOrb::range>("range")};

// BroadRange's directions, by bit, then the text for all of them.
constexpr uint32_t kDirFlagNames[] = {
    HashFnv1String("orb_data_kDirFlagName_0"), HashFnv1String("orb_data_kDirFlagName_1"),
    HashFnv1String("orb_data_kDirFlagName_2"), HashFnv1String("orb_data_kDirFlagName_3"),
    HashFnv1String("orb_data_kDirFlagName_4")};
// The four direction bits together: 1 + 2 + 4 + 8.
constexpr uint16_t kAllDirections = 15;
constexpr uint32_t kNoTurnCount = HashFnv1String("orb_data_str_turn_0");

constexpr uint32_t kRaceNames[] = {
    HashFnv1String("ActorTypes_s_pszActorRaceName_0"), HashFnv1String("ActorTypes_s_pszActorRaceName_1"),
    HashFnv1String("ActorTypes_s_pszActorRaceName_2"), HashFnv1String("ActorTypes_s_pszActorRaceName_3"),
    HashFnv1String("ActorTypes_s_pszActorRaceName_4"), HashFnv1String("ActorTypes_s_pszActorRaceName_5"),
    HashFnv1String("ActorTypes_s_pszActorRaceName_6"), HashFnv1String("ActorTypes_s_pszActorRaceName_7"),
    HashFnv1String("ActorTypes_s_pszActorRaceName_8"), HashFnv1String("ActorTypes_s_pszActorRaceName_9")};

}  // namespace

std::optional<std::string> GetActorRaceName(int32_t race) {
  // The cast turns a negative race into a huge number, so one comparison refuses both ends: -1
  // becomes 4294967295, and 10 is the first race past the table.
  if (static_cast<uint32_t>(race) >= std::size(kRaceNames)) return std::nullopt;
  return std::string(GetConstText(kRaceNames[race]));
}

// Writes the formatted text to buffer, which must not be null and must have room for
// kTextBufferSize bytes, terminator included. It is emptied first, so a null or refused format
// leaves an empty string along with the false.
template <class... Args>
bool OrbData::Format(char* buffer, const char* format, const Args&... args) const {
  buffer[0] = '\0';
  if (format == nullptr) return false;
  // Formatted into a fixed buffer: a format asking for a huge width writes
  // no more than the buffer holds.
  char out[kTextBufferSize];
  size_t size = 0;
  try {
    // The format is run-time data, so a placeholder that does not suit its argument shows up here
    // as an exception. The size returned is the length of the full text, even when less was
    // written; that is how a cut is noticed below.
    size = fmt::format_to_n(out, sizeof(out), fmt::runtime(format), args...).size;
  } catch (const fmt::format_error& e) {
    VX_LOG_WARNING << "Orb type " << type_ << ": its text format \"" << format << "\" is refused (" << e.what()
                   << "); the orb has no text";
    return false;
  }
  // One byte is kept for the terminator. With a buffer of 8 and a text of 10 bytes, n starts at 7,
  // and out[7] is still a written byte that can be tested.
  size_t n = std::min(size, sizeof(out) - 1);
  // A cut never leaves a partial UTF-8 character: when the first byte left
  // out continues a character, back up to that character's lead byte.
  if (n < size) {
    while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, out, n);
  buffer[n] = '\0';
  return true;
}

OrbData::FieldList RateOrb::Fields() const { return list(kRate); }
OrbData::FieldList MinRateOrb::Fields() const { return list(kMinRate); }
OrbData::FieldList ValueOrb::Fields() const { return list(kValue); }
OrbData::FieldList RateValueOrb::Fields() const { return list(kRateValue); }
OrbData::FieldList TargetRateOrb::Fields() const { return list(kTargetRate); }
OrbData::FieldList AntiOrb::Fields() const { return list(kAnti); }
OrbData::FieldList ConditionOrb::Fields() const { return list(kCondition); }
OrbData::FieldList AntiDrainOrb::Fields() const { return list(kAntiDrain); }
OrbData::FieldList CountOrb::Fields() const { return list(kCount); }
OrbData::FieldList SplashOrb::Fields() const { return list(kSplash); }

bool RateOrb::FormatText(char* buffer, const char* format) const { return Format(buffer, format, rate); }
bool ValueOrb::FormatText(char* buffer, const char* format) const { return Format(buffer, format, value); }
bool CountOrb::FormatText(char* buffer, const char* format) const { return Format(buffer, format, count); }
// The target is not among the arguments, here or in AntiOrb, so a format has no placeholder for
// it.
bool TargetRateOrb::FormatText(char* buffer, const char* format) const { return Format(buffer, format, rate); }
bool AntiOrb::FormatText(char* buffer, const char* format) const { return Format(buffer, format, mul, add); }

// The arguments are value, then rate, the reverse of the field list. For BroadRange the first one
// is a string of direction names instead of a number, so a numeric format such as {0:d} would be
// refused for that type.
bool RateValueOrb::FormatText(char* buffer, const char* format) const {
  if (type_ != static_cast<int16_t>(eOrbType::BroadRange)) return Format(buffer, format, value, rate);
  std::string directions;
  if (value >= kAllDirections) {
    directions = GetConstText(kDirFlagNames[4]);
  } else {
    // Each set bit adds its name and a space: value 5 gives names 0 and 2. A value of 0 gives an
    // empty string.
    for (uint32_t bit = 0; bit < 4; ++bit) {
      if ((value & (1u << bit)) == 0) continue;
      directions += GetConstText(kDirFlagNames[bit]);
      directions += ' ';
    }
  }
  return Format(buffer, format, directions, rate);
}

bool ConditionOrb::FormatText(char* buffer, const char* format) const {
  // The turn count goes in as a string, because a negative turn is replaced by a text.
  const std::string turns = turn >= 0 ? std::to_string(turn) : std::string(GetConstText(kNoTurnCount));
  return Format(buffer, format, static_cast<unsigned>(rate), turns);
}

// The arguments run mul, add, slot, names, while the field list starts with slot. A race outside
// the name table is left out of the text but stays in races, so it is still saved.
bool AntiDrainOrb::FormatText(char* buffer, const char* format) const {
  std::string names;
  for (const uint8_t race : races) {
    if (const std::optional<std::string> name = GetActorRaceName(race)) {
      names += *name;
      names += ' ';
    }
  }
  return Format(buffer, format, mul, add, slot, names);
}

bool SplashOrb::FormatText(char* buffer, const char* format) const {
  return Format(buffer, format, rate, damage_rate, range);
}

void AntiDrainOrb::SaveExtra(BinaryWriter& writer) const {
  writer.WriteByteRun(races.data(), static_cast<uint32_t>(races.size()));
}

void AntiDrainOrb::LoadExtra(BinaryReader& reader) {
  // A count beyond the record keeps the bytes that are there.
  races = reader.ReadByteRunBytes();
}
