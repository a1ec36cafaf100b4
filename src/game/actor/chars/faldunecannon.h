#pragma once
// Faldune's skills as partner, enemy and boss: the covering shot that may
// freeze, slow or bind; the call for veroviv rabbits; the lunalight charge;
// and the charged five-lane cannon across the floor. The charge and the
// summoned flag live in her behaviour (faldune.h). Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"
#include "game/sound/voiceids.h"

class CActor;
class CDungeonMap;

// A shot at a foe next to the player (for the partner), never with a foe
// beside the user.
class CoveringFire final : public CharSkill {
 public:
  static constexpr int kConditionChance = 33;
  static constexpr int kSightRange = 5;

  explicit CoveringFire(const SkillRow& row);
  // The form of the owner's category: the boss's over its room, the others'
  // over a diamond of 5 seen as far.
  CoveringFire(const SkillRow& row, const CActor& owner);
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;

  // The condition a draw gives (none below the chance) and its turns.
  struct Rolled {
    int condition = -1;
    int16_t turns = 0;
  };
  static Rolled RollCondition(uint32_t draw);
};

// Up to four soldiers on the floor cells round the user; the partner and the
// enemy call once a floor, the boss as often as it likes.
class SummonVeroviv final : public CharSkill {
 public:
  static constexpr int kMaxRabbits = 4;
  static constexpr int kVoiceA = voiceid::Dalla_Chapter_05_063;
  static constexpr int kVoiceB = voiceid::Dalla_Chapter_05_064;

  using CharSkill::CharSkill;
  // Marks the call made, whether or not a soldier then finds room.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  // The soldiers a call of the level brings at most: level / 25 + 1, up to 4.
  static int RabbitsOfLevel(int level);
};

// Starts the charge at the end of its show.
class LunalightCharge final : public CharSkill {
 public:
  static constexpr int kVoice = voiceid::Dalla_Chapter_05_061;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// The charged beam: five lanes in the facing, each to the floor's edge.
class LunalightCannon final : public CharSkill {
 public:
  static constexpr int kCutIn = 53;
  static constexpr int kLaneCount = 5;
  static constexpr double kMaxHpFactor = 3.0;
  static constexpr std::array<int, 4> kVoices = {voiceid::Dalla_Chapter_05_027, voiceid::Dalla_Chapter_05_028,
                                                 voiceid::Dalla_Chapter_05_065, voiceid::Dalla_Chapter_05_030};

  using CharSkill::CharSkill;
  // Ends the charge as the cannon is accepted, then collects the lanes' actors.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool CanUse(IGameObj* user) const override;
  bool IsUntargeted() const override { return true; }

  // The lanes' first cells by facing, as offsets from the user's cell.
  static std::array<Orrin::Primitive::QzPoint, kLaneCount> LaneStarts(int facing);
  // The live actors on the lanes the user hits, in lane order.
  static std::vector<CActor*> LaneTargets(const CDungeonMap& floor, const CActor& user);
  // The user's max HP / HP, at most 3 (3 with no HP left).
  static double HpFactor(int64_t hp, int64_t maxHp);
  // The cannon's fixed value from its parts.
  static int32_t CannonValue(int level, int32_t turns, int64_t skillDamage, double hpFactor, uint32_t baguaRate);
};
