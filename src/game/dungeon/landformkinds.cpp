/*
 * Chooses the class that gives a landform type its rules, and supplies the steps those classes
 * share: finding what is on the cell, dropping items, giving conditions and removing the landform.
 * Lookups go through the landform's map and come back empty when it has none. Drops and warps are
 * queued with the action manager, while removals and visible conditions can be queued as commands
 * of the current reaction. DestroyLandform and unseen conditions take effect at once, so callers
 * must mind which of the two they use.
 */
#include "game/dungeon/landformkinds.h"

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorenums.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformair.h"
#include "game/dungeon/landformblacksmith.h"
#include "game/dungeon/landformblast.h"
#include "game/dungeon/landformbog.h"
#include "game/dungeon/landformbomb.h"
#include "game/dungeon/landformcaloric.h"
#include "game/dungeon/landformdraft.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformflower.h"
#include "game/dungeon/landformgrowth.h"
#include "game/dungeon/landformhold.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/landformritual.h"
#include "game/dungeon/landformshrine.h"
#include "game/dungeon/landformwater.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "vx/system/logging.h"

std::unique_ptr<ILandformImpl> MakeLandformImpl(CLandform& owner, int32_t type) {
  // The range is tested before the cast. A type in range but without a case of its own still gets
  // an object, the plain base.
  if (!IsLandformType(type)) return nullptr;
  switch (static_cast<eLandformType>(type)) {
    case eLandformType::Fire: return std::make_unique<CFireImpl>(&owner);
    case eLandformType::PoisonFog: return std::make_unique<CPoisonFogImpl>(&owner);
    case eLandformType::Poisonswamp: return std::make_unique<CPoisonswampImpl>(&owner);
    case eLandformType::ColdDraft: return std::make_unique<CColdDraftImpl>(&owner);
    case eLandformType::DangerDraft: return std::make_unique<CDangerDraftImpl>(&owner);
    case eLandformType::TurbulentAir: return std::make_unique<CTurbulentAirImpl>(&owner);
    case eLandformType::Updraft: return std::make_unique<CUpdraftImpl>(&owner);
    case eLandformType::Puddle: return std::make_unique<CPuddleImpl>(&owner);
    case eLandformType::Icicle: return std::make_unique<CIcicleImpl>(&owner);
    case eLandformType::EarthBreakBomb:
    case eLandformType::EarthBreakBombRed: return std::make_unique<CEarthBreakBombImpl>(&owner);
    // All stages of a growing kind share one class, because UpdateTurn changes the type of the
    // landform while the same implementation goes on serving it.
    case eLandformType::BambooShootChild:
    case eLandformType::BambooShoot:
    case eLandformType::Bamboo: return std::make_unique<CBambooImpl>(&owner);
    case eLandformType::SmallMushroom:
    case eLandformType::Mushroom:
    case eLandformType::BigMushroom: return std::make_unique<CMushroomImpl>(&owner);
    case eLandformType::ClearSkyBasket:
    case eLandformType::CloudyBasket: return std::make_unique<CBasketImpl>(&owner);
    case eLandformType::Deposit: return std::make_unique<CDepositImpl>(&owner);
    case eLandformType::FlowerBed: return std::make_unique<CFlowerBedImpl>(&owner);
    case eLandformType::Flowering: return std::make_unique<CFloweringImpl>(&owner);
    case eLandformType::Shrine: return std::make_unique<CShrineImpl>(&owner);
    case eLandformType::Blacksmith:
    case eLandformType::MetalBlacksmith: return std::make_unique<CBlacksmithImpl>(&owner);
    case eLandformType::Bog: return std::make_unique<CBogImpl>(&owner);
    case eLandformType::CaloricFeather: return std::make_unique<CCaloricFeatherImpl>(&owner);
    case eLandformType::CaloricNail: return std::make_unique<CCaloricNailImpl>(&owner);
    case eLandformType::DetectionMine: return std::make_unique<CDetectionMineImpl>(&owner);
    case eLandformType::P300wave: return std::make_unique<CP300waveImpl>(&owner);
    case eLandformType::StarRitual: return std::make_unique<CStarRitualImpl>(&owner);
    default: return std::make_unique<ILandformImpl>(&owner);
  }
}

const LandformTypes& GetLandformTypes() {
  // Filled on the first call and kept for the rest of the run. The item names must be loaded by
  // then, since a lookup that fails stays -1 and is not tried again.
  static const LandformTypes types = [] {
    const auto item = [](eItemCategory category, const char* name) {
      const int32_t type = ItemTypeNamed(static_cast<int32_t>(category), name);
      if (type < 0) {
        VX_LOG_ERROR << "Landform rules: " << ItemTypeEnumName(static_cast<int32_t>(category)) << " has no \"" << name
                     << "\"";
      }
      // A missing name is logged but does not stop the others. WearDown, for one, takes the -1 as
      // "drop nothing".
      return type;
    };
    LandformTypes t;
    t.naturalWater = item(eItemCategory::Drug, "NaturalWater");
    t.poisonDrink = item(eItemCategory::Drug, "PoisonDrink");
    t.dangerousTalisman = item(eItemCategory::Amulet, "DangerousTalisman");
    t.junk = item(eItemCategory::Other, "Junk");
    t.smallTakenoko = item(eItemCategory::Other, "SmallTakenoko");
    t.takenoko = item(eItemCategory::Other, "Takenoko");
    t.smallKinoko = item(eItemCategory::Other, "SmallKinoko");
    t.kinoko = item(eItemCategory::Other, "Kinoko");
    return t;
  }();
  return types;
}

bool IsPoisonLover(const CActor& actor) {
  return HasTrait(actor, Trait::LovesPoison);
}

CItem* AsLandformItem(IGameObj* object) {
  // The type tag is checked before the static_cast, which checks nothing itself; null gives null.
  return object && object->GetGameObjType() == eGameObjType::Item ? static_cast<CItem*>(object) : nullptr;
}

namespace {

IGameObj* ObjOnLandformCell(const CLandform& landform, eGameObjType type) {
  const CDungeonMap* map = landform.GetMap();
  // A landform without a map, or a point without a cell, counts as having nothing on it.
  const CCell* cell = map ? map->GetCellAt(landform.GetPoints()) : nullptr;
  return cell ? cell->GetObj(type) : nullptr;
}

}  // namespace

CActor* ActorOnLandform(const CLandform& landform) { return AsActor(ObjOnLandformCell(landform, eGameObjType::Actor)); }

CItem* ItemOnLandform(const CLandform& landform) {
  return AsLandformItem(ObjOnLandformCell(landform, eGameObjType::Item));
}

void QueueLandformDrop(CActionManager* actions, Orrin::Primitive::QzPoint cell, IItemImpl* item, bool concurrent) {
  if (!actions) return;
  auto drop = std::make_unique<CDropItemAction>(cell, item, 0.0f);
  if (concurrent) {
    actions->AddConcurrentAction(std::move(drop));
  } else {
    actions->AddAction(std::move(drop));
  }
}

void DropLandformOther(const CLandform& landform, int32_t otherType) {
  CDungeonItemManager* items = ItemFlight::ItemsOf(landform.GetMap());
  IItemImpl* item = items ? items->CreateItem(static_cast<int>(eItemCategory::Other), otherType) : nullptr;
  // The cell is read now and passed by value, so the drop does not depend on the landform, which
  // Harvest and WearDown queue for removal right afterwards.
  if (item) QueueLandformDrop(CActionManager::GetInstance(), landform.GetPoints(), item, false);
}

void PushDestroyLandform(CCommandController& commands, CLandform* landform) {
  // The call binds the bare pointer and runs later. If the landform has been released in the
  // meantime, DestroyLandform sees that and returns, so a second queued removal does nothing.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, landform), 0.0f);
}

void WarpOffLandform(const CLandform& landform) {
  CActor* actor = ActorOnLandform(landform);
  // The warp is queued, so the actor still stands on the cell when this returns.
  if (actor) CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor));
}

void RemoveFloorItem(CItem* object) {
  // Deletion goes through the item's implementation. An object without one, or one whose map gives
  // no item manager, is left as it is.
  IItemImpl* item = object ? object->GetImpl() : nullptr;
  if (!item) return;
  if (CDungeonItemManager* items = ItemFlight::ItemsOf(object->GetMap())) items->DeleteItem(item, false);
}

bool LandformCellVisible(const CLandform& landform) {
  const CDungeonMap* map = landform.GetMap();
  return map && map->IsVisible(landform.GetPoints(), nullptr);
}

bool ActorCellVisible(const CLandform& landform, const CActor& actor) {
  const CDungeonMap* map = landform.GetMap();
  // Asks about the actor's own cell, which may lie far from the landform: the keepers of a
  // trampled flower bed are tested this way.
  return map && map->IsVisible(actor.GetPoints(), nullptr);
}

void AffectLandformCell(CLandform& landform) {
  if (CActor* actor = ActorOnLandform(landform)) landform.AffectObject(actor);
  // The actor's reaction may already have removed the landform, as a flowering does at once. The
  // item is looked up only after this test, so it is the one lying there at that moment.
  if (landform.IsReleased()) return;
  if (CItem* item = ItemOnLandform(landform)) landform.AffectObject(item);
}

void GiveLandformCondition(CCommandController& commands, CActor& actor, const LandformConditionSource& source,
                           eConditionType condition, int16_t duration, bool visible) {
  // A seen condition takes effect when its command runs, an unseen one before this function
  // returns, so callers cannot count on the actor having it right after the call. Each way uses
  // its own quiet flag from the source, and neither names a causing actor.
  if (visible) {
    commands.PushApplyCondition(nullptr, &actor, source.kind, source.skill, static_cast<int>(condition), duration, 0.0f,
                                false, source.quietSeen, false, false);
  } else {
    ApplyConditionNow(nullptr, &actor, source.kind, source.skill, static_cast<int>(condition), duration, false,
                      source.quietUnseen, false, false);
  }
}

void DestroyLandform(CLandform* landform) {
  // Makes repeated calls harmless: null and an already released landform are ignored.
  if (!landform || landform->IsReleased()) return;
  if (CDungeonMap* map = landform->GetMap()) {
    // A landform on a map is taken off through that map; only one without a map is released
    // directly by the object manager.
    map->DestroyGameObj(landform);
  } else if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    objects->Release(landform);
  }
}

void RecalcActorAttack(CActor* actor) {
  // RecalcAttack returns the new value, which has to be stored here, whereas RecalcPower below is
  // simply called. Both helpers accept null.
  if (actor) actor->attack_ = actor->RecalcAttack();
}

void RecalcActorPower(CActor* actor) {
  if (actor) actor->RecalcPower();
}
