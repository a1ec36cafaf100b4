#pragma once
// Frelka: the ice fairy. In every category but the player's she strikes with
// IceAttack and uses Freezing on an adjacent foe: Slow and Freeze on a
// non-player, enemy or boss; frozen carried items on the player or the
// partner, more with her rank and with a live Mivrosa near her. She cannot
// stand heat: a move onto a fire or beside a heated cell melts her, and so,
// each turn with the orb's rate as chance, may a neighbour wearing the sun
// bathing orb; a melted Frelka leaves natural water in her bag. As the
// player she has her own rows, weapon-dependent row sets, an idle fidget and
// the general attack and barrages. Only the idle timer is her own state
// (not saved). Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"

class CCell;

class Frelka final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Frelka);
  static constexpr int kFreezingIndex = 1;
  // The player's fidget, cast and extra rows; the partner's fidget row.
  static constexpr int kPlayerFidgetAnim = 50;
  static constexpr int kPlayerCastAnim = 51;
  static constexpr int kPlayerExtraAnim = 52;
  static constexpr int kPartnerFidgetAnim = 41;
  // She stands this well beside a fire (the default is 1).
  static constexpr uint32_t kBesideFireTerrainValue = 50;

  explicit Frelka(CActor* actor) : IActorImpl(actor) {}

  // The player's rows and general list; anyone else's terrain value beside
  // fire, IceAttack and Freezing.
  void Setup() override;
  void OnUpdate(float dt) override;
  // Each neighbour wearing the sun bathing orb rolls its rate to melt her.
  void OnTurnAI() override;
  // A move onto a fire or beside a heated cell melts her.
  void OnPositionChanged() override;
  // A melt leaves natural water in her bag (none when it is full).
  bool ConfirmDeath(const DeadInfo& info) override;
  // The player's rows by what she holds; a partner's, bystander's or boss's
  // attack rows by her weapon.
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // Her melt registered as her own death.
  void Melt();

  // Her records: the base set (rows 0-49), the player's rows 50-52 and the
  // equipment sets, eight directions each.
  struct RowSet {
    std::array<AnimDef, 8> walk;
    std::array<AnimDef, 8> idle;
    std::array<AnimDef, 8> attack;
  };
  static const std::array<AnimDef, 50>& BaseRecords();
  static const std::array<AnimDef, 3>& PlayerRecords();
  enum class eSet { OneHand, Dual, TwoHand, TwoHandThrustOrBlow };
  static const RowSet& Set(eSet set);

 private:
  float idleTimer_ = 0.0f;
};

// The strike with her ice sound and snow hits.
class IceAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

// Slow and Freeze on a non-player foe, frozen items on the player's side.
class Freezing final : public CharSkill {
 public:
  // Items frozen by rank index, without and with a Mivrosa near.
  static constexpr std::array<int, 8> kItemsAlone = {1, 1, 1, 2, 3, 0, 0, 0};
  static constexpr std::array<int, 8> kItemsWithMivrosa = {1, 3, 3, 6, 9, 0, 0, 0};

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;

  // The target's items frozen (the sun bathing orb keeps them), each named in the log.
  void FreezeItems(IGameObj* target);
  // The count of the user's rank; a rank byte past the table takes its last
  // entry, with a line naming the type.
  static int ItemCount(int rank, bool mivrosaNear, int actorType);
  bool IsMivrosaNear(const CActor& user, const CActor& target) const;
};
