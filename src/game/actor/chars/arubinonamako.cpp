/*
 * Gives the swimmers their attack methods and, outside the player category, their movement on
 * water. Two of the classes first report missing looks and then run the shared Setup, so the
 * category choice is made in one place.
 */
#include "game/actor/chars/arubinonamako.h"

#include "game/actor/actor.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"

namespace {

constexpr SkillRow kSwimmerPlayedMethods[] = {BasicRow<CStrikeAttack>(), BasicRow<CGeneralBarrage>(),
                                       BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralPenetrateBarrage>()};

}  // namespace

void SwimmerBehaviour::Setup() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kSwimmerPlayedMethods);
    return;
  }
  // Not reached for a player, whose branch returns early and so leaves the terrain table
  // untouched.
  owner->SetTerrainValue(kWaterTerrainClass, 1);
  owner->SetTerrainFlag(kWaterTerrainClass, true);
  AddSkills(*this, kStrikeOnlyMethods);
}

void YumeNamako::Setup() {
  charsteps::ReportMissingLooks(*GetActor(), "YumeNamako", ActorTypeOf(eActorType::YumeNamako));
  SwimmerBehaviour::Setup();
}

void PureaNamako::Setup() {
  charsteps::ReportMissingLooks(*GetActor(), "PureaNamako", ActorTypeOf(eActorType::PureaNamako));
  SwimmerBehaviour::Setup();
}
