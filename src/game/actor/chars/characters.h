#pragma once
// The character registry: one row per actor type or run of types. A row
// names the class the types make (the name the data and the logs know it
// by), the maker of its behaviour and the traits other rules ask about. The
// actor factory reads it, and so does every rule outside actor/ that depends
// on what a character is (HasTrait). Adding a character is its class file(s)
// plus one row in characters.cpp. Constant data; any thread may read it.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "game/dictionaries/actortypes.h"

class CActor;
class IActorImpl;

// What rules outside a character's own class need to know of it.
enum class Trait : uint8_t {
  MeltsInDrink,           // a sleeping drug melts it
  SeesTraps,              // played as the player, it sees every trap
  ColdProof,              // played as the player, a freeze trap spares its items
  BurnsUp,                // an incineration trap burns it up
  CopiesCards,            // played as the player, it casts every spell card
  CastsDivineSpiritOrbs,  // played as the player, it casts the divine spirit orbs card
  ThrivesOnCurses,        // curses make it grow, its draft turns dangerous
  LovesPoison,            // poison strengthens it
  PoisonProof,            // the poison swamp leaves it alone
  FireBody,               // fire feeds it, water and the fire orb quench it
  BecomesQuorvale,        // the water tag turns it into a Quorvale instead of water
  CatchesMoney,           // as a partner it catches thrown money and heals
  SparesAlliesInSplash,   // played as the player, its splashes spare its allies
  ShrinksInNaturalWater,  // natural water takes a level from it, or kills it at the least
  DissolvesInNaturalWater,  // natural water kills it unless it is sealed
  ThrivesInNaturalWater,  // natural water raises its level and makes it good and strong
  SealedByNaturalWater,   // natural water seals it
  SteamsInHotWater,       // hot water starts its steam scene instead of harming it
  SteamsInHotWaterAsPlayer,  // the same, played as the player
  MeltsInHotWater,        // hot water kills it
  LeavesWaterWhenMelted,  // melted by a drink, it leaves natural water behind
  StrengthenedByColdDraft,  // the cold draft makes it strong and quick
  HealedByColdDraft,      // the cold draft makes it regenerate
  QuickenedByColdDraftAsPlayer,  // played as the player, the cold draft quickens and strengthens it
  FelledByRiceCake,       // a thrown rice cake strikes it down
  DropsDeathFoodToMochi,  // the mochi orb takes the death food from it
  DropsFestrelMochi,      // the mochi orb's rare find from it is the Festrel mochi, not the moon cake
  EatsDumplings,          // an earth dumpling thrown at it (as an enemy) is eaten: heals and strengthens
  EatsKappaZushi,         // a kappa zushi thrown at it (as an enemy) is eaten: heals fully
  JudgesThefts,           // alive on the floor, it judges a theft from the shop
  StoryStartsOverWhenGone,  // taken from the floor, its story's flags start over
  CriesWhenStarving,      // its starvation plays a sound
  SpeaksOwnShotLines,     // its barrage shots may speak its own lines
  DoublesRaceKiller,      // its killer bonus against the floor's target race is 50, not 25
  Vampire,                // the vampire hunter's blows strike it harder
  FallsInTrio,            // one of the three whose falling together plays their cut-in
  LeavesUnseen,           // an enemy that leaves the floor with no vanish of its own
  FadesInDeathSetAtThirdRank,  // at rank 2 it falls in its own scripted set, fading out with it
  IceCardsFollowForm,     // its ice tornado and perfect freeze cards grow with its form flag
  Count
};

// A set of traits, written as a list in a row.
class TraitSet {
 public:
  constexpr TraitSet() = default;
  constexpr TraitSet(std::initializer_list<Trait> traits) {
    for (Trait t : traits) bits_ |= Bit(t);
  }
  constexpr bool Has(Trait t) const { return (bits_ & Bit(t)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  static constexpr uint64_t Bit(Trait t) { return uint64_t{1} << static_cast<unsigned>(t); }
  uint64_t bits_ = 0;
};
static_assert(static_cast<int>(Trait::Count) <= 64, "a trait set holds 64 traits");

using BehaviourMaker = std::unique_ptr<IActorImpl> (*)(CActor* actor);

// Whether a row's types are characters of their own or stand-ins that wait
// for their class (made as StandInBehaviour, or borrowing another class).
enum class CharacterKind : uint8_t { Character, StandIn };

struct CharacterRow {
  eActorType first;
  eActorType last;
  CharacterKind kind;
  std::string_view className;  // empty: each type's own eActorType name
  BehaviourMaker make;         // null: StandInBehaviour named after the class
  TraitSet traits;
};

// Every row, in type order.
std::span<const CharacterRow> CharacterRows();
// The row of an actor type; null outside 0 .. ActorTypeCount - 1.
const CharacterRow* FindCharacterRow(int type);

// Whether the type's (or the actor's current type's) row carries the trait;
// false for no actor and for types beyond the table.
bool HasTrait(int type, Trait trait);
bool HasTrait(const CActor& actor, Trait trait);
bool HasTrait(const CActor* actor, Trait trait);
