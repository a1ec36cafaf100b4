#pragma once
// The actor factory: which behaviour class each actor type makes, read from
// the character registry (chars/characters.h). Until a character's class
// exists, the factory makes a StandInBehaviour that keeps the class's name
// and plays the default animations. Main thread only.
#include <memory>
#include <string_view>

#include "game/actor/actorimpl.h"

// The behaviour class of an actor type: its registry row's class name (the
// type's own name but for the types that share a class: the Veroviv,
// Smabbit, Alienbit, Mobtengu, fairy and Vezurazire rows); Lormi past the
// last type; MobFairy for a type no row lists.
std::string_view BehaviourClassName(int type);

// A behaviour without character rules: the default animation table, the
// base hooks and the normal attack as its basic attack (method 0), named
// after the class it stands in for.
class StandInBehaviour final : public IActorImpl {
 public:
  StandInBehaviour(CActor* actor, std::string_view className) : IActorImpl(actor), className_(className) {}
  void Setup() override;
  std::string_view GetClassName() const { return className_; }

 private:
  std::string_view className_;
};

// A new behaviour for the type, owned by the caller: its row's maker, a
// MobFairy for a type below the table's end that no row lists, else a
// stand-in.
std::unique_ptr<IActorImpl> CreateBehaviourFor(CActor* actor, int type);
