#include "game/actor/actorfactory.h"

#include "game/actor/actorenums.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/alienbit.h"
#include "game/actor/chars/arubinonamako.h"
#include "game/actor/chars/mornstel.h"
#include "game/actor/chars/plainfighters.h"
#include "game/actor/chars/tambrolle.h"
#include "game/actor/guard.h"
#include "game/attack/generalattack.h"

namespace {

struct SharedClass {
  int first;
  int last;
  std::string_view name;
};

// Types that make another type's class or a shared base.
constexpr SharedClass kSharedClasses[] = {
    {90, 92, "Veroviv"},  {109, 109, "Marvosse"}, {110, 110, "Lormi"},   {111, 111, "Quillamor"},
    {112, 112, "Nalvetra"}, {113, 113, "Bendrel"}, {121, 121, "Bramvelle"}, {134, 136, "Alienbit"},
    {137, 139, "Mobtengu"}, {149, 152, "MobFairy"}, {154, 157, "Guard"},
};

constexpr std::string_view kBeyondTypes = "Lormi";
constexpr std::string_view kUnlisted = "MobFairy";

}  // namespace

std::string_view BehaviourClassName(int type) {
  if (type >= ActorTypeCount) return kBeyondTypes;
  if (type < 0) return kUnlisted;
  for (const SharedClass& row : kSharedClasses) {
    if (type >= row.first && type <= row.last) return row.name;
  }
  return GetActorTypeName(type);
}

void StandInBehaviour::Setup() { SetAttackMethod(0, new CGeneralAttack()); }

std::unique_ptr<IActorImpl> CreateBehaviourFor(CActor* actor, int type) {
  switch (type) {
    case 0: return std::make_unique<Mornstel>(actor);
    case 55: return std::make_unique<ArubinoNamako>(actor);
    case ActorTypeOf(eActorType::EboshiNamako): return std::make_unique<EboshiNamako>(actor);
    case ActorTypeOf(eActorType::EkureaNamako): return std::make_unique<EkureaNamako>(actor);
    case ActorTypeOf(eActorType::DurodazIvaroz): return std::make_unique<DurodazIvaroz>(actor);
    case ActorTypeOf(eActorType::DivuvodirIdodev): return std::make_unique<DivuvodirIdodev>(actor);
    case ActorTypeOf(eActorType::Ghost): return std::make_unique<Ghost>(actor);
    case ActorTypeOf(eActorType::Gurdmk2): return std::make_unique<Gurdmk2>(actor);
    case ActorTypeOf(eActorType::Palvorth): return std::make_unique<Palvorth>(actor);
    case ActorTypeOf(eActorType::Pagewin): return std::make_unique<Pagewin>(actor);
    case ActorTypeOf(eActorType::PagewinTanuki): return std::make_unique<PagewinTanuki>(actor);
    case Tambrolle::kActorType: return std::make_unique<Tambrolle>(actor);
    case Alienbit::kTypeA:
    case Alienbit::kTypeB:
    case Alienbit::kTypeC: return std::make_unique<Alienbit>(actor);
    default: break;
  }
  if (BehaviourClassName(type) == "Guard" || type == kTrubbletonActorType || type == kBartolkActorType) {
    return std::make_unique<Guard>(actor);
  }
  return std::make_unique<StandInBehaviour>(actor, BehaviourClassName(type));
}
