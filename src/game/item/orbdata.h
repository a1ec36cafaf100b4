#pragma once
// OrbData: one orb, the parameter object that an item's orb slots hold (and
// later the equipment's abilities and resonance). This holds what every orb
// has: its orb type, its flag word and its saved head; the orb kinds with
// parameters of their own derive from it and override the virtual
// operations. An orb is owned by exactly one holder; holders copy with
// CloneOrbData. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

class BinaryReader;
class BinaryWriter;
struct lua_State;

// Orb types run 0 .. kOrbTypeCount - 1 (eOrbType, closed by MaxOrb).
inline constexpr int kOrbTypeCount = 137;

class OrbData {
 public:
  static constexpr uint16_t kDisabled = 0x1;    // skipped by every query and effect
  static constexpr uint16_t kChanged = 0x2;     // differs from its description's defaults
  static constexpr uint16_t kFixed = 0x4;       // a fixed ability of equipment
  static constexpr uint16_t kMergedMark = 0x8;  // a mark merging carries over (its own icon in logs)

  explicit OrbData(int16_t type) : type_(type) {}
  virtual ~OrbData() = default;
  OrbData(const OrbData&) = delete;
  OrbData& operator=(const OrbData&) = delete;

  int16_t GetType() const { return type_; }
  uint16_t GetFlags() const { return flags_; }
  void SetFlags(uint16_t flags) { flags_ = flags; }
  bool IsEnabled() const { return (flags_ & kDisabled) == 0; }

  // The target that selects per-target names and prices; -1 for kinds without one.
  virtual int32_t GetTarget() const { return -1; }
  // Same type, flags and parameters.
  virtual bool Equals(const OrbData& other) const { return type_ == other.type_ && flags_ == other.flags_; }
  // A new orb of the same type and parameters (kinds decide what a copy leaves out).
  virtual std::unique_ptr<OrbData> Clone() const;
  // The display name; empty until the orb texts exist.
  virtual std::string GetName() const { return {}; }
  // The record: i16 type, u16 flags, then the kind's fields.
  virtual void Save(BinaryWriter& writer) const;
  // Reads the fields after the head; missing fields read as 0.
  virtual void LoadFields(BinaryReader& /*reader*/) {}
  // The item database's reads. Copies flags and parameters of an orb of the
  // same type (false for another type).
  virtual bool CopyFrom(const OrbData& other);
  // Reads the parameters from the Lua table at the top: in description mode
  // the defaults and limits of an orb description, otherwise a per-item orb
  // over its description's defaults. The plain orb has none.
  virtual void ReadParams(lua_State* /*L*/, bool /*descriptionMode*/) {}
  // Parameters back to the orb description's defaults.
  virtual void ResetToDesc() {}

 protected:
  int16_t type_;
  uint16_t flags_ = 0;
};

// A new orb of the type; none for a type outside 0..136.
std::unique_ptr<OrbData> CreateOrbData(int32_t type);
// A copy of the orb; none for none.
std::unique_ptr<OrbData> CloneOrbData(const OrbData* orb);
// An orb read from its record; none (cursor unmoved) when the head does not fit
// or names a type outside 0..136.
std::unique_ptr<OrbData> ReadOrbData(BinaryReader& reader);
