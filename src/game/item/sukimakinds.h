#pragma once
// The gap-bag kinds: CSukimaImpl subclasses that act on what is put in
// (OnInsert), on what they carry to the next floor (ApplyToContents), when
// used, and when thrown or broken (CalcThrowDamage, OnThrowHit, OnShatter).
// The kinds keep no state of their own. Effects that use up an item spend a
// slot of the bag, so such bags wear out. The deferred effects look at the
// contents when they run: an item that has left the bag meanwhile is let be.
// Main thread only.
#include <cstdint>

#include "game/item/sukimaimpl.h"

class CCell;
class CEffect;
struct ItemThrowHit;

// Adds the amount to the current shop's debt (nothing for 0 or no shop).
void ChargeSukimaDebt(uint32_t amount);

// The drug two drugs of one type blend into; -1 when either is no drug, the
// types differ or the type has no pair.
int16_t GetBlendedDrugType(const IItemImpl* a, const IItemImpl* b);

// Weapons and shields inside gain an augment, tags a use, on the next floor.
class StrengthenSukima : public CSukimaImpl {
 public:
  void ApplyToContents(int oldFloor, int newFloor, int turn) override;
};

// Weapons and shields inside lose an augment, tags a use, on the next floor;
// a tag left without uses is gone and the bag loses a slot.
class WeakenSukima : public CSukimaImpl {
 public:
  void ApplyToContents(int oldFloor, int newFloor, int turn) override;
};

// Identifies what goes in; a disguised mimic shows itself.
class GoogleSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
};

// Curses what goes in, unless blessed or uncurseable. Thrown at the player
// it curses up to its capacity of carried things (a ResistCurse orb wards it
// off, an Apotropaic amulet takes it); an unsealed Twelk enemy grows instead.
class CurseSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  // Against the player or an unsealed Twelk: the hit check alone, no damage.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
};

// Lifts the curse of what goes in. Thrown at an unsealed Twelk that is
// neither an ally nor a boss, it exorcises it (the Twelk dies).
class OharaiSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  // Against an unsealed Twelk: the hit check alone, no damage.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
};

// Makes the type of what goes in unknown again for the run; thrown at the
// player, every kind is forgotten (unless a Recording orb keeps them).
class UnidentifiedSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
};

// Turns what goes in into a rice-cake food (2 % special, 3 % jumbo, 20 %
// mock, 25 % big, else plain); a rescued item stays.
class OhagiSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
};

// Turns what goes in into a random item of the floor's stock; a rescued item
// stays, and so does everything while the floor stocks nothing.
class MetamorphoseSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
};

// Heals the actor who fills it; the one who fills the last slot falls asleep.
class HealingSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  // The deferred heal; nothing unless the item is still the last content.
  void Heal(CActor* actor, IItemImpl* item);

 protected:
  // What filling the last slot does to the actor.
  virtual void OnFilled(CActor* actor);
};

// Heals like the healing bag; filling the last slot curses the actor.
class LamplightSukima : public HealingSukima {
 protected:
  void OnFilled(CActor* actor) override;
};

// Joins what goes in with the content before it where they combine.
class CombineSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  void CombineWithPrevious(IItemImpl* item);
};

// Two drugs of one type put in one after the other blend into one drug.
class BlendingSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  void Blend(IItemImpl* item);
};

// Sends what goes in to the storage. Unpaid goods (or any item in an unpaid
// bag) are destroyed and charged instead. While no storage takes items the
// storage counts as full: the item drops beside the actor.
class StorageSukima : public CSukimaImpl {
 public:
  void OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) override;
  void SendToStorage(CActor* actor, IItemImpl* item);
};

// Used or thrown at an actor, it shelters the actor (its turn ends); it is
// used up either way.
class ShelterSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // A hit with no damage (1 when cursed, the only case that deals damage).
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  // Whoever now has the Sheltered condition loses the rest of the turn.
  static void EndTurnIfSheltered(CActor* actor);
};

// Breaks into an explosion whose power grows with what it holds (blasting
// drugs count three); what it holds goes with it. A cursed one only spills.
class ExplosionSukima : public CSukimaImpl {
 public:
  // Always the ordinary outcome: the hit check, damage 1 when cursed, else 0.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
  // 1 + the contents' weights.
  int GetBlastPower() const;
  // The deferred blast around the cell.
  static void Detonate(CActor* thrower, CCell* centre, int power, CEffect* effect);
};

// Breaking, it digests what it holds into the orbs they carried; disguised
// mimics come out as mimics and rescued items whole.
class DigestionSukima : public CSukimaImpl {
 public:
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
};

// Breaking, it exchanges what it holds (rescued items aside) for new items of
// one draw from the floor's second stock row, or for 100 to 300 money each
// while that row is empty.
class ExchangeSukima : public CSukimaImpl {
 public:
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
};

// Used, it pulls the first item straight ahead of the user into itself (a
// power item or material is taken at once, a trap springs on the user); a
// pull that finds nothing, a bag, a stair or a warp trap spends a slot.
class VacuumSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Used, it digs a straight tunnel through up to ten cells ahead of the user
// (spending a slot); broken, ahead of the thrower from where it lands,
// unless cursed.
class TunnelSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
  // Walls are dug, ground passed; anything else or the floor's edge stops it.
  // Answers how many walls are queued to open.
  static int DigTunnel(CCommandController& sequence, CActor* actor, Orrin::Primitive::QzPoint start, float delay);
};

// Used on a chosen item, it pulls that item's orbs out into its free slots
// as orb items, at random when they are more than the slots.
class ExtractionSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void ExtractOrbs(IItemImpl* item);
};

// Used or broken, it lets up to its capacity of the floor's monsters out
// around the cell; broken, they come out confused.
class MonsterSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
  // Answers how many monsters came out.
  int ReleaseMonsters(CCommandController& sequence, Orrin::Primitive::QzPoint cell, float delay, bool confuse);
};

// Used or broken, it lays up to its capacity of the floor's traps on the
// cell and the open cells around it.
class TrapSukima : public CSukimaImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                 float delay) override;
};
