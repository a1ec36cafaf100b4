#pragma once
// Sorquell: the purifier. As the player she fights with the general attack
// and barrages; in every other category PalmPureLight purifies everyone
// around her and lends them good conditions, CleansingEarthenImpurity strips
// a target's good conditions and hurts it by how many it lost (an
// Invincible target loses its invincibility and takes ten times its max HP),
// and OverflowingImpurity hurts a target by the HP it already misses.
// Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class Sorquell final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Sorquell);
  // The methods of a non-player Sorquell, in list order (0 the strike).
  static constexpr int kPalmIndex = 1;
  static constexpr int kOverflowIndex = 2;
  static constexpr int kCleansingIndex = 3;

  explicit Sorquell(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// Purify and 1 to rank good conditions (4 turns) for every other live
// actor around her, friend or foe; never while she is Unhinged.
class PalmPureLight final : public CharSkill {
 public:
  static constexpr int kCutIn = 76;
  static constexpr int kGoodTurns = 4;
  // From this rank the rarer gifts (Invincible, Revival, ...) may be drawn.
  static constexpr int kRareGiftRank = 4;

  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  // The good conditions the target may receive, in list order.
  static std::vector<int> GiftCandidates(const CActor& target, int userRank);
  // After the gifts: the Adjudgment count of the target's amulet, and a
  // Curse run out at its next tick.
  static void AfterPurify(CActor* target);
};

// Fixed damage of (rank + 2) tenths of the HP the target misses (all of it
// from rank 4), at least 1, never taking it below 1 HP; nothing at full HP
// or at 2 HP or less.
class OverflowingImpurity final : public CharSkill {
 public:
  static constexpr int kWholeRank = 4;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  // The damage before the battle rules; 0 for none.
  static int32_t DamageFor(const CActor& target, int userRank);
};

// Strips rank + 1 of the target's good conditions (all from rank 4) for a
// tenth of its HP each; an Invincible target loses Invincible and Revival
// besides and takes ten times its max HP.
class CleansingEarthenImpurity final : public CharSkill {
 public:
  static constexpr int kAllRank = 4;
  static constexpr int kInvincibleTimes = 10;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  // A target with at least one good condition she could strip.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // The conditions this use strips, in the order they go; writes the
  // fixed damage. Draws the shuffle.
  std::vector<int> PlanStrip(const CActor& user, const CActor& target);
  static void Strip(CActor* target, int condition);
  // The blow after the stripping.
  void StrikeNow(CActor* target);
};
