#include "game/actor/chars/arubinonamako.h"

#include "game/actor/actor.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"

void SwimmerBehaviour::Setup() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddAttackMethod(new CStrikeAttack());
    AddAttackMethod(new CGeneralBarrage());
    AddAttackMethod(new CGeneralSpreadBarrage());
    AddAttackMethod(new CGeneralPenetrateBarrage());
    return;
  }
  owner->SetTerrainValue(kWaterTerrainClass, 1);
  owner->SetTerrainFlag(kWaterTerrainClass, true);
  AddAttackMethod(new CStrikeAttack());
}
