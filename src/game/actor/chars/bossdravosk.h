#pragma once
// BossDravosk: the fairy of wild stars as a boss. Her first action and every
// tenth after it (moves count) drive every other actor on the floor berserk,
// strengthening those it takes; the first time she is at half HP or below
// she brings ten stars down on the foes in her room, and later she may do so
// by the weighted choice. She cannot be made berserk herself, and her defeat
// unlocks her trophy. As the player she fires the plain barrages and has the
// frenzy too. Her counters are not saved. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/sound/soundenums.h"

class BossDravosk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::BossDravosk);
  // The non-player list's skills the hooks address.
  static constexpr int kFrenzyIndex = 1;
  static constexpr int kStarsIndex = 2;
  // The frenzy comes on the first action and every this many after it.
  static constexpr int kFrenzyPeriod = 10;
  static constexpr eTrophy kTrophy = eTrophy::DravoskBuster;

  explicit BossDravosk(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  int DecideAttack() override;
  bool MoveStep() override;
  bool PerformAttack() override;
  bool ConfirmDeath(const DeadInfo& info) override;
  // A berserk request against her misses.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  int32_t actionCount_ = 0;  // moves and attacks carried out
  bool halfHpUsed_ = false;  // the one stars attack at half HP has come

 private:
  bool AtHalfHp() const;
};

// Every other live actor on the floor goes berserk for six turns; each that
// takes it is also made quick, strengthened and strong for three.
class CreatingBerserkBoss final : public CharSkill {
 public:
  static constexpr int16_t kBerserkTurns = 6;
  static constexpr int16_t kBoostTurns = 3;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
};

// Ten stars shared as evenly as can be over the foes in the user's room,
// alternately by the skill and the normal formula.
class StarAndStripe final : public CharSkill {
 public:
  static constexpr int kStars = 10;
  static constexpr float kPower = 0.3f;
  explicit StarAndStripe(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
};
