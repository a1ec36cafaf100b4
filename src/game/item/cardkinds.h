#pragma once
// The card kinds with their own effects (the spell-casting cards are
// CSpellCastingCard, cardimpl.h). Each kind overrides Use; what must happen
// at a point of the sequence is a deferred call to the kind's own Apply.
// Main thread only.
#include "game/item/cardimpl.h"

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
