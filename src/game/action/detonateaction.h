#pragma once
// CDetonateAction: an explosion over the square of cells within `radius` of
// a centre cell. Every living actor in the square loses a share of its
// current HP (the percentage applies to the player's side; the others lose
// all of it, both lowered by the Explosion orb), items lying there are
// destroyed, puddles dry up and, on normal floors, the walls break. The
// player caught in it may have its food baked, its frozen items thawed and
// an ItemProtection orb broken. Deaths by explosion award no experience.
//
// Bombs, explosive items, traps and skills build it. Start decides whether
// the player sees it: seen, the blast effect, the sound and every hit happen
// as the sequence starts and the actors hit stand again as the effect ends;
// unseen, everything happens in Start and the action is dropped. Main thread
// only.
#include <cstdint>
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/item/item.h"

class CCell;
class CEffect;

// The cause numbers the item families stamp on their blasts' hits and death
// records, past the attack types (the food's is eAttackType::Item, the
// trap's eAttackType::Trap).
enum class eItemBlastCause : int8_t { Food = 7, Drug = 8, Card = 9, Tag = 10, Sukima = 11, Trap = 12 };

class CDetonateAction : public ActAction {
 public:
  // `effect`: the blast effect to play (the action plays or releases it), or
  // null for the standard one. `percent`: the share of current HP a
  // player-side actor loses. `sourceCategory`: the category of the item that
  // set it off (MaxItem for none); the blast keeps no item, since the item is
  // usually gone before the blast plays.
  CDetonateAction(CActor* user, CCell* centre, int radius, int16_t skillId, eItemCategory sourceCategory,
                  CEffect* effect, int percent);
  // The same with the source item's category read now (null: no item).
  CDetonateAction(CActor* user, CCell* centre, int radius, int16_t skillId, const IItemImpl* sourceItem,
                  CEffect* effect, int percent);

  eActionType GetType() const override { return eActionType::Detonate; }
  // True: seen, the sequence is built. False: everything happened now.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  CCommandController& GetSequence() { return sequence_; }
  // The attack kind the hits and death records carry: the source item's
  // category chooses it.
  int GetAttackKind() const { return attackKind_; }
  // Every hit, damage, removal and message of the blast; Start runs it at
  // once or queues it at 0 s.
  void Explode();

  // The standard blast effect, its look and sound.
  static constexpr int kBlastEffect = 37;  // eEffectType::enjou
  static constexpr int kBlastSe = 18;
  static constexpr int kHurtVoiceGroup = 3;
  static constexpr int kDrawPriority = 3;
  // What a blast does to the player's bag (bagfire.h): every unblessed
  // bakeable item bakes, or a guard tag takes the fire once.
  static void PlayerBlastEffects(CActor* player);

 private:
  // One actor's share of HP; true when the hit landed.
  bool Hit(CActor* target);
  // The actor that takes the player's hits (CounterCurse); null for none.
  static CActor* CounterCurseHolder();
  // Whether the viewer sees the blast: the user's cell, or the square's
  // cell nearest the viewer drawn on screen.
  bool DecideShown() const;

  CCommandController sequence_;
  CCell* centre_;
  int32_t radius_;
  int16_t skillId_;
  int8_t attackKind_;
  int8_t percent_;
  CEffect* effect_;
  // The seen actors hurt by this blast, voiced once every hit is settled.
  std::vector<CActor*> hurt_;
};
