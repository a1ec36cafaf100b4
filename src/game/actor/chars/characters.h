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

#include "game/actor/actortypes.h"

class CActor;
class IActorImpl;

// What rules outside a character's own class need to know of it.
enum class Trait : uint8_t {
  MeltsInDrink,           // a sleeping drug melts it (and a Frelka leaves natural water)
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
  static constexpr uint32_t Bit(Trait t) { return uint32_t{1} << static_cast<unsigned>(t); }
  uint32_t bits_ = 0;
};
static_assert(static_cast<int>(Trait::Count) <= 32, "a trait set holds 32 traits");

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
