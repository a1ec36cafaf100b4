// The Magical tag's random casts and the BurnOut tag's fires.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/tagkinds.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int16_t kMagicalDeathSkill = 597;
constexpr int kMagicalBlastRadius = 1;
constexpr int kMagicalBlastPercent = 70;
constexpr int kNaturalWater = 5;
constexpr int kQuorvale = 41;
constexpr int kFireSe = 23;
// Times in the straight line of fire count from the start of the use: the first cell burns at 0.2,
// each visible cell moves the next one 0.05 later, and the fire sound plays at 0.3.
constexpr float kLineStart = 0.2f;
constexpr float kLineStep = 0.05f;
constexpr int kLineCells = 5;
constexpr float kLineSoundAt = 0.3f;
constexpr float kDiamondStep = 0.05f;

void MagicalLogNow(const char* key, const std::string& first, const std::string& second = {}) {
  MessageLog::getInstance().AddMessage(FormatConstText(key, {first, second}));
}

}  // namespace

// ---- Magical ----

bool CMagicalTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  // Each point of power is one more cast with its own roll from 0 to 99, so a power of 3 gives up
  // to three casts on the same target. Cast returns false after a warp, a blast or a death, and
  // the casts that remain are then dropped.
  for (int i = 0; i < power; ++i) {
    if (!Cast(sequence, user, target, GameRandom::Instance().nextUInt32() % 100u, delay)) break;
  }
  // The tag counts as applied even when the casts were cut short; only a missing target gives
  // false.
  return true;
}

// One roll picks one outcome: 0 to 19 Slow, 20 to 39 a warp, 40 to 54 Sleep, 55 to 69 Confusion,
// 70 to 84 Drunk, 85 to 94 a blast, 95 to 99 the item change. The result tells ApplyToActor
// whether it may go on casting, not whether anything took hold.
bool CMagicalTag::Cast(CCommandController& sequence, CActor* user, CActor* target, uint32_t roll, float delay) {
  struct ConditionCast {
    uint32_t below;
    eConditionType condition;
    int16_t turns;
  };
  if (roll < 20 || (roll >= 40 && roll < 85)) {
    static constexpr ConditionCast kCasts[] = {{20, eConditionType::Slow, -1},
                                               {55, eConditionType::Sleep, -1},
                                               {70, eConditionType::Confusion, 10},
                                               {85, eConditionType::Drunk, 10}};
    // The first row whose limit lies above the roll wins, so the rows must stay in rising order. A
    // roll of 47 passes 20 and stops at 55, which is Sleep. The test above keeps 20 to 39 out of
    // the table and lets in nothing from 85 up, so a row is found each time.
    const ConditionCast* cast = std::find_if(std::begin(kCasts), std::end(kCasts),
                                             [roll](const ConditionCast& c) { return roll < c.below; });
    PushAppear(sequence, target, delay);
    PushCondition(sequence, user, target, static_cast<int>(cast->condition), cast->turns, delay);
    return true;
  }
  if (roll < 40) {
    // A target that can't be moved only shows the appear effect. It stays on its cell, so the next
    // cast may follow.
    if (target->HasStable(static_cast<int>(eStableState::InvalidMove))) {
      PushAppear(sequence, target, delay);
      return true;
    }
    // The warp is an action of its own, outside this command sequence, so casting stops rather
    // than queue more on a target that is about to move.
    CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(target));
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszMagicalTagMessage_0", {target->GetLogName()}), delay);
    return false;
  }
  if (roll < 95) {
    CDungeonMap* map = target->floorMap_;
    CCell* centre = map != nullptr ? map->GetCellAt(target->GetPoints()) : nullptr;
    // Without a map or a cell there is no blast, but the casting still ends.
    if (centre != nullptr) {
      CActionManager::GetInstance()->AddAction(std::make_unique<CDetonateAction>(
          user, centre, kMagicalBlastRadius, GetSkillId(), this, nullptr, kMagicalBlastPercent));
    }
    return false;
  }
  // The item change.
  PushAppear(sequence, target, delay);
  if (target->category_ == eActorCategory::Player) {
    // The swap is queued, so ChangeBagItem picks from the bag as it is when the call plays, not as
    // it is now.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CMagicalTag::ChangeBagItem, target), delay);
    return true;
  }
  if (target->category_ != eActorCategory::Enemy || IsShopkeeper(target)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszMagicalTagMessage_3", {GetLogName()}), delay);
    return true;
  }
  const bool visible = IsSeenCell(target);
  if (visible) sequence.Emplace<CCmdDamageAnim>(target, false, delay);
  RegisterDeathRecord(target, user, visible, kAttackKind, kMagicalDeathSkill, true, delay);
  // The trait decides which drug the enemy becomes: type 41 with it, type 5 without.
  const bool quorvale = HasTrait(*target, Trait::BecomesQuorvale);
  const auto& create = ItemServices::getInstance().createItem;
  const int drugType = quorvale ? kQuorvale : kNaturalWater;
  IItemImpl* drug = create ? create(static_cast<int>(eItemCategory::Drug), drugType) : nullptr;
  if (drug != nullptr && target->inventory_ != nullptr) {
    target->inventory_->Append(drug);
    sequence.Emplace<CCmdLogMessage>(
        FormatConstText("const_g_pszMagicalTagMessage_2", {target->GetLogName(), drug->GetLogName()}), delay);
  }
  return false;
}

void CMagicalTag::ChangeBagItem(CActor* player) {
  if (player == nullptr || player->inventory_ == nullptr) return;
  // The guard search below gets the whole bag, not just the candidates, so an item left out of the
  // swap can still serve as the guard.
  const std::vector<IItemImpl*> all = player->inventory_->Items();
  std::vector<IItemImpl*> candidates;
  for (IItemImpl* item : all) {
    if (item != nullptr && !item->HasFlags(ItemStateFlags::Equipped | ItemStateFlags::Rescue)) {
      candidates.push_back(item);
    }
  }
  // This comes before the guard check so that no guard use is spent when there was nothing to
  // change.
  if (candidates.empty()) return;
  if (CTagImpl* guard = CItemguardTag::FindItemGuard(all)) {
    CItemguardTag::SpendItemGuard(guard);
    return;
  }
  IItemImpl* old = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  const ItemServices& services = ItemServices::getInstance();
  IItemImpl* water =
      services.createItem ? services.createItem(static_cast<int>(eItemCategory::Drug), kNaturalWater) : nullptr;
  // Creating the new item before touching the old one means a failed creation leaves the bag as it
  // was.
  if (water == nullptr) return;
  // The message, the swap and the shop debt all use the old item, so its deletion has to come
  // last.
  MagicalLogNow("const_g_pszMagicalTagMessage_2", old->GetLogName(), water->GetLogName());
  SwapItems(old, water);
  if (old->IsShopItem() && services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(old->GetBuyPrice()));
  if (services.deleteItem) services.deleteItem(old);
}

// ---- BurnOut ----

void CBurnOutTag::PlaceFire(CCell* cell, CActor* owner, int strength) {
  // Runs as a queued call from BurnCell, so the cell is looked at again here: what lay on it may
  // have changed since the burn was planned.
  CDungeonMap* map = owner != nullptr ? owner->floorMap_ : nullptr;
  // A cell keeps the one landform it holds (a fire there was strengthened by the burn).
  if (cell == nullptr || map == nullptr || cell->GetObj(eGameObjType::Landform) != nullptr) return;
  CLandform* made = map->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), PlaceExact);
  if (made == nullptr) return;
  if (auto* fire = dynamic_cast<CFireImpl*>(made->GetImpl())) {
    fire->SetSource(owner);
    fire->Strengthen(strength);
  }
  auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  // Traps and stairs are spared by the fire. An item object without an implementation is still
  // affected.
  if (item != nullptr && !(impl != nullptr && (impl->IsCategory(eItemCategory::Trap) ||
                                               impl->IsCategory(eItemCategory::Stair)))) {
    made->AffectObject(item);
  }
  if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) made->AffectObject(actor);
}

// Queues what fire does to one cell and tells Use whether the line may run on. Only a missing or
// non-floor cell gives false; a trap or stair gets no new fire but doesn't stop the line.
bool CBurnOutTag::BurnCell(CCommandController& sequence, CActor* user, CCell* cell, int strength, float time) {
  if (cell == nullptr || !cell->IsFloor()) return false;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) {
    if (landform->IsType(eLandformType::Fire)) {
      if (auto* fire = dynamic_cast<CFireImpl*>(landform->GetImpl())) {
        sequence.Emplace<CCmdCallFunction>(MakeDelegator(fire, &CFireImpl::Strengthen, strength), time);
      }
    } else if (landform->IsType(eLandformType::Puddle) && map != nullptr) {
      // The removal must be queued ahead of PlaceFire, which gives up on a cell that still holds a
      // landform.
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::RemoveLandform, landform), time);
    }
  }
  const auto* item = static_cast<const CItem*>(cell->GetObj(eGameObjType::Item));
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  if (impl != nullptr && (impl->IsCategory(eItemCategory::Trap) || impl->IsCategory(eItemCategory::Stair))) {
    return true;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CBurnOutTag::PlaceFire, cell, user, strength), time);
  return true;
}

void CBurnOutTag::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float /*delay*/) {
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CCell* at = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  if (at == nullptr) return;
  PushReadMotion(sequence, user);
  const int f = std::clamp(user->facing_, 0, 7);
  CCell* c = at->GetNeighbour(f);
  if (c == nullptr) return;
  // The projectile flies to the last visible cell that burned, or to the first cell ahead if none
  // did.
  CCell* endpoint = c;
  float h = kLineStart;
  bool passedEmpty = false;
  // The line ends at a cell that can't burn, at the first actor or after five cells. With all five
  // visible they burn at 0.2, 0.25, 0.3, 0.35 and 0.4; an unseen cell burns too but adds no wait.
  for (int step = 1; c != nullptr; ++step) {
    if (!BurnCell(sequence, user, c, 0, h)) break;
    if (map->IsVisible(c->GetPoint(), user)) {
      h += kLineStep;
      endpoint = c;
    }
    if (c->GetObj(eGameObjType::Actor) != nullptr) {
      // At an actor the fire also takes the next cell ahead and the ones two directions to either
      // side: for facing 1 these are 1, 7 and 3. Results are ignored, as the line ends here
      // anyway.
      for (const int side : {f, (f + 6) % 8, (f + 2) % 8}) BurnCell(sequence, user, c->GetNeighbour(side), 0, h);
      break;
    }
    passedEmpty = true;
    if (step == kLineCells) break;
    c = c->GetNeighbour(f);
  }
  // The sound needs at least one burned cell without an actor, so a line that meets an actor at
  // once doesn't queue it.
  if (passedEmpty) sequence.Emplace<CCmdPlaySE>(kFireSe, kLineSoundAt);
  PushProjectile(sequence, *user, endpoint->GetPoint(), FlightTime(*user, endpoint->GetPoint()));
}

void CBurnOutTag::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                             float delay) {
  CActor* actor = AsActor(target);
  CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  if (map == nullptr) return;
  // The remaining uses set both reach and strength: 2 uses give radius 2 and strength 39, while 0
  // uses burn only the centre with 25.
  const int r = uses_;
  const int strength = 7 * r + 25;
  const Orrin::Primitive::QzPoint centre = actor->GetPoints();
  bool anyVisible = false;
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      // This cuts the square down to a diamond; radius 2 leaves 13 of the 25 cells.
      if (std::abs(i) + std::abs(j) > r) continue;
      CCell* cell = map->GetCell(centre.x + j, centre.y + i);
      if (cell == nullptr) continue;
      const bool visible = map->IsVisible(cell->GetPoint(), thrower);
      anyVisible = anyVisible || visible;
      // Visible cells light up in square rings, so with radius 2 the cell at (1, 1) burns 0.05
      // after the centre and the one at (0, 2) 0.1 after it. Unseen cells don't wait.
      const float at = visible ? delay + kDiamondStep * static_cast<float>(std::max(std::abs(i), std::abs(j))) : delay;
      // A thrower is the fire's owner; a tag falling with nobody behind it burns in the target's name.
      BurnCell(sequence, thrower != nullptr ? thrower : actor, cell, strength, at);
    }
  }
  if (anyVisible) sequence.Emplace<CCmdPlaySE>(kFireSe, delay);
}
