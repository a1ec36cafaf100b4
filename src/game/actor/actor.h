#pragma once
// CActor: an actor on the floor. Only the fields the floor reads are here so
// far; the actor's behaviour, looks and turn hooks are added with the actor
// core. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "game/dungeon/gameobj.h"

class CInventory;
class IItemImpl;

enum class eActorCategory : uint8_t { Player = 0, Friend = 1, NonPlayer = 2, Enemy = 3, Boss = 4 };

// Condition types the floor asks about.
enum class eConditionType : int { Blind = 5, Trip = 6, Stealth = 18, StealthEx = 25, Sealed = 29, Amnesia = 37 };
inline constexpr int ConditionTypeCount = 60;

// Actor state flags the floor reads.
namespace ActorState {
inline constexpr uint32_t CommonLook = 0x01;
inline constexpr uint32_t ScapegoatLook = 0x02;
inline constexpr uint32_t LeavesWithFloor = 0x20;  // a party member not kept across floors
inline constexpr uint32_t AlwaysDrawn = 0x1000;    // drawn even where the viewer cannot see
}  // namespace ActorState

inline constexpr int EquipSlotCount = 3;
inline constexpr int kBaseMaxBarrage = 30;

class CActor : public IGameObj {
 public:
  eGameObjType GetGameObjType() const override { return eGameObjType::Actor; }
  std::string GetName() const override { return {}; }
  void Update(float) override {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {}
  // A cell-sized frame standing on the pixel position until the actor's looks exist.
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override {
    out = {position.x - 50.0f, position.y - 100.0f, position.x + 50.0f, position.y};
  }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int animation) override { curAnim_ = static_cast<int16_t>(animation); }

  // The actor's damage popups, drawn over everything in the world.
  virtual void DrawPopups(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}

  // The most power (barrages) the party may hold with this actor; the orb
  // bonuses and the characters' own adjustments come with the actor core.
  int GetMaxBarrage() const { return kBaseMaxBarrage; }
  bool IsAlive() const { return hp_ > 0; }
  bool HasCondition(eConditionType type) const { return conditions_[static_cast<int>(type)]; }

  eActorCategory category_ = eActorCategory::Player;
  uint16_t actorType_ = 0;
  uint8_t rank_ = 0;
  int32_t level_ = 0;
  int32_t textureId_ = 0;
  int32_t hp_ = 1;
  uint32_t raceBits_ = 0;
  uint32_t stateFlags_ = 0;
  int32_t facing_ = 4;
  bool inDarkness_ = false;  // in a darkness-casting character's darkness: sees only the neighbours
  bool dashing_ = false;     // set by the player's controller while the player dashes
  std::array<bool, ConditionTypeCount> conditions_{};
  // The worn items: 0 weapon, 1 shield, 2 amulet (items of the inventory).
  std::array<IItemImpl*, EquipSlotCount> equipment_{};
  CInventory* inventory_ = nullptr;
};
