#pragma once
// The card kinds with their own effects (the spell-casting cards are
// CSpellCastingCard, cardimpl.h). Each kind overrides Use; what must happen
// at a point of the sequence is a deferred call to the kind's own Apply.
// Main thread only.
#include "game/dungeon/qzpoint.h"
#include "game/item/cardimpl.h"

class CCell;
class CDungeonMap;
class CEffect;
class CInventory;
class CSukimaImpl;
class CTagImpl;
class IGameObj;
struct ItemThrowHit;

// ---- cards acting on a chosen item (cardkinds_items.cpp) ----

// The chosen item becomes a rice cake (90 %) or a shortcake (10 %).
class EchigoShort final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void Apply(IItemImpl* chosen, int foodType);
};

// Uncurses the items of the user and its friends and lifts their Curse.
class ColonelSalvage final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// Identifies the chosen item (5 %: the whole bag too).
class Google final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user, IItemImpl* chosen);
};

// Uncurses a weapon (BuildUp) or shield (Metalization) and raises its augment.
class CAugmentCard : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(IItemImpl* chosen);

 protected:
  struct Look {
    eItemCategory category;
    int effect;
    float lift;
    float scale;
  };
  virtual Look GetLook() const = 0;
};
class BuildUp final : public CAugmentCard {
  Look GetLook() const override;
};
class Metalization final : public CAugmentCard {
  Look GetLook() const override;
};

// Uncurses and blesses the chosen item.
class SardineHead final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(IItemImpl* chosen);
};

// A gap bag's capacity one larger, up to 9.
class PylorusExpander final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CSukimaImpl* bag);
};

// A random item out of a gap bag: dropped at the user's feet, or, when it is
// explosive, it blows up and droppings rain around; the user is left
// confused and melancholic.
class GoldRain final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void Detonate(CActor* user, CCell* cell, CEffect* effect);
  static void DeleteDrawn(IItemImpl* drawn);
  static void DropAtUser(CActor* user, IItemImpl* drawn);
  static void DropPoop(CActor* user, Orrin::Primitive::QzPoint cell);

 private:
  // Up to 5 droppings on free cells within 5 of the user, none beside it.
  static void ScatterPoop(CCommandController& sequence, const CDungeonMap& map, CActor* user, const IItemImpl& drawn,
                          float delay);
};

// ---- cards acting on actors (cardkinds_actors.cpp) ----

// Quick to every opponent on the floor.
class MadeInHeaven final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Off Stronghold floors: Slow to every other actor, floating actors land,
// and the floor's gravity flag is set.
class PlanetMavek final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void SetFloorFlag();
  static void Land(CActor* actor);
};

// The user trips; its opponents go berserk (an enemy user's: the partners
// go berserk or confused for 5 to 10 turns).
class DeadSpace final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Level-ups for the user's opponents: the player side for an enemy user,
// the enemies (by rank, then by levels) for anybody else.
class LormiMustDie final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// The partners rise: the living get Revival, the fallen come back beside
// the user (else anywhere in a room) with full HP and four turns of
// Invincible.
class WarCryOfOkotonushi final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Revive(CActor* partner, Orrin::Primitive::QzPoint cell);
};

// Does nothing when used; thrown, it erases the actor it hits: the player
// side dies, a shopkeeper or bystander leaves the floor, and an enemy's whole
// kind is gone from the floor and from the rest of the visit.
class Ide final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // The hit roll; a cursed card deals 1, an uncursed one acts through OnThrowHit.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  static void Remove(CActor* target);
  static void EraseSameKind(int actorType);
};

// A wish that silences the user.
class JeSouhaite final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// A screen animation, then a condition on the opponents near the user.
class CRoomAnimationCard : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;

 protected:
  struct Look {
    int animation;
    eConditionType condition;
  };
  virtual Look GetLook() const = 0;
};
// Sleep to the room.
class ParessoParticle final : public CRoomAnimationCard {
  Look GetLook() const override;
};
// Confusion to the room.
class UncannyShine final : public CRoomAnimationCard {
  Look GetLook() const override;
};

// ---- cards acting on the floor and the map (cardkinds_floor.cpp) ----

// The whole floor explored and lit; the user sees again and remembers.
class BookOfLight final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// The user forgets the floor, unless it is lit or the user wears Recording.
class Neuralyzer final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// The rumble that clears the user's room (a corridor: everything outside
// rooms); the kinds say of what.
class CRoomClearingCard : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;

 protected:
  virtual void Clear(CActor* user) = 0;
};
// The landforms of the user's room are removed.
class GiantRoller final : public CRoomClearingCard {
  void Clear(CActor* user) override;
};
// The traps of the user's room (but warps) are removed.
class TrapCancellation final : public CRoomClearingCard {
  void Clear(CActor* user) override;
};
// Clears the floor's special states; the traps hide again.
class ClearFloorCondition final : public CRoomClearingCard {
  void Clear(CActor* user) override;
};
// Normal floors only: the staircases trade places with a new fake one and
// the floor becomes one room.
class WallOfBerlin final : public CRoomClearingCard {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;

 private:
  void Clear(CActor* user) override;
};

// 30 to 40 traps of the floor's list appear on the floor.
class KingsField final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// ---- cards acting on the dungeon and the floor's people (cardkinds_dungeon.cpp) ----

// A monster house in the user's room; from a corridor the user is first
// taken to a room drawn among them all.
class ResidentEvil final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void CreateMonsterHouseAtUser(CActor* user);
  static void WarpUser(CActor* user, Orrin::Primitive::QzPoint cell);
  void QueueHouseAction(CActor* user);

 private:
  // Answers the time the presentation ends.
  static float PushWarpPresentation(CCommandController& sequence, const CActor* user, float delay);
};

// The user's allies come to it; with none, 1 to 8 items of the floor do.
class DimensionConnect final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Apply(CActor* user);
};

// Skin-dive dungeons only: the money carried doubled or lost, even odds.
class Espoir final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void Settle(bool win);
};

// By the water on a Normal floor the user sinks: the player to the next
// floor, some of its items turned to water; a partner comes back, anyone
// else is gone.
class Otsdarva final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void LeaveFloor();
  static void RemoveActor(CActor* actor);
  static void Soak(IItemImpl* item);
  static void FillWithWater(CSukimaImpl* bag, int count);

 private:
  // The player's bag, bar equipment and this card: each item (or bag
  // content) 10 % to turn to water, each free bag slot 10 % to fill with it.
  void SoakInventory(CCommandController& sequence, const CInventory& inventory);
};

// Home, unless this is a stronghold or goods are unpaid.
class ReturnBase final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  static void GoHome();
};

// Off Stronghold floors the turn count jumps to the next turn-limit warning.
class HuntersMoon final : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};
