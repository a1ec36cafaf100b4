#include "game/actor/actorfactory.h"

#include "game/actor/actorenums.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/characters.h"
#include "game/actor/chars/plainfighters.h"
#include "game/attack/generalattack.h"
#include "game/dictionaries/actortypes.h"

namespace {

// The class names of types past the table and of types no row lists.
constexpr std::string_view kBeyondTypes = "Lormi";
constexpr std::string_view kUnlisted = "MobFairy";

}  // namespace

// The stored records count the types by the enumeration, the rules by their own constant.
static_assert(ActorTypeOf(eActorType::MaxType) == ActorTypeCount);

std::string_view BehaviourClassName(int type) {
  if (type >= ActorTypeCount) return kBeyondTypes;
  const CharacterRow* row = FindCharacterRow(type);
  if (row == nullptr) return kUnlisted;
  return row->className.empty() ? std::string_view(GetActorTypeName(type)) : row->className;
}

void StandInBehaviour::Setup() { SetAttackMethod(0, new CGeneralAttack()); }

std::unique_ptr<IActorImpl> CreateBehaviourFor(CActor* actor, int type) {
  const CharacterRow* row = FindCharacterRow(type);
  if (row != nullptr && row->make != nullptr) return row->make(actor);
  if (row == nullptr && type < ActorTypeCount) return std::make_unique<MobFairy>(actor);
  return std::make_unique<StandInBehaviour>(actor, BehaviourClassName(type));
}
