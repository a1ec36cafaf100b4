#pragma once
// Dolvane's animals and her arm's two throws: the herd the boss and the
// strong enemy call onto a target (AnimalAttack, dolvaneanimalattack.cpp with
// its show in dolvaneanimalshow.cpp), the player's three paws fanned through
// walls and the arm that hurls the first actor ahead over her shoulder
// (dolvanepaw.cpp), the player's eight bubbles, the partner's and the boss's
// roar along three lines and the call that sets the floor's beasts on her
// foes (dolvanecalls.cpp). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class CCommandController;
enum class eConditionType : int;
struct DamageResult;

// The stretch of a line of cells in view: from the cell before the first one
// the test passes (the line's first cell itself when it passes) to the last
// cell of that unbroken run. None when no cell passes.
struct LineStretch {
  const CCell* from;
  const CCell* to;
};
std::optional<LineStretch> StretchOfLine(const std::vector<const CCell*>& path,
                                         const std::function<bool(const CCell&)>& shown);
// Whether a line (a paw, a bubble) goes on past the cell's landform.
bool LineLetsThrough(const CCell& cell);

// Eight animals charge the target one after another, a ninth strike closes,
// then one to five afflictions by weight. Every strike is a request of its
// own value that always lands; an enemy or boss Dolvane uses it once per Setup.
class AnimalAttack final : public CharSkill {
 public:
  static constexpr int kStrikeCount = 9;
  // The cut-in an enemy or boss caller plays.
  static constexpr int kCutIn = 37;
  // The extra afflictions: condition, turns, and the strike (0-based) they land with.
  struct Affliction {
    eConditionType condition;
    int16_t duration;
    uint8_t strike;
  };
  static const std::array<Affliction, 5>& Afflictions();

  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  // Marks an enemy or boss Dolvane's use; always runs.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;

  // 1, 2, 3 or 5 distinct entries of Afflictions() (by index), by the game
  // generator: a roll of the count, then one weighted pick per entry.
  static std::vector<int> ChooseAfflictions();
  // One strike's request (at least 1, no hit roll, no orb reactions, not
  // refused by InvalidMultiAttack) as the target works it out, not applied.
  DamageResult Strike(int32_t damage, eDamageFormula formula, float delay);
  // The seconds into the use of each strike and of the show's end, from u:
  // the skill flash's length less a frame.
  static std::array<float, kStrikeCount> StrikeTimes(float u);
  static float EndTime(float u);
};

// The show of the herd (dolvaneanimalshow.cpp): the dark veil and flash, the
// gathering and the charge of the eight animals with their afterimages,
// silhouettes, hit bursts and the camera's shakes, from `u` seconds on.
void PushAnimalShow(CAttackMethod& method, CCommandController& seq, CActor& user, CActor& target, float u);

// Three paws over the facing and its neighbours, through walls, each to the
// first actor on its line.
class InescapableMonkeysPaw final : public CharSkill {
 public:
  explicit InescapableMonkeysPaw(const SkillRow& row) : CharSkill(row) { power_ = 1.75f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The paws' reach: the range and half the user's CannonShot value.
  int Reach(const CActor& user) const;
};

// The arm grabs the first actor ahead and throws it behind the user; the
// enemies it passes take a lighter hit.
class ProstheticArmProteus final : public CharSkill {
 public:
  static constexpr float kThrowPower = 2.0f;
  static constexpr float kSweepPower = 1.5f;

  explicit ProstheticArmProteus(const SkillRow& row) : CharSkill(row) { power_ = kThrowPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  int Reach(const CActor& user) const;

  // The landing: the cell's reservation cleared, the actor put there as after a step.
  static void ThrowTo(CActor* target, CCell* cell);

  const CCell* ArmTip() const { return armTip_; }
  const CCell* LandingCell() const { return landingCell_; }

 private:
  // Where the thrown actor lands: the landing cell, or a free one near it.
  CCell* ChooseLanding(const CActor& target) const;
  // The shown form once the landing is chosen.
  void PushShown(CActor& user, CActor* target, CCell* landing);
  // The smoke and sound of the thrown actor leaving or reaching a cell in view.
  void PushPuff(const CCell& cell, float at);

  CCell* armTip_ = nullptr;
  CCell* landingCell_ = nullptr;
};

// A bubble along each of the eight directions to the first actor; the
// hostiles around a struck actor take a half-power splash.
class WyrmelsBubble final : public CharSkill {
 public:
  static constexpr float kSplashPower = 0.5f;

  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The bubbles' reach: the range and a third of the user's CannonShot value.
  int Reach(const CActor& user) const;
};

// The roar: three parallel lines through walls; each actor on them takes a
// randomised fixed damage.
class DragonsGrowl final : public CharSkill {
 public:
  // The partner's cut-in, played once.
  static constexpr int kCutIn = 54;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The first cell of each of the three lines, from the user, by direction.
  static std::array<Orrin::Primitive::QzPoint, 3> LineStarts(int direction);

  // A hit's damage: the normal and the skill formula at a random power each,
  // and a fixed part (the user's level for the party's side, 30 to 50 else),
  // raised by Bagua. Draws it and sets it as the method's fixed damage.
  struct Roar {
    int32_t normal, skill, fixed, total;
  };
  Roar RollDamage(CActor& user, IGameObj& target);
};

// Every hostile beast in reach gets one random bad condition for five turns
// and one more per ten levels of the user.
class GuidingAnimals final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // A condition by the weighted table from a draw modulo 100.
  static eConditionType ConditionOfRoll(uint32_t roll);
  static int DurationOf(const CActor& user);
};
