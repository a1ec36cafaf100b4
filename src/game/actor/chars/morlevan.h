#pragma once
// Morlevan: the fairy that, as an enemy or a boss, looks after the fairies
// of its side. SupportFairy lays buffs on every allied fairy in its reach,
// more of them the higher its rank (the reach is fixed by the rank at set-up,
// the buff level read at every use); it keeps beside an ally it is about to
// support. It watches each death resolution and brings a dying enemy Frelka
// back with ReviveFrelka, which the skill roll never chooses. As the player
// it has the general attack and barrages. No state of its own. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/dungeon/turnrules.h"

class Morlevan final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Morlevan);
  static constexpr int kSupportIndex = 1;
  static constexpr int kReviveIndex = 2;
  // Its skill rows: SkillAttack1 to 3, cells of sheet page 4 at 15 frames a second.
  static constexpr int kSkillPage = 4;
  static constexpr int kSkillFps = 15;
  // Percent: the roll that revives one Frelka of a resolution.
  static constexpr uint32_t kReviveChance = 50;

  explicit Morlevan(CActor* actor) : IActorImpl(actor) {}

  // The player's general list, else its skill rows, the strike, the support
  // (its reach by rank) and the revival.
  void Setup() override;
  // No step while the chosen target is an ally to support standing beside it.
  bool MoveStep() override;
  // Revives at most one dying enemy or boss Frelka of the records, taking its
  // record out; not while it sleeps, freezes, hibernates, is sheltered or held.
  void OnActorsRemoved(std::vector<DeadInfo>& deaths) override;
  // An ally SupportFairy would buff is a candidate of the ally bucket; a
  // partner never finds one (the support refuses player-side users).
  bool ClassifyTargetAsPlayerSide(uint8_t& relation, int& bucket, CActor* target) override;
  bool ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) override;

  // SkillAttack1 (cells 0-7), 2 (8-15) or 3 (16-21) of its page, played once.
  static AnimDef SkillRecord(int row);

 private:
  bool ClassifyAsSupported(uint8_t& relation, int& bucket, CActor* target);
};

// The buffs on every allied fairy in reach: Regenerate; Strong at levels 2
// and 3; Hardening from 3; Strengthening and Quick from 4, and then 5 in 100
// targets also Revival or Invincible. The level is the rank index, 4 for a boss.
class SupportFairy final : public CharSkill {
 public:
  static constexpr int kBossLevel = 4;
  static constexpr uint32_t kExtraChance = 5;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // An enemy or boss user, and a candidate lacking a buff of the user's level.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanTargetOutOfFocus() const override { return true; }
  bool TargetsAllies() const override { return true; }

  // A live fairy other than the user, its ally.
  static bool IsCandidate(const CActor* user, const CActor* other);
  static int BuffLevel(const CActor& user);
  // The allied fairies the skill reaches, in the floor's actor order.
  std::vector<CActor*> Collect() const;
};

// Brings the dying target back with half its maximum HP (at least 1),
// sleeping in Hibernation for 2 turns.
class ReviveFrelka final : public CharSkill {
 public:
  static constexpr int16_t kHibernationTurns = 2;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj*) const override { return false; }
};
