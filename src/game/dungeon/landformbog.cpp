/*
 * Binds actors and swallows items through AffectObject, which takes an object of either sort and
 * rolls for drying up before it acts. The bind length lives in bindDuration_ and grows as natural
 * water is swallowed, so later actors are held longer than earlier ones.
 */
#include "game/dungeon/landformbog.h"

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/landformkinds.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kBogSankMessage[] = "const_g_pszBogMessage_0";

}  // namespace

void CBogImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
  bindDuration_ = kStartBind;
  settled_ = 0;
}

bool CBogImpl::UpdateTurn(CCommandController&, IGameObj*) {
  // The first turn end opens the bog to actors and items; until then IsPassable and AcceptsItem
  // answer false.
  settled_ = 1;
  return false;
}

void CBogImpl::MaybeDryUp() {
  if (GameRandom::Instance().nextUInt32() % kDryUpOdds == 0) DestroyLandform(GetOwner());
}

bool CBogImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (CActor* actor = AsActor(object)) {
    MaybeDryUp();
    const bool visible = ActorCellVisible(*GetOwner(), *actor);
    GiveLandformCondition(commands, *actor, {.kind = eAttackType::Landform, .skill = kSkillId}, eConditionType::Bind,
                          static_cast<int16_t>(bindDuration_), visible);
    // An unseen bind reports false although the condition was given.
    return visible;
  }
  CItem* floorItem = AsLandformItem(object);
  IItemImpl* item = floorItem != nullptr ? floorItem->GetImpl() : nullptr;
  if (item == nullptr) return false;
  MaybeDryUp();
  // The stair is tested after the roll, so a stair can dry the bog up yet stays.
  if (item->IsCategory(eItemCategory::Stair)) return false;
  if (item->IsCategory(eItemCategory::Drug) && item->type_ == GetLandformTypes().naturalWater) {
    // From 2, one water gives 4 and a second gives 6.
    bindDuration_ += kWaterBind;
  }
  commands.Emplace<CCmdLogMessage>(FormatConstText(kBogSankMessage, {item->GetLogName()}), 0.0f);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveFloorItem, floorItem), 0.0f);
  return true;
}
