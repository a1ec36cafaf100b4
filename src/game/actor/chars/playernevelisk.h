#pragma once
// PlayerNevelisk: the mask dancer who leads or follows. As the player she
// throws masks: the drawn mask becomes the one she holds (the HUD's second
// barrage takes its name and icon), spending it buffs the allies beside her
// and counts an emotion that strengthens the wolf-mask leap; the lion mask
// strikes a wedge ahead and sets cells on fire. A partner has the plain
// attack, anyone else a strike. Her walk, attack and idle rows follow her
// gear in every category but the enemy's; standing idle she fidgets.
//
// The held mask and the emotion count go back to 0 at every floor change
// and are not saved: a loaded game holds the neutral mask. Her skills are in
// playerneveliskmasks.cpp and playerneveliskbeasts.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;

class PlayerNevelisk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::PlayerNevelisk);
  static constexpr int kPlayerFidget = 50;
  // The partner's fidget, her SkillAttack5 row; it does not count as standing.
  static constexpr int kPartnerFidget = 29;
  static constexpr int kMaskCount = 6;
  // The barrage slot her held mask names.
  static constexpr int kMaskSlot = 1;

  // A mask: its flight, its damage factor, the condition a damaging throw
  // lays, the buffs it gives when spent, its barrage name and HUD icon.
  struct Buff {
    int condition;
    int16_t turns;
  };
  struct Mask {
    eEffectType flight;
    float factor;
    int hitCondition;  // -1 for none
    std::array<Buff, 3> buffs;
    int buffCount;
    const char* barrageName;
    int hudIcon;
  };
  static const std::array<Mask, kMaskCount>& Masks();
  // The HUD icons of the other barrage slots (0, 2 and 3).
  static constexpr std::array<int, 4> kSlotIcons = {23, -1, 25, 26};

  explicit PlayerNevelisk(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  void OnUpdate(float dt) override;
  // Back to the neutral mask at a floor change, with the base's reset: no
  // target or path of the last floor survives.
  void ResetAI() override;
  std::string GetBarrageName(int index) const override;
  int GetAltAnimIndex(int index) const override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  uint16_t MaskIndex() const { return maskIndex_; }
  uint16_t EmotionCount() const { return emotionCount_; }
  // Holds the mask (0..5; anything else the neutral one); the player's HUD shows it.
  void SetMaskIndex(uint16_t mask);
  void CountEmotion() {
    if (emotionCount_ < UINT16_MAX) ++emotionCount_;
  }

 private:
  void RefreshHud() const;

  uint16_t maskIndex_ = 0;
  uint16_t emotionCount_ = 0;
  float idleTimer_ = 0.0f;
};

// The user's behaviour when it is a PlayerNevelisk; null for anyone else.
PlayerNevelisk* NeveliskMaskHolder(IGameObj* user);
// The value of the user's CannonShot orb, a signed byte.
int NeveliskCannonValue(const CActor* user);

// A mask thrown along her facing: the drawn mask (35 in 100 the neutral
// one, 5 in 100 hope) becomes hers, hit or miss, sets the blow's power and,
// on a damaging hit, lays its condition. A CannonShot orb lengthens the
// throw and lets it through walls.
class ThrowingMaskPlayer : public CharSkill {
 public:
  static constexpr int kRange = 10;
  explicit ThrowingMaskPlayer(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The mask of a draw in 0..99.
  static int MaskOfDraw(uint32_t draw);

 protected:
  virtual void Throw(float at);
  virtual void ApplyMaskEffect(CActor* target, int mask);
  // The line along the direction: its first live actor (or null) and the
  // cell it ended in.
  struct Line {
    CActor* target = nullptr;
    CCell* end = nullptr;
  };
  Line TraceLine(int direction, int range, bool wallsPass);
  // The flight of a mask along the direction to the end cell; when it arrives.
  float PushMaskFlight(int mask, int direction, const CCell* end, float at);
  // One blow of the mask; its damage, -1 for a miss.
  int HitWithMask(int mask, CActor* target, float at, bool several);
};

// The held mask thrown three ways and spent: back to the neutral mask, one
// more emotion, and its buffs on every ally beside her (none for the neutral one).
class ManipulatingEmotions final : public ThrowingMaskPlayer {
 public:
  static constexpr int kRange = 3;
  explicit ManipulatingEmotions(const SkillRow& row) : ThrowingMaskPlayer(row) { power_ = 1.25f; }

 protected:
  void Throw(float at) override;
  void ApplyMaskEffect(CActor*, int) override {}
};

// The wolf's leap: up to 5 cells (more with a CannonShot orb) ahead over
// anyone in the way, striking the foes on the line and beside it, landing
// on its last open cell or around it. Stronger by 0.25 for each emotion.
class AngryHatedWolfMask final : public CharSkill {
 public:
  static constexpr int kSteps = 5;
  static constexpr float kBasePower = 1.25f;
  static constexpr float kPowerPerEmotion = 0.25f;
  explicit AngryHatedWolfMask(const SkillRow& row) : CharSkill(row) { power_ = kBasePower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Puts her on the cell and lets the cell's traps and landforms act.
  static void Land(CActor* actor, Orrin::Primitive::QzPoint cell);

  const CCell* LastCell() const { return last_; }
  const CCell* LandingCell() const { return landing_; }

 private:
  CCell* last_ = nullptr;
  CCell* landing_ = nullptr;
  std::vector<Orrin::Primitive::QzPoint> path_;
};

// The lion's wedge ahead (a 7 x 7 quadrant facing a diagonal): the foes
// and any scapegoat there struck, a quarter of the cells set burning (all
// from CannonShot 15).
class DelightedLionMask final : public CharSkill {
 public:
  static constexpr int kRings = 6;
  static constexpr int kSide = 7;
  explicit DelightedLionMask(const SkillRow& row) : CharSkill(row) { power_ = 2.25f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  const std::vector<CCell*>& Area() const { return area_; }
  // Percent of the area's cells that catch fire, for the orb value.
  static uint32_t FireChance(uint32_t orbValue) { return (orbValue + 5) * 5; }

 private:
  std::vector<CCell*> area_;
};
