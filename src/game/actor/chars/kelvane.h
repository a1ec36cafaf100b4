#pragma once
// Kelvane: a dish-throwing geomancer who plays in every role. As the player
// she throws four dish barrages (straight, spread, burst, homing) whose
// dishes may slow, knock back, poison, bind, weaken or set the floor alight;
// as a partner she throws dishes at foes beside the player, calls down true
// fire and hurls geomantic force; as an enemy she strikes and raises
// landforms in front of her; as a boss she has the partner's skills, two
// spell cards, the homing barrage and a blue tint. A non-player Kelvane only
// idles. Main thread only.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/skillattack.h"
#include "game/dictionaries/landformtable.h"

class CCell;
class CCommandController;

class Kelvane final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Kelvane);
  // The idle fidget's place in the player's and the partner's tables.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kPartnerFidget = 29;
  // The player's dish throw, one per direction.
  static constexpr int kPlayerThrow = 25;
  // The enemy's geomancy is the second method of its list.
  static constexpr int kGeomancyIndex = 1;
  // Texture group 4 pictures a leading Kelvane keeps loaded.
  static constexpr int kKeptPictures[] = {493, 391, 492, 485, 483, 482, 484};

  explicit Kelvane(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  void OnUpdate(float dt) override;
  // An enemy beside a free room cell arms its geomancy (one roll a decision).
  int DecideAttack() override;
  // The armed geomancy toward the front cell, else a random free one.
  bool PerformAttack() override;
  // The bog's binding may show its cut-in.
  void OnDamaged(const DamageResult& result) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // A floor cell of a room, not a doorway, holding no actor, item or landform.
  static bool IsFreeRoomCell(const CCell* cell);

  bool geomancyArmed_ = false;
  float idleTimer_ = 0.0f;
};

// The skills' parameters beyond a SkillRow: power and sight.
struct KelvaneSkillRow {
  SkillRow row;
  float power = 1.0f;
  int32_t sight = 1;
};
// The rows of each role, in list order (row 0 the basic attack); none for a
// non-player Kelvane.
std::span<const KelvaneSkillRow> KelvaneSkillRows(eActorCategory category);

// Whether the user takes the other for a foe: the player side the enemies
// and bosses, the enemy side the player side; `othersTakeAll` gives a
// bystander user everybody.
bool IsKelvaneFoe(const CActor& user, const CActor& other, bool othersTakeAll);

// --- The partner's and the boss's single dish ---

// One dish at the target; the foes beside it are struck too. A partner only
// throws at foes next to the player and never with a foe beside her.
class ThrowingDish final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  void Execute() override;
};

// The partner's true fire on every foe of the room: a fixed blow drawn per
// target, raised by the Bagua orb. Refused under Mute.
class TaiyiTrueFireMethod final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;

 private:
  void SetTargetValue(CActor& user, IGameObj& target);
};

// --- The dish barrages ---

// Dish kinds: their flight and hit pictures and what they do to an actor struck.
enum class eDishKind : int { Plain, Slow, Knock, Poison, Bind, Weaken, Fire };
inline constexpr int kDishKindCount = 7;
// The kinds' weights of one shape, in percent.
using DishWeights = std::array<int, kDishKindCount>;
// A kind by one roll (modulo 100) walking the weights; past the end, Plain.
eDishKind DishKindOf(const DishWeights& weights, uint32_t roll);

// The straight barrage and the base of the spread and the burst: dishes along
// the facing line, each stopping on the first live actor. The CannonShot orb
// lengthens the line by its value and takes it through walls. Actors a
// knock-back dish struck are knocked away by a follow-up action.
class ThrowingDishBarrage : public CharSkill {
 public:
  static constexpr DishWeights kWeights = {90, 2, 2, 2, 2, 2, 0};
  // The follow-up knock-back: distance and collision damage base.
  static constexpr int kKnockDistance = 10;
  static constexpr int kKnockCollision = 10;

  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

  // Throws the shape's dishes from `start`; `count` the line's length.
  virtual void ThrowDishes(float start, int count, bool passWalls);
  // The flight of a dish along the direction up to `last`; when it arrives.
  float PushDishFlight(eDishKind kind, int direction, const CCell* last, float start);
  // One dish's hit: the damage (-1 a miss); a hit brings the kind's effect.
  int HitWithDish(eDishKind kind, CActor& target, float time, bool quiet);
  // Deferred or at once: the kind's effect on the struck actor.
  void ApplyDishEffect(CActor* target, int kind);
  // Deferred: the listed actors knocked away from the user's cell.
  void BlowAwayStruck(std::vector<IGameObj*>* list);
  // The follow-up action's steps: the knock-back at 0 s.
  bool StartBlowAway(CCommandController& sequence, std::vector<IGameObj*>* list);

  const std::vector<IGameObj*>& GetBlowAwayList() const { return blowAwayList_; }

 protected:
  // The line from the user's cell: its first actor (may be null) and the last cell reached.
  struct Line {
    CActor* victim = nullptr;
    CCell* last = nullptr;
  };
  Line TraceFrom(int direction, int count, bool passWalls) const;
  // The throw motion when shown and the user seen; the delay after it.
  float ThrowMotion(CActor& user);
  void QueueBlowAway();
  void PutLine(const std::string& text, float time);
  eDishKind RollKind(const DishWeights& weights) const;
  // Unseen, the kinds' effects wait until every dish of the throw has hit and
  // then follow in landing order, as the seen form's deferred effects do: the
  // two forms take their draws in one order.
  void ApplyPendingEffects();

  struct PendingEffect {
    float time;
    CActor* target;
    eDishKind kind;
  };
  std::vector<IGameObj*> blowAwayList_;
  std::vector<PendingEffect> pendingEffects_;
};

// Three lines: left of the facing, the facing, right of it; a kind per line.
class ThrowingDishSpreadBarrage final : public ThrowingDishBarrage {
 public:
  static constexpr DishWeights kWeights = {65, 4, 15, 1, 15, 0, 0};
  using ThrowingDishBarrage::ThrowingDishBarrage;
  void ThrowDishes(float start, int count, bool passWalls) override;
};

// A dish that bursts on the first actor: the centre at power 0.8, its
// hostile neighbours at 0.4, all with one kind.
class ThrowingDishBurstBarrage final : public ThrowingDishBarrage {
 public:
  static constexpr DishWeights kWeights = {45, 15, 5, 15, 5, 15, 0};
  static constexpr float kCentrePower = 0.8f;
  static constexpr float kSplashPower = 0.4f;
  using ThrowingDishBarrage::ThrowingDishBarrage;
  void ThrowDishes(float start, int count, bool passWalls) override;
};

// Ten dishes (more with CannonShot) spread over every foe of the room, each
// of its own kind; one use in ten falls as the special rain of hits.
class ThrowingDishHomingBarrage final : public ThrowingDishBarrage {
 public:
  static constexpr DishWeights kWeights = {10, 15, 15, 15, 15, 15, 15};
  static constexpr int kDishes = 10;
  static constexpr int kSpecialChance = 10;
  static constexpr int kSpecialHits = 11;
  // How far past the view a dish flies, in pixels.
  static constexpr float kViewMargin = 64.0f;

  using ThrowingDishBarrage::ThrowingDishBarrage;
  bool CanExecute() override;
  void Execute() override;
  // Seen with the user or any target, as a skill is (not by the user alone as the lines are).
  bool IsVisible() const override { return CharSkill::IsVisible(); }
  // The dish list: every target the same share, the rest to distinct random ones.
  static std::vector<IGameObj*> SpreadDishes(std::vector<IGameObj*> targets, int dishes);

 private:
  void ExecuteSpecial(CActor& user);
  void ExecuteNormal(CActor& user);
};

// --- Geomancy ---

// The enemy's landform on the cell in front of it: a Bog, a TurbulentAir, an
// Updraft or an Icicle, and from the fourth rank also a Fire. Only the
// enemy's own decision uses it.
class Geomancy final : public CSkillAttack {
 public:
  static constexpr eLandformType kLandforms[] = {eLandformType::Bog, eLandformType::TurbulentAir,
                                                 eLandformType::Updraft, eLandformType::Icicle, eLandformType::Fire};
  // How many of the list a rank byte may raise (Rank01 is 0); from the sixth
  // rank none.
  static int LandformCount(int rank);

  int16_t GetSkillId() const override;
  bool IsVisible() const override;
  bool CanUse(IGameObj*) const override { return false; }
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;

 private:
  // The landform type to raise; none when the rank raises nothing.
  bool ChooseLandform(eLandformType& out) const;
  CCell* FrontCell() const;
  std::string Line(eLandformType type) const;
};

// The force's kinds, in the order of its weights.
enum class eForceKind : int { Bind, Drain, Fire, Chill, Weaken, Blow, Poison };

// Geomantic force along the line: one kind per cast on the target and every
// foe in the radius-2 diamond around it.
class ThrowingGeomancy final : public CharSkill {
 public:
  static constexpr std::array<int, 7> kWeights = {25, 15, 15, 15, 15, 8, 7};
  static constexpr int kDrainFloor = 8;
  static constexpr int kKnockDistance = 2;
  static constexpr float kFireBase = 20.0f;

  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Deferred or at once: the kind's effect on the target.
  void ApplyGeomancyEffect(CActor* target, int kind);
  static int KindOf(uint32_t roll);
};
