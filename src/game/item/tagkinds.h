#pragma once
// The twenty tag kinds, one class per tag type. Power p is the tag's uses
// when thrown and 1 when read. The kinds that put one condition on an actor
// (or only show themselves) and the item guard are in tagkinds_simple.cpp;
// those that change levels, swap places, knock back, strike, change actors,
// heal, cancel or scatter items in tagkinds_compound.cpp; the random magic
// and the fires in tagkinds_magic.cpp. Main thread only.
#include <vector>

#include "game/dungeon/qzpoint.h"
#include "game/item/tagimpl.h"

class CCell;

class CAccelerateTag : public CTagImpl {
 public:
  // Quick: allies for 2p..3p turns, everyone else for good.
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CDecelerateTag : public CTagImpl {
 public:
  // Slow: enemies for good, everyone else for 20p turns.
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CFreezeTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CSilenceTag : public CTagImpl {
 public:
  // Sealed; a floating target lands and the floor under it reacts.
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CMimicTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CCounterGrudgeTag : public CTagImpl {
 public:
  // CounterGrudge; thrown with more than one use its share is 100p.
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  static void SetGrudgeShare(CActor* target, int share);
};

class CCounterCurse : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

// Shows itself and does nothing more.
class COld10000yen : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

// As COld10000yen; from the bag it takes the place of the item a Magical
// tag would turn into water (FindItemGuard).
class CItemguardTag : public COld10000yen {
 public:
  // The guard among the items: the uncursed ItemguardTag with the fewest
  // uses (the first on equal uses); null for none.
  static CTagImpl* FindItemGuard(const std::vector<IItemImpl*>& items);
  // The guard takes the hit: its line, an unpaid guard's use charged, one use
  // gone, deleted at none left.
  static void SpendItemGuard(CTagImpl* guard);
  // The same in a sequence: the line at the time, then the charge, the use
  // and the deletion as a deferred call at that time.
  static void PushSpendItemGuard(CCommandController& sequence, CTagImpl* guard, float time);
  // The guard's charge, use and deletion without the line.
  static void SpendItemGuardUse(CTagImpl* guard);
};

class CLevelUpTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  // The deferred level change: +1 for the player side; an enemy on its last
  // rank goes to level 1 first and rises by amount - 1.
  static void RaiseLevel(CActor* target, int amount);
};

class CLevelDownTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  static void LowerLevel(CActor* target, int amount);
};

class CReplaceTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  // The deferred swap of the two actors' cells.
  static void SwapPlaces(CActor* user, CActor* target);
};

class CBlowOutTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  // The knock-back of the target by the user: d cells (with the user's
  // Bagua rate), nothing against InvalidBlow or a Heavy shield.
  void KnockBack(CCommandController& sequence, CActor* user, CActor* target, int direction, int distance,
                 float delay);
};

class CThunderBoltTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CMetamorphoseTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  static void Transform(CActor* target, int type, int rank, int level);
};

class CUniversalRemedyTag : public CTagImpl {
 public:
  // Read: applied to the reader.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  static void RestorePower(CActor* target);
  static void RemoveFlower(CActor* target);
};

class CMagicalTag : public CTagImpl {
 public:
  // p casts, stopping after one that ends the magic.
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  // One cast of roll x (0..99); whether the magic goes on.
  bool Cast(CCommandController& sequence, CActor* user, CActor* target, uint32_t roll, float delay);
  // The deferred bag change on the player: the guard takes it, else one
  // item turns into water.
  static void ChangeBagItem(CActor* player);
};

class CBurnOutTag : public CTagImpl {
 public:
  // Read: a line of fire along the facing.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // Thrown: a diamond of fire around the actor hit.
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  // The cell's burn at `time`; false for no cell or no floor.
  static bool BurnCell(CCommandController& sequence, CActor* user, CCell* cell, int strength, float time);
  static void PlaceFire(CCell* cell, CActor* owner, int strength);
};

class CAllcancelTag : public CTagImpl {
 public:
  // Traps and landforms the read flight passes are removed.
  bool ApplyToItem(CCommandController& sequence, CActor* user, IGameObj* object) override;
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
};

class CLostItemTag : public CTagImpl {
 public:
  bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) override;
  static void DropToCell(IItemImpl* item, Orrin::Primitive::QzPoint cell);
};
