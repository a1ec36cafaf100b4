#pragma once
// GreatGlendroveAngel: the shrine hall's stationary boss. Its body is one
// screen set kept over its cell (ScreenBodyBoss); it never steps and casts
// no shadow. Timers and thresholds in the behaviour drive its fight: at 75,
// 50, 25 and 5 % of its HP it takes a stance (one threshold per decision) in
// which it does nothing, heals 3 % a turn and voids and answers every
// damaging hit; a plain blow from 3 cells or more is answered outside it too
// (a beam at an attacker below it, else a pillar that wears down weapon and
// shield); every twelve turns it calls a three-strike earthquake; below a
// third of its HP a damaging hit flashes its hurt set. Its fall plays and
// unlocks a trophy. Its own state is not saved with a suspended floor.
// Main thread only.
//
// The class, its stance and its shows here (greatglendrove.cpp); the pillar,
// the sword and the stars in greatglendroveskills.cpp; the counters and the
// earthquake in greatglendrovecounters.cpp; the iron ring in
// greatglendrovering.cpp.
#include <cstdint>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/actor/chars/screenbody.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"

class CActor;
class CCommandController;
class CDungeonMap;
enum class eAnim : unsigned;

// What the angel's shows share (greatglendrove.cpp): a set's play time in
// seconds; how much earlier than another set's end the idle set is queued;
// the camera's look; the shake's strength and periods.
namespace glendrove {
float PlayTime(eAnim set);
inline constexpr float kSetLag = 0.016f;
inline constexpr float kLookSeconds = 0.5f;
inline constexpr float kShake = 150.0f;
inline constexpr FloatPoint kPeriods{0.09f, 0.06f};
}  // namespace glendrove

class GreatGlendroveAngel final : public ScreenBodyBoss {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::GreatGlendroveAngel);
  static constexpr int kOnbashiraIndex = 0;
  static constexpr int kSwordIndex = 1;
  static constexpr int kStarsIndex = 2;
  static constexpr int kCounterIndex = 3;
  static constexpr int kCounterHealIndex = 4;
  static constexpr int kSparkIndex = 5;
  static constexpr int kCounterOnbashiraIndex = 6;
  static constexpr int kQuakeCreateIndex = 7;
  static constexpr int kQuakeIndex = 8;
  static constexpr int kIronRingIndex = 9;
  static constexpr int kDeadIndex = 10;
  static constexpr int kTrophy = 10;
  // The HP shares (percent) of the stance's thresholds, in order.
  static constexpr int32_t kStanceShares[] = {75, 50, 25, 5};
  // Turn ends in a stance after which it ends by itself.
  static constexpr uint16_t kStanceTurns = 3;
  // A plain blow from this far or farther is answered outside the stance.
  static constexpr int kFarBlow = 3;
  // The turn counter's values on which it calls the earthquake, and its wrap.
  static constexpr int32_t kQuakeCallFirst = 2;
  static constexpr int32_t kQuakeCallAgain = 14;
  static constexpr int32_t kTurnWrap = 3;
  // Seconds the hurt set shows.
  static constexpr float kFlashSeconds = 0.31f;

  explicit GreatGlendroveAngel(CActor* actor);
  void Setup() override;
  // The hurt set's end, then the sets over its cell.
  void OnUpdate(float dt) override;
  // The earthquake's strikes, the defence restored, the stance's heal and
  // end, the turn counter.
  void OnTurnAI() override;
  // A threshold crossed or the earthquake due: it attacks; else the
  // controller decides.
  int DecideAttack() override;
  bool PerformAttack() override;
  // The stance broken, a counter queued, the hurt set.
  void OnDamaged(const DamageResult& result) override;
  // Its fall and trophy; it dies.
  bool ConfirmDeath(const DeadInfo& info) override;
  // The counter queued by OnDamaged, with the counter flag.
  bool TryCounterAttack(const ReactionRecord& record) override;
  // In the stance a damaging hit is voided (a miss). The screen bodies'
  // halving of skill hits does not hold for the angel.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  void BeginStance();
  // The stance over; the defence halved until the next turn end.
  void EndStance();

  // The fight's state; all 0 after Setup.
  bool stance_ = false;
  bool restoreDefence_ = false;
  bool stanceRequest_ = false;
  uint8_t hpStage_ = 0;
  uint16_t stanceTurns_ = 0;
  uint16_t quakeCounter_ = 0;
  int32_t turnCounter_ = 0;
  float flashTimer_ = 0.0f;

 private:
  void Queue(int index);
};

// The behaviour of a GreatGlendroveAngel user; null for anybody else.
GreatGlendroveAngel* GreatGlendroveAngelOf(IGameObj* user);

// Whether a value below the share (percent) of the maximum: in 64 bits, so
// no HP wraps.
bool IsBelowShare(int32_t value, int32_t maximum, int32_t percent);

// The angel's skills: always played, seen or not (the camera goes to them).
class GreatGlendroveSkill : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool IsVisible() const override { return true; }
};

// Its skills that only its hooks use.
class GreatGlendroveHookSkill : public GreatGlendroveSkill {
 public:
  using GreatGlendroveSkill::GreatGlendroveSkill;
  bool CanUse(IGameObj*) const override { return false; }
};

// The shows its hooks queue, which need nothing found first.
class GreatGlendroveShow : public GreatGlendroveHookSkill {
 public:
  using GreatGlendroveHookSkill::GreatGlendroveHookSkill;
  bool CanExecute() override { return true; }
};

// The hostile actors in the method's reach, and any with Scapegoat or
// Berserk; the list may stay empty.
void GatherGlendroveFoes(CAttackMethod& method);

// The pillar slam on the foes in a square of 2, knocking the struck 3 cells south.
class GreatGlendroveOnbashira final : public CharSkill {
 public:
  static constexpr int kKnockDistance = 3;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;

 private:
  void KnockBack(const std::vector<IGameObj*>& struck);
};

// Sword strikes on the chosen target, more the weaker the angel; the
// RaceKiller condition on the angel for one of the target's races.
class EmpyrathSword final : public GreatGlendroveSkill {
 public:
  static constexpr int kMostStrikes = 20;
  using GreatGlendroveSkill::GreatGlendroveSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  // The strikes at the user's HP: 20 at 0 or less, else max / hp + 2, at most 20.
  static int StrikesAt(int32_t hp, int32_t maxHp);
  // One of the race bits set in the mask by one draw of the game generator;
  // -1 for none.
  static int DrawRace(uint32_t raceBits);
};

// Ten star strikes spread over the gathered foes, whose good conditions go.
class OverlyBrightGuestStars final : public GreatGlendroveSkill {
 public:
  static constexpr int kStrikes = 10;
  static constexpr int kPurged = 3;
  static constexpr float kPower = 0.2f;
  using GreatGlendroveSkill::GreatGlendroveSkill;
  bool CanExecute() override;
  void Execute() override;
  // Up to three of the target's active good conditions that are not innate,
  // in shuffled order, removed with a line each.
  void Purge(CActor* target);
};

// The stance taken: the start set, then the loop over the angel.
class GreatGlendroveCounter final : public GreatGlendroveShow {
 public:
  using GreatGlendroveShow::GreatGlendroveShow;
  void Execute() override;
  // The user's stance begins (the deferred end of the show).
  void TakeStance();
};

// The stance's heal of 3 % of max HP.
class GreatGlendroveCounterHeal final : public GreatGlendroveShow {
 public:
  using GreatGlendroveShow::GreatGlendroveShow;
  void Execute() override;
  static int32_t AmountOf(int32_t maxHp);
};

// The two counters: each ends the angel's stance when its show ends, or
// halves its defence until its next turn end when it was not in one.
class GreatGlendroveCounterSkill : public GreatGlendroveHookSkill {
 public:
  using GreatGlendroveHookSkill::GreatGlendroveHookSkill;
  // Queues the end at `at`, and the idle body again there when the user was
  // not in the stance; whether it was as the show is built.
  bool PushCounterEnd(float at);
  void EndUserStance();
};

// The beam on the foes of the room: 30 % of each one's max HP, twice in the stance.
class GodCounterSpark final : public GreatGlendroveCounterSkill {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kNearReach = 4;
  using GreatGlendroveCounterSkill::GreatGlendroveCounterSkill;
  // The attacker below the user within 5 columns.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  void Execute() override;
  static int32_t FixedDamageOf(int32_t maxHp);
};

// The pillar on the foes of the room, 8.0 in the stance, else 3.0; each
// struck one's weapon and shield worn down.
class GodCounterOnbashira final : public GreatGlendroveCounterSkill {
 public:
  static constexpr float kStancePower = 8.0f;
  static constexpr float kPower = 3.0f;
  using GreatGlendroveCounterSkill::GreatGlendroveCounterSkill;
  bool CanExecute() override;
  void Execute() override;
  // Weapon and shield lose 5 to 15 each, never below minus their maximum;
  // blessed ones and AntiDeterioration wearers are spared.
  void WearDown(CActor* target);
};

// The earthquake's call: the counter started.
class GodSevereEarthQuakeCreate final : public GreatGlendroveHookSkill {
 public:
  using GreatGlendroveHookSkill::GreatGlendroveHookSkill;
  bool CanExecute() override;
  void Execute() override;
};

// One earthquake strike on the foes of the room that do not float, of
// power max(counter, 1) x 0.5.
class GodSevereEarthQuake final : public GreatGlendroveHookSkill {
 public:
  using GreatGlendroveHookSkill::GreatGlendroveHookSkill;
  bool CanExecute() override;
  void Execute() override;
};

// Two iron rings through the chosen target: damage, two of ten
// conditions and a curse on its equipment.
class GodGlendroveIronRing final : public GreatGlendroveSkill {
 public:
  static constexpr int kConditions = 2;
  static constexpr int16_t kCurseTurns = 6;
  using GreatGlendroveSkill::GreatGlendroveSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  // Seconds from the start to the impact at a distance of d pixels.
  static float ImpactAt(float d);
  // The curse on the target's weapon, shield and amulet, or on the amulet
  // an Apotropaic orb offers.
  void CurseEquipment(CActor* target);
};

// The fall: the death set.
class GreatGlendroveAngelDead final : public GreatGlendroveShow {
 public:
  using GreatGlendroveShow::GreatGlendroveShow;
  void Execute() override;
};

// Camera moves the angel's shows share: from where it looks to the point
// (0 to 0.5 s), and from the point back to the player (from `at`, 0.5 s),
// following the player after.
void PushGlendroveLook(CCommandController& sequence, FloatPoint point);
void PushGlendroveLookBack(CCommandController& sequence, CDungeonMap* floor, FloatPoint from, float at);
