#pragma once
// ActorParams: an actor's status block. The base values come from the status
// data (actorstatus.h) for the actor's type, category, rank and level; the
// derived ones (max HP, effective power, attack, defense, the add values and
// the current speed type) are worked out again by CActor::RecalcStatus
// whenever an input changes and are never saved. CActor carries the block as
// its base, so the floor reads the fields straight off the actor.
// Main thread only.
#include <cstdint>
#include <string>

class BinaryReader;
class BinaryWriter;
class CActor;

enum class eActorCategory : uint8_t { Player = 0, Friend = 1, NonPlayer = 2, Enemy = 3, Boss = 4 };
inline constexpr int ActorCategoryCount = 5;
inline constexpr int ActorTypeCount = 164;

enum class eSpeedType : uint8_t { Normal = 0, Quick = 1, Quick2 = 2, Slow = 3, Slow2 = 4 };
inline constexpr int SpeedTypeCount = 5;

// Actor state flags (ActorParams::stateFlags_).
namespace ActorState {
inline constexpr uint16_t CommonLook = 0x01;     // drawn and named as a Pombrel
inline constexpr uint16_t ScapegoatLook = 0x02;  // drawn and named with the shared scapegoat look
inline constexpr uint16_t Sheltered = 0x04;
inline constexpr uint16_t VisibleShadow = 0x08;
inline constexpr uint16_t Hidden = 0x10;
inline constexpr uint16_t Summoned = 0x20;         // carries no items; the summoner field is valid
inline constexpr uint16_t LeavesWithFloor = 0x20;  // the floor's name for it: a party member not kept across floors
inline constexpr uint16_t DroppedItem = 0x80;      // an attacker's orb made it drop an item: once per actor
inline constexpr uint16_t Hovering = 0x400;
inline constexpr uint16_t NoLift = 0x800;
inline constexpr uint16_t AlwaysDrawn = 0x1000;  // drawn even where the viewer cannot see
inline constexpr uint16_t Darkened = 0x2000;
inline constexpr uint16_t ShadowStays = 0x4000;
inline constexpr uint16_t Sustained = 0x8000;  // neither starves to death nor regenerates
// What a load of the status data keeps of the state flags.
inline constexpr uint16_t KeptByStatus = 0x587B;
}  // namespace ActorState

inline constexpr int32_t kMaxActorLevel = 99999999;
inline constexpr int32_t kMaxActorHp = 999999999;
inline constexpr uint8_t kMaxActorPower = 15;
inline constexpr uint8_t kMaxActorSatiety = 200;
inline constexpr uint8_t kDefaultDozingRate = 20;

struct ActorParams {
  // The saved part of the block, 69 bytes.
  static constexpr size_t kRecordSize = 69;

  eActorCategory category_ = eActorCategory::Player;
  uint8_t rank_ = 0;
  uint16_t actorType_ = 0;
  int32_t level_ = 0;
  int32_t textureId_ = -1;
  uint32_t stableFlags_ = 0;
  uint32_t raceBits_ = 0;
  uint64_t exp_ = 0;
  int32_t hp_ = 15;
  int32_t maxHp_ = 15;
  int32_t baseMaxHp_ = 15;
  uint8_t satiety_ = 100;
  uint8_t maxSatiety_ = 100;
  uint8_t effPower_ = 8;
  uint8_t effMaxPower_ = 8;
  uint8_t power_ = 8;
  uint8_t maxPower_ = 8;
  int16_t partnerTactics_ = 0;
  int32_t attack_ = 1;
  int32_t defense_ = 0;
  int32_t baseAttack_ = 1;
  int32_t baseDefense_ = 0;
  int32_t addAttack_ = 0;
  int32_t addDefense_ = 0;
  int32_t baseAddAttack_ = 0;
  int32_t baseAddDefense_ = 0;
  eSpeedType speedType_ = eSpeedType::Normal;
  eSpeedType baseSpeedType_ = eSpeedType::Normal;
  uint8_t dozingRate_ = kDefaultDozingRate;
  int32_t facing_ = 4;  // the direction, 0 north .. 7 north-west; south at first
  int32_t summoner_ = -1;
  int16_t room_ = -1;
  uint16_t stateFlags_ = 0;
  std::string name_;

  // The record: the saved fields in their order.
  void Save(BinaryWriter& writer) const;
  // A field the reader no longer holds reads as 0, and so does every later one.
  void Load(BinaryReader& reader);

  bool HasStable(int state) const { return state >= 0 && state < 32 && (stableFlags_ >> state & 1u) != 0; }
  bool HasState(uint16_t bits) const { return (stateFlags_ & bits) != 0; }
  bool IsPlayerSide() const { return category_ == eActorCategory::Player || category_ == eActorCategory::Friend; }
  bool IsHostileSide() const { return category_ == eActorCategory::Enemy || category_ == eActorCategory::Boss; }

  // Max satiety = value limited to 1..200; satiety follows it down.
  void SetMaxSatiety(int value);

  // The status data's part (actorstatus.cpp).
  // Base values, looks and name from the actor's record at its level.
  void InitFromStatus(CActor& actor);
  // The player side's change of type: looks, flags and name from the new
  // record; level, HP and values stay.
  void SetType(CActor& actor, int type, eActorCategory category, int rank);
  // Every base and derived value back to its start; identity, HP, level,
  // looks, place and name stay.
  void Reset(CActor& actor);
  void RebuildName();
  void SetNameFor(int type, eActorCategory category, int rank, int level);
};
