#pragma once
// The trap kinds: one CTrapImpl subclass per trap type, each overriding
// Activate (and a few LoadDesc, to be drawn from the start). Every kind
// follows the base's shape: trap message, presentation only on a seen cell,
// the effect at the presentation's end (at once when unseen), break roll.
//
// trapkinds.cpp holds the kinds that give a condition, take satiety or power,
// or deal damage; trapmoves.cpp the kinds that move actors or items (Blast,
// Warp, Wonder); trapblasts.cpp the land mine and the explosion. Main thread
// only.
#include "game/item/trapimpl.h"

// Conditions.
class CConfusionTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
class CDrunkenTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
class CSlowTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
class CLegHoldTrap : public CTrapImpl {
 public:
  static constexpr int16_t kBindTurns = 10;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Unseen, it applies Sleep at once, breaks at once and is discarded.
class CSleepTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Curses one of the player's items (or turns an Apotropaic amulet); weakens
// any other actor with Soften, Weaken, Slow and, but for partners, Sealed.
// Unseen, it acts at once, breaks at once and is discarded.
class CCurseTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  // The player's side of the curse, run when its step comes.
  void CurseItem(CActor* actor);

 private:
  // The outcome for the actor: queued at `at`, or at once when `controller` is null.
  void ApplyOutcome(CCommandController* controller, CActor* actor, float at);
};
// Freezes 1 to 3 of the player's unfrozen items; others get Slow and Freeze;
// SunBathing keeps it off. Unseen, it acts at once, breaks at once and is
// discarded.
class CFreezeTrap : public CTrapImpl {
 public:
  // A player's actor type whose bag never freezes (the one with Trait::ColdProof).
  static constexpr uint16_t kColdProofActorType = ActorTypeOf(eActorType::PlayerFrelka);
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Only its sound, even out of view, and the no-effect line.
class CTabooTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};

// Satiety, power and damage.
// The player loses satiety by the floor's depth; others get Debility.
class CHungerTrap : public CTrapImpl {
 public:
  // The satiety the player loses on the floor of index `floorIndex` (0 first).
  static int SatietyLoss(int32_t floorIndex);
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Power −1 (not below 1); those poison feeds gain a level instead.
class CPoisonTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Something falls on the actor: Falling (5..10), Drum (100..150) or Egg (99 %
// of the current HP), before the battle calculation.
class CFallingTrap : public CTrapImpl {
 public:
  // The base damage of the type for the actor; draws the game generator.
  int32_t DrawBaseDamage(const CActor& actor) const;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};

// Moves (trapmoves.cpp).
// Sends the actor to a random other room; the player flies there when seen.
class CBlastTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  // The destination room: a draw among the rooms other than the actor's own
  // (from a corridor, never room 0 while there are more); 0 on a floor of
  // one room or none.
  static int DrawDestinationRoom(const CActor& actor);
  // A free cell of the drawn room for the actor; false when there is none
  // (or the floor has no room).
  static bool FindLanding(const CActor& actor, Orrin::Primitive::QzPoint& out);
  // The end of the player's flight: on the landing cell, facing south.
  static void LandFlight(CActor* actor, Orrin::Primitive::QzPoint from, Orrin::Primitive::QzPoint to);
};
// Always fires, never breaks, always shown; warps the actor to another room.
class CWarpTrap : public CBlastTrap {
 public:
  bool LoadDesc() override;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// The player's bag items scatter around; enemies become Unhinged.
class CWonderTrap : public CTrapImpl {
 public:
  static constexpr int kScatterMin = 3;
  static constexpr int kScatterMax = 6;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};

// Blasts (trapblasts.cpp), played by the explosion action.
class CLandMineTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;

 protected:
  // The blast: its reach in cells and the share of HP a player-side actor loses.
  virtual int BlastRadius() const { return 1; }
  virtual int BlastStrength() const { return 70; }
};
class CExplosionTrap : public CLandMineTrap {
 protected:
  int BlastRadius() const override { return 3; }
  int BlastStrength() const override { return 100; }
};

// Bag, equipment and floor kinds (trapitemkinds.cpp): Blow, Rotten, Pitfall,
// SlipOn, Rust, Incineration and Forgetting.
// Knocks the actor back, away from where it faces; a Heavy shield holds it.
class CBlowTrap : public CTrapImpl {
 public:
  // The wind's flight for a facing direction: offsets in pixels from the
  // actor, its look, and when it reaches the actor.
  struct Wind {
    FloatPoint from, to;
    float scaleX, scaleY, turns, travel, arrival;
  };
  static const Wind& WindFor(int facing);
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// The player's food goes bad (ItemProtection keeps it and may break);
// others lose levels.
class CRottenTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  // The level loss, decided when its step comes.
  static void LevelDown(CActor* actor);
};
// The player falls to the next floor (not from a Boss or Stronghold floor);
// an enemy falls off the floor; others lose half their base maximum HP.
class CPitfallTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// The player's equipment slips off (StrippingRes may keep it); an enemy lets
// its drop fall once; a partner is weakened and softened.
class CSlipOnTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// One worn weapon or shield rusts by one augment (a blessing shields it, and
// is lost 1 time in 10); others are weakened or softened.
class CRustTrap : public CTrapImpl {
 public:
  static constexpr uint32_t kBlessingLossChance = 10;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// 5 to 10 damage and the player's bag burns as in a blast; kills an actor
// with Trait::BurnsUp outright.
class CIncinerationTrap : public CTrapImpl {
 public:
  static constexpr uint16_t kBurntUpActorType = ActorTypeOf(eActorType::Frelka);
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// The player forgets every identified item type (Recording keeps them);
// others go berserk.
class CForgettingTrap : public CTrapImpl {
 public:
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};

// Floor kinds (trapfloorkinds.cpp): the traps that summon or pull actors,
// add traps, sell or drop items, or train the actor.
// Pulls the player side next to an enemy that steps on it; summons up to
// four of the floor's enemies around the player or a partner.
class CInvocationTrap : public CTrapImpl {
 public:
  // At most this many actors are pulled or summoned.
  static constexpr int kMostArrivals = 4;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Sells one of the player's bag items on the spot; turns an enemy into money.
class CRealizationTrap : public CTrapImpl {
 public:
  static constexpr int32_t kMoneyMin = 150;
  static constexpr int32_t kMoneyMax = 500;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  // The item's buy price to the money carried (and the debt, for unpaid
  // goods); the item is deleted.
  static void SellItem(IItemImpl* item);
};
// Drops one of the player's bag items in a random room, an enemy's drop item
// at its feet; warps a partner away. Always shown.
class CSukimaTrap : public CTrapImpl {
 public:
  bool LoadDesc() override;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  // A cell of a random room that takes items (ground, and a landform there
  // accepts them); false on a floor without rooms or without such a cell.
  static bool PickRandomRoomCell(const CDungeonMap& map, Orrin::Primitive::QzPoint& out);
};
// Brings up to four of the floor's enemies around the player or a partner.
// Always shown; unseen, it acts at once, breaks at once and is discarded.
class CStairTrap : public CTrapImpl {
 public:
  bool LoadDesc() override;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
};
// Scatters 30 to 40 new traps of the floor's trap list over the floor.
// Unseen, it acts at once, breaks at once and is discarded.
class CAddTrapTrap : public CTrapImpl {
 public:
  static constexpr int kAddedMin = 30;
  static constexpr int kAddedMax = 40;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  static void AddTrapsToFloor(CDungeonMap* map);
};
// Even odds: a level, max power and power for the actor, or all HP but one
// (and the player's satiety but one). Always shown; unseen, it acts at once,
// breaks at once and is discarded.
class CTrainingTrap : public CTrapImpl {
 public:
  static constexpr int kPowerStep = 3;
  bool LoadDesc() override;
  bool Activate(CCommandController* controller, CActor* actor, float time) override;
  static void Reward(CActor* actor);
  static void Punish(CActor* actor);
};
