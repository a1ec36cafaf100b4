#pragma once
// CGeneralAttack: the plain weapon attack most actors use as their basic
// attack (method 0). The attacker swings the weapon of slot 0 at the cell it
// faces, and the one in the shield slot too when that is a weapon. Orbs of the
// swinging slot widen the reach (BroadRange, Lengthen, RemoteAttack), multiply
// the hits (MultipleAttack), break what stands in front (Destruction,
// Digging) and add effects after a damaging hit or a kill. CanExecute
// rebuilds the swings and targets; Execute fills the attack action's
// sequence (shown) or applies everything at once (unseen). Deferred calls
// point into this object, so it outlives the sequence it filled (the
// behaviour owns it). Main thread only.
#include <cstdint>
#include <vector>

#include "game/attack/attackmethod.h"

class CActor;
class CCell;
class CLandform;

class CGeneralAttack : public CAttackMethod {
 public:
  // One swing of one weapon slot.
  struct Swing {
    uint8_t slot = 0;        // the swinging slot; also the swing index of the battle rules
    uint8_t splashRate = 0;  // percent chance of a splash after a damaging hit (used once)
    uint16_t hits = 1;       // 1 + the slot's MultipleAttack value
    int32_t swingSe = 8;     // sound of the swing; none when negative
    int32_t hitEffect = 65;  // effect of a normal hit
    int32_t hitSe = 5;       // sound of a normal hit
    int32_t hitColour = -1;  // RGB tint of the hit effect (red in the low byte); -1 none
    bool damaging = false;   // a hit of this swing dealt damage in this attack
  };
  // An object the attack reaches (an actor or a landform) and the swings
  // that reach it, each listed once.
  struct Target {
    IGameObj* object = nullptr;
    std::vector<Swing*> swings;
  };

  CGeneralAttack();
  ~CGeneralAttack() override;

  int16_t GetSkillId() const override { return 0; }
  bool CanExecute() override;
  void Execute() override;
  // The attacker or any target stands where the viewer sees it.
  bool IsVisible() const override;

  const std::vector<Swing>& GetSwings() const { return swings_; }
  const std::vector<Target>& GetTargets() const { return targetList_; }

  // Default sounds and effects of a swing, and those of a critical hit.
  static constexpr int32_t kSwingSe = 8;
  static constexpr int32_t kHitEffect = 65;
  static constexpr int32_t kHitSe = 5;
  static constexpr int32_t kCriticalEffect = 19;
  static constexpr int32_t kCriticalSe = 99;

 private:
  void AddTarget(IGameObj* object, Swing* swing);
  // The actor on the cell when the attacker may strike it; null otherwise.
  CActor* StrikeableActorOn(const CCell* cell) const;
  // The landform on the cell when a blow breaks it (it has hits left); null
  // otherwise.
  static CLandform* StrikeableLandformOn(const CCell* cell);
  // The actor and the strikeable landform on a cell the swing reaches.
  void AddCellTargets(const CCell* cell, Swing* swing);
  // The landform in front of the attacker reacts to an attack from the
  // front: the attacker lunges at it though it is no target.
  bool FrontLandformTakesAttack() const;
  void CollectThreeStepTargets(Swing* swing);
  void CollectSwingTargets(Swing* swing);
  // The cell in the direction from `from` when the swing can reach it.
  CCell* ReachableNeighbour(const CCell* from, int direction, bool ignoreWalls) const;
  bool IgnoresWalls(const Swing& swing) const;
  // One hit of a swing on the target at time t; the damage dealt, -1 for a
  // miss.
  int32_t OneHit(CActor* target, Swing& swing, int hitIndex, float t, float messageDelay, bool quietLog);
  void PushHitEffect(IGameObj* target, const Swing& swing, bool critical, bool firstHit, float t);
  // A struck landform takes the blow at once; the swings' hit effects play
  // over it (shown).
  void StrikeLandform(CLandform& landform, const Target& record, bool animated);
  void HealAttacker(CActor* target, int slot, int hits, int32_t damage);
  // What a damaging hit of the swing in `slot` brings about afterwards.
  void AfterHit(CActor* target, int slot);
  // What the swing in `slot` does to the cell in front: the breaks of its
  // slot's orbs (BreakInFront; heard only when seen, a dig wears only this
  // slot's orb), then a landform still there takes the attack from the front.
  void ApplyFrontCellEffects(int slot);
  // A player's BarrageRecovery orbs, over the slots the swing counts (all
  // but a dual wielder's other weapon).
  void RecoverBarrage(CActor& attacker, int slot);
  // The instant kill of slot's Fatal orb; true when it struck.
  bool InstantKill(CActor& attacker, CActor& target, int slot);
  // The one item an orb makes the target drop (Lost, Sweets, Mochi), once
  // per target; `killed` spares the rolls.
  void DropAfterHit(CActor& attacker, CActor& target, int slot, bool killed);
  void RunExecute();

  std::vector<Swing> swings_;
  std::vector<Target> targetList_;
};
