#pragma once
// OrbData: one orb, the parameter object that gives equipment an effect. The
// same object serves an item's orb slots, an orb item, the fixed abilities and
// resonance entries of equipment and the orb descriptions (defaults, import
// limits, per-target entries). Every orb type has one fixed kind, which
// decides the class that carries its parameters; the kinds derive from
// OrbData and override its virtual operations. An orb is owned by exactly one
// holder; holders copy with CloneOrbData. Main thread only.
//
// Record, little-endian: i16 orb type, u16 flags, then the kind's fields (see
// each kind). A field that does not fit in the bytes left reads as 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BinaryReader;
class BinaryWriter;
struct OrbDesc;
struct lua_State;

// Orb types run 0 .. kOrbTypeCount - 1 (eOrbType, closed by MaxOrb).
inline constexpr int kOrbTypeCount = 137;

// The kind of an orb type: which class carries its parameters.
enum class eOrbKind : uint8_t {
  Base = 0, Rate, Value, RateValue, TargetRate, MinRate, Anti, Condition, AntiDrain, Count, Splash
};

// Orb types (the scripts' eOrbType).
enum class eOrbType : int16_t {
  Killer = 0, Resist, CondKiller, CondResist, CondGuard, CondAdd, KillerAmp, CondKillerAmp, Weather, GetTolerance,
  WeaknessRace, Convert, Health, Shortening, AttackDown, HalfReduction, Suppression, Bleeding, BroadRange,
  Lengthen, RemoteAttack, PenetrationActor, Liberation, CannonShot, Misfire, LifeBooster, SatietyBooster,
  StrBooster, ShootgaugeBooster, AttackBooster, DefenseBooster, LimitBooster, AddDamege, AddMitigation, Hit, Whiff,
  Stronger, Penetration, BrokenDefense, Healing, Heal, BloodSucker, CartridgeHeal, BarrageRecovery, MultipleAttack,
  Fatal, SERN, ThrowingWeapons, LongCast, BlowOut, Bagua, ShootingBooster, ThrowingCoins, Excess, Economy,
  NeedleShot, Relief, Explosion, AntiLongAttack, Avoid, AvoidLongrange, ICanFly, Counter, Reflection, Retribution,
  Catch, Surrounded, SmallEater, BigEater, Edacity, Lost, Sweets, Endowment, SunBathing, Hibernation, Digging,
  Destruction, ExpChangeAct, ExpChangeEqu, FullCare, SelfBooster, Autopurification, Caffeine, IncreaseRecovery,
  Alcohol, TrapEvasion, DisregardGround, TreasureSearch, EnemySearch, TrapSearch, ItemProtection, Antibody,
  AntiLeveldown, AntiDeterioration, StrippingRes, LostRes, Heavy, Recording, Apotropaic, ResistCurse, GuardVampire,
  FlameAbsorption, GuardSteal, Anger, Wave, HypnosisInvalid, Dummy, Happiness, Misery, Miracle, IronStomach, Bliss,
  Adjudgment, Danger, Weakening, Burnout, Judgment, Aging, Fragile, NonSymbol, StrengthDualWield, Strength2handed,
  Splash, eatable, Boomerang, CrimePunishment, LunaClock, ExChange, Wedge, Mochi, GrowStopper, Kampo,
  SignStealGuard, HiddenTreasure, Sniper, ZenyAttack, NormalizePenetration,
};

// The orb type as the number the tables and records use.
constexpr int32_t OrbId(eOrbType type) { return static_cast<int32_t>(type); }

namespace OrbKinds {
using k = eOrbKind;
// Orb type -> kind; one table read.
inline constexpr eOrbKind kKindOfType[kOrbTypeCount] = {
    k::Anti, k::Anti, k::Anti, k::Anti, k::Condition, k::Condition, k::Anti, k::Anti,
    k::AntiDrain, k::AntiDrain, k::TargetRate, k::MinRate, k::Rate, k::Rate, k::Rate, k::Rate,
    k::Rate, k::Rate, k::RateValue, k::RateValue, k::RateValue, k::Base, k::Base, k::Value,
    k::Base, k::RateValue, k::Value, k::Value, k::Value, k::RateValue, k::RateValue, k::Value,
    k::Value, k::Value, k::Rate, k::RateValue, k::Rate, k::Rate, k::Rate, k::Rate,
    k::Value, k::RateValue, k::Value, k::Rate, k::Value, k::Rate, k::Rate, k::RateValue,
    k::Base, k::Rate, k::Rate, k::Rate, k::RateValue, k::Rate, k::Rate, k::Rate,
    k::Rate, k::Rate, k::Rate, k::Rate, k::Rate, k::RateValue, k::RateValue, k::Rate,
    k::Condition, k::Rate, k::Rate, k::MinRate, k::Rate, k::Value, k::Rate, k::Rate,
    k::RateValue, k::Rate, k::Base, k::Base, k::Base, k::Rate, k::Rate, k::Rate,
    k::Condition, k::Base, k::Rate, k::Rate, k::Base, k::Base, k::Base, k::Base,
    k::Base, k::Base, k::Base, k::Base, k::Base, k::Base, k::Rate, k::Rate,
    k::Base, k::Base, k::Base, k::Base, k::Base, k::Base, k::Base, k::Base,
    k::Base, k::Base, k::Base, k::Base, k::Base, k::Base, k::Base, k::Count,
    k::Count, k::Base, k::Rate, k::Base, k::Base, k::Base, k::Base, k::Base,
    k::Rate, k::Rate, k::Splash, k::RateValue, k::Base, k::Base, k::Base, k::Rate,
    k::Base, k::Rate, k::Base, k::Base, k::Rate, k::RateValue, k::Rate, k::Value,
    k::Base,
};
}  // namespace OrbKinds

// The kind of an orb type; nullopt outside 0..136 (compared unsigned).
inline std::optional<eOrbKind> GetOrbKind(int32_t type) {
  if (static_cast<uint32_t>(type) >= static_cast<uint32_t>(kOrbTypeCount)) return std::nullopt;
  return OrbKinds::kKindOfType[type];
}
inline bool IsOrbKind(int32_t type, eOrbKind kind) {
  return static_cast<uint32_t>(type) < static_cast<uint32_t>(kOrbTypeCount) && OrbKinds::kKindOfType[type] == kind;
}

class OrbData {
 public:
  static constexpr uint16_t kDisabled = 0x1;    // skipped by every query and effect
  static constexpr uint16_t kChanged = 0x2;     // differs from its description's defaults
  static constexpr uint16_t kFixed = 0x4;       // a fixed ability of equipment
  static constexpr uint16_t kMergedMark = 0x8;  // a mark merging carries over (its own icon in logs)
  // Size of the buffer FormatText fills; the text holds one byte less.
  static constexpr size_t kTextBufferSize = 256;

  explicit OrbData(int16_t type) : type_(type) {}
  virtual ~OrbData() = default;
  OrbData(const OrbData&) = delete;
  OrbData& operator=(const OrbData&) = delete;

  int16_t GetType() const { return type_; }
  eOrbKind GetKind() const { return GetOrbKind(type_).value_or(eOrbKind::Base); }
  uint16_t GetFlags() const { return flags_; }
  void SetFlags(uint16_t flags) { flags_ = flags; }
  bool IsEnabled() const { return (flags_ & kDisabled) == 0; }
  // The formatted description; rebuilt after every parameter change, never saved.
  const std::string& GetText() const { return text_; }
  // The orb type's description; null without one.
  const OrbDesc* GetDesc() const;
  // Kinds with a target (TargetRate, Anti, Condition): it selects per-target
  // names, prices, defaults and limits.
  bool IsTargeted() const;

  // Copies flags, text and parameters of an orb of the same type; false for
  // none or another type. A count orb's count and an anti-drain orb's learned
  // races start afresh instead of being copied.
  virtual bool CopyFrom(const OrbData* other);
  // Reads the parameters from the Lua table at the top of the stack: in
  // description mode the defaults and limits of an orb description (a
  // missing key gives 0), otherwise a per-item orb over its description's
  // reference parameters, marking kChanged where a number differs from them.
  virtual void ReadParams(lua_State* L, bool descriptionMode);
  // Parameters back to the description's reference parameters.
  virtual void ResetToDesc();
  // Clamps the parameters to the description's import limit.
  virtual void ApplyImportLimit();
  virtual void Save(BinaryWriter& writer) const;
  // Reads the whole record (head included) and rebuilds the text. A head
  // naming an orb type of another kind keeps this orb's type.
  virtual void Load(BinaryReader& reader);
  // Same orb type; targeted kinds also the same target.
  virtual bool IsSameType(const OrbData& other) const;
  // Same type, flags and parameters (text and learned races not compared).
  virtual bool Equals(const OrbData& other) const;
  virtual bool EqualsIgnoringFlags(const OrbData& other) const;
  virtual bool CanMerge(const OrbData& other) const;
  // Takes the stronger parameters of a mergeable orb; false otherwise.
  virtual bool MergeFrom(const OrbData& other);
  // The description's prices; a targeted kind's per-target entry first.
  virtual uint32_t GetBuyPrice() const;
  virtual uint32_t GetSellPrice() const;
  // Names of the orb's item text (variant: the target of targeted kinds).
  // Yomi and caption answer nullopt where a targeted kind has none. The name
  // text lives in the item texts ("" without one): reading it allocates nothing.
  virtual const char* GetNameText() const;
  std::string GetName() const { return GetNameText(); }
  virtual std::optional<std::string> GetYomi() const;
  virtual std::optional<std::string> GetCaption() const;
  virtual std::optional<std::string> GetAbbreviation() const;
  // The target of targeted kinds (TargetRate, Anti, Condition); 0 otherwise.
  virtual int32_t GetTarget() const { return 0; }
  // Sets the target of a targeted kind (cut to the field's width) and
  // rebuilds the text; nothing for the others.
  virtual void SetTarget(int32_t value);
  // Fills `buffer` (kTextBufferSize bytes) from a format text with the
  // kind's arguments; false (buffer empty) when the kind has no arguments or
  // the format is refused, which is logged.
  virtual bool FormatText(char* buffer, const char* format) const;

  // A new orb of the same type with the same parameters (CloneOrbData).
  std::unique_ptr<OrbData> Clone() const;
  // Rebuilds `text` from the description's format.
  void RebuildText();

  // One parameter field of a kind, declared once: every generic operation
  // (copy, read, reset, limit, merge, compare, record) walks the kind's list.
  struct Field {
    enum class Width : uint8_t { U8, U16, I16, U32 };
    enum class Role : uint8_t {
      Target,  // selects per-target entries; never merged, limited or reset
      Param,   // read from Lua, reset from the description
      Learned  // counted in play: no Lua key, starts afresh on copy and reset
    };
    const char* key;  // Lua key; null for Learned fields
    Width width;
    Role role;
    bool lowIsStrong;    // merging keeps the smaller, an import limit is a floor
    bool directionBits;  // BroadRange's value: merging or-s the bits
    int64_t nonNumber;   // a description's value for a key that is no number
    int64_t (*get)(const OrbData&);
    void (*set)(OrbData&, int64_t);  // cut to the width
  };
  struct FieldList {
    const Field* first = nullptr;
    size_t count = 0;
    const Field* begin() const { return first; }
    const Field* end() const { return first + count; }
    bool empty() const { return count == 0; }
  };

 protected:
  // The kind's fields in record order; empty for the base kind. Two orbs
  // whose lists differ are of different classes and never copy or compare.
  virtual FieldList Fields() const { return {}; }
  // What starts afresh on copy, read, reset and limit beyond Learned fields.
  virtual void ClearLearned() {}
  // Record bytes after the fields (the learned races).
  virtual void SaveExtra(BinaryWriter& /*writer*/) const {}
  virtual void LoadExtra(BinaryReader& /*reader*/) {}
  // The description's orb whose parameters this one starts from; null when
  // there is none.
  const OrbData* ReferenceParams() const;
  bool SameClass(const OrbData& other) const { return Fields().first == other.Fields().first; }
  // Formats with fmt into buffer; see FormatText.
  template <class... Args>
  bool Format(char* buffer, const char* format, const Args&... args) const;

  int16_t type_;
  uint16_t flags_ = 0;
  std::string text_;
};

// Kind 1. Record: u32 rate.
class RateOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint32_t rate = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 2. Record: u32 value.
class ValueOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint32_t value = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 3. Record: u16 rate, u16 value. For BroadRange the value is a set of
// direction bits.
class RateValueOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint16_t rate = 0;
  uint16_t value = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 4. Record: u16 target, i16 rate.
class TargetRateOrb : public OrbData {
 public:
  using OrbData::OrbData;
  int32_t GetTarget() const override { return target; }
  bool FormatText(char* buffer, const char* format) const override;
  uint16_t target = 0;
  int16_t rate = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 5: the lowest rate is the strongest. Record: u32 rate.
class MinRateOrb : public RateOrb {
 public:
  using RateOrb::RateOrb;

 protected:
  FieldList Fields() const override;
};

// Kind 6. Record: u32 target, i16 mul, i16 add.
class AntiOrb : public OrbData {
 public:
  using OrbData::OrbData;
  int32_t GetTarget() const override { return static_cast<int32_t>(target); }
  bool FormatText(char* buffer, const char* format) const override;
  uint32_t target = 0;
  int16_t mul = 0;
  int16_t add = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 7. Record: u8 target (a condition type), u8 rate, i16 turn.
class ConditionOrb : public OrbData {
 public:
  using OrbData::OrbData;
  int32_t GetTarget() const override { return target; }
  bool FormatText(char* buffer, const char* format) const override;
  uint8_t target = 0;
  uint8_t rate = 0;
  int16_t turn = -1;  // -1: no number of turns

 protected:
  FieldList Fields() const override;
};

// Kind 8. Record: u32 slot, i16 mul, i16 add, u32 n, n bytes of learned races
// (a count beyond the record keeps the bytes there).
class AntiDrainOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint32_t slot = 0;
  int16_t mul = 0;
  int16_t add = 0;
  std::vector<uint8_t> races;  // actor races learned in play, oldest first

 protected:
  FieldList Fields() const override;
  void ClearLearned() override { races.clear(); }
  void SaveExtra(BinaryWriter& writer) const override;
  void LoadExtra(BinaryReader& reader) override;
};

// Kind 9. Record: u32 count. Starts at 0; never read from Lua.
class CountOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint32_t count = 0;

 protected:
  FieldList Fields() const override;
};

// Kind 10. Record: u16 rate, u16 damage_rate, u32 range.
class SplashOrb : public OrbData {
 public:
  using OrbData::OrbData;
  bool FormatText(char* buffer, const char* format) const override;
  uint16_t rate = 0;
  uint16_t damage_rate = 0;
  uint32_t range = 0;

 protected:
  FieldList Fields() const override;
};

// The name of actor race 0..9 from the text pool; none above 9.
std::optional<std::string> GetActorRaceName(int32_t race);

// A new orb of the kind the type has, with its defaults; none for a type
// outside 0..136 (taken as unsigned 16-bit).
std::unique_ptr<OrbData> CreateOrbData(int32_t type);
// CreateOrbData of the orb's type and CopyFrom; none for none or a failed copy.
std::unique_ptr<OrbData> CloneOrbData(const OrbData* orb);
// An orb read from its record at the cursor; none (cursor unmoved) when fewer
// than two bytes are left or the type is invalid.
std::unique_ptr<OrbData> ReadOrbData(BinaryReader& reader);
// The description's orb for a target (the matching per-target entry, else the
// general defaults with the target set); none without.
std::unique_ptr<OrbData> CreateOrbDataForTarget(int32_t type, int32_t target);

// Owned orbs that copy as clones; an orb whose clone cannot be made is left
// out of the copy.
class OrbDataList : public std::vector<std::unique_ptr<OrbData>> {
 public:
  OrbDataList() = default;
  OrbDataList(const OrbDataList& other) : std::vector<std::unique_ptr<OrbData>>() {
    reserve(other.size());
    for (const std::unique_ptr<OrbData>& orb : other) {
      if (std::unique_ptr<OrbData> copy = CloneOrbData(orb.get())) push_back(std::move(copy));
    }
  }
  OrbDataList& operator=(const OrbDataList& other) {
    if (this != &other) {
      OrbDataList copy(other);
      swap(copy);
    }
    return *this;
  }
  OrbDataList(OrbDataList&&) noexcept = default;
  OrbDataList& operator=(OrbDataList&&) noexcept = default;
  ~OrbDataList() = default;
};
