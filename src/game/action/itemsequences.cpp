/*
 * Builds two presentations into an action's command sequence: a monster leaving the item that hid
 * it, and a broken gap bag spilling its contents. Spawning and placing happen while the sequence
 * is being built, whereas sounds, effects, flights, log lines and the bag's deletion are queued
 * with start times. Objects therefore exist before their moment, so those to be seen start hidden
 * and a queued command shows them.
 */
#include "game/action/itemsequences.h"

#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/state/textformat.h"

namespace ItemSequences {

using QzPoint = Orrin::Primitive::QzPoint;

const QzPoint kMimicRing1[kMimicRing1Size] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
const QzPoint kMimicRing2[kMimicRing2Size] = {{-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2},
                                              {2, -2}, {2, -1},  {2, 0},   {2, 1},   {2, 2},  {1, 2},
                                              {0, 2},  {-1, 2},  {-2, 2},  {-2, 1}};
// Nearest first: the landing cell, its eight neighbours, then the sixteen cells of the outer ring.
// NextScatterCell walks the list from front to back, so the order decides which item lands where.
const QzPoint kScatterOffsets[kScatterSize] = {{0, 0},  {1, 0},  {-1, 0},  {0, -1},  {1, -1}, {-1, -1}, {0, 1},
                                               {1, 1},  {-1, 1}, {2, 0},   {-2, 0},  {2, -1}, {-2, -1}, {2, 1},
                                               {-2, 1}, {0, -2}, {1, -2},  {-1, -2}, {2, -2}, {-2, -2}, {0, 2},
                                               {1, 2},  {-1, 2}, {2, 2},   {-2, 2}};

namespace {

constexpr char kReleasedMessage[] = "const_g_pszReleaseMimicMessage_0";
constexpr char kNothingMessage[] = "const_g_pszReleaseMimicMessage_1";
constexpr char kScatteredMessage[] = "const_g_pszDropMessage_2";
constexpr char kScatterLostMessage[] = "const_g_pszItemLostMessage_0";
constexpr char kScatterCountMessage[] = "const_g_pszThrowMessage_2";
// A released monster shows itself this long after its burst.
constexpr float kMimicShowDelay = 0.3f;

// Ground a monster may jump out onto: no actor, no landform that blocks.
bool TakesMimic(const CCell* cell) {
  if (cell == nullptr || !cell->IsFloor() || cell->GetObj(eGameObjType::Actor) != nullptr) return false;
  // A landform without an implementation counts as free ground.
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform == nullptr || landform->GetImpl() == nullptr || landform->GetImpl()->IsPassable();
}

template <size_t N>
void CollectRing(const CDungeonMap& map, const QzPoint& centre, const QzPoint (&ring)[N], std::vector<QzPoint>& out) {
  for (const QzPoint& offset : ring) {
    const QzPoint at{centre.x + offset.x, centre.y + offset.y};
    if (TakesMimic(map.GetCellAt(at))) out.push_back(at);
  }
}

// The item manager is looked up when the deferred call runs, not when it is queued.
void DeleteScattered(CDungeonMap* map, IItemImpl* item) {
  if (CDungeonItemManager* items = ItemFlight::ItemsOf(map)) items->DeleteItem(item, true);
}

}  // namespace

void PushReleaseMimic(CCommandController& sequence, CDungeonMap& map, IItemImpl* item, const QzPoint& centre,
                      float delay) {
  if (item == nullptr) return;
  const auto nothing = [&] {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kNothingMessage, {item->GetLogName()}), delay, 0);
  };
  if (!item->IsDisguised()) return nothing();
  std::vector<QzPoint> candidates;
  CollectRing(map, centre, kMimicRing1, candidates);
  // The outer ring is used only when the inner one offers no cell at all; the two are never mixed.
  if (candidates.empty()) CollectRing(map, centre, kMimicRing2, candidates);
  if (candidates.empty()) return nothing();
  // An empty list has already returned, so the modulo cannot divide by zero.
  const QzPoint picked = candidates[AiRandomNext() % candidates.size()];
  CActor* actor = map.SpawnActor(kCategoryEnemy, kMimicActorType, item->mimicKind_, item->mimicParam_, picked, 0);
  if (actor == nullptr) return nothing();
  // The monster is out: the item is plain from now on, so a second hit or use releases nothing.
  item->mimicKind_ = -1;
  item->mimicParam_ = -1;
  actor->AddActionPoints(actor->GetSpeed());
  if (IActorImpl* behaviour = actor->GetBehaviour()) behaviour->Setup();
  // Out of the player's sight the monster is left visible and only the log line below is pushed.
  if (map.IsVisible(actor->GetPoints(), actor)) {
    if (ShouldPlayCutIn(kMimicCutIn)) sequence.Emplace<CCmdPlayCutIn>(kMimicCutIn, 0.0f, true);
    // The monster already stands on its cell, so it is hidden until its effect has begun: with a
    // delay of 0.5 the effect starts at 0.5 s and the monster shows at 0.8 s.
    actor->visible_ = 0;
    sequence.PushAppearEffect(actor, delay, true);
    sequence.Emplace<CCmdSetVisibility>(actor, true, delay + kMimicShowDelay);
  }
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kReleasedMessage, {actor->GetLogName()}), delay, 0);
}

bool NextScatterCell(const CDungeonMap& map, const IItemImpl& item, const QzPoint& centre, int& index, QzPoint& out,
                     const CItem* own) {
  while (index < kScatterSize) {
    const QzPoint at{centre.x + kScatterOffsets[index].x, centre.y + kScatterOffsets[index].y};
    // The index moves on before the cell is tested, so refused and accepted offsets alike are used
    // up. With centre (5, 5) and index 0, if (5, 5) is refused and (6, 5) accepted, the result is
    // (6, 5) and the index is left at 2.
    ++index;
    const CCell* cell = map.GetCellAt(at);
    if (cell == nullptr) continue;
    // A cell already holding `own` passes even where CanPlaceItem would refuse it.
    if ((own != nullptr && cell->GetObj(eGameObjType::Item) == own) || map.CanPlaceItem(cell, &item)) {
      out = at;
      return true;
    }
  }
  return false;
}

void PushStorageBreak(CCommandController& sequence, CDungeonMap& map, CActor* /*thrower*/, CItem* object,
                      const QzPoint& landing, float delay) {
  IItemImpl* bag = object != nullptr ? object->GetImpl() : nullptr;
  CSukimaImpl* sukima = AsSukima(bag);
  if (sukima == nullptr) return;
  FloatPoint from;
  object->CellToPixel(from, landing);
  sequence.Emplace<CCmdPlaySE>(kBreakSound, delay);
  CGameObjManager* objects = map.GetPopulation().objects;
  if (objects == nullptr) objects = CGameObjManager::FindInstance();
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(kBreakEffect) : nullptr) {
    effect->drawLayer_ = ItemFlight::kFlightLayer;
    effect->SetPoints(landing);
    effect->pixelPos_ = {from.x, from.y - kBreakEffectLift};
    sequence.Emplace<CCmdPlayEffect>(effect, false, delay, CCmdPlayEffect::UntilPlayedOut);
  }
  // With a delay of 0.5 the items take off at 0.62 s and land at 0.77 s.
  const float t1 = delay + kScatterStart;
  const float t2 = t1 + kScatterFlight;
  // The bag leaves the map before its contents look for cells, because the landing cell is the
  // first one they try.
  map.UnlinkGameObj(object);

  // The count is taken once because the loop shrinks the bag: three items means three removals at
  // position 0.
  const int held = sukima->GetCount();
  const int quiet = held > 1 ? 1 : 0;
  // One index serves all the contents, so a cell refused for one item is not offered to the next.
  // Restarting it for each item would only look again at cells already filled.
  int index = 0;
  int placed = 0;
  for (int n = 0; n < held && sukima->GetCount() > 0; ++n) {
    IItemImpl* content = sukima->RemoveAt(0);
    if (content == nullptr) break;
    QzPoint spot;
    const bool found = NextScatterCell(map, *content, landing, index, spot);
    // The curse is passed on before placing, so it also reaches items that find no cell; blessed
    // contents are spared.
    if (bag->HasFlags(ItemStateFlags::Cursed) && !content->HasFlags(ItemStateFlags::Blessed) &&
        content->IsCurseable()) {
      content->flags_ |= ItemStateFlags::Cursed;
    }
    CItem* flying = found ? map.DropItem(content, spot, 0) : nullptr;
    if (flying != nullptr) {
      flying->drawLayer_ = ItemFlight::kFlightLayer;
      // The item is already linked to its target cell and would be seen lying there before the bag
      // breaks, so it stays hidden until t1.
      flying->visible_ = 0;
      flying->objFlags_ |= GameObjFlags::Flying;
      IGameObj* shown = flying;
      FloatPoint to;
      flying->CellToPixel(to, spot);
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ShowObject, shown), t1);
      sequence.Emplace<CCmdParabolicMove>(flying, from, to, ItemFlight::kArcHeight, t1, t2);
      sequence.Emplace<CCmdLogMessage>(FormatConstText(kScatteredMessage, {content->GetLogName()}), t2, quiet);
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ClearFlying, shown), t2);
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::SetGroundLayer, shown), t2);
      ItemFlight::LandOnLandform(flying);
      ++placed;
      ItemFlight::ChargeIfLeftShop(map, *content, spot.x, spot.y);
      continue;
    }
    if (content->IsShopItem()) ItemFlight::AddDebtFor(*content);
    if (found) continue;  // the map refused the cell and deleted the item
    // An item with no cell left gets an object only for show: it rises and falls over the landing
    // spot, start and end being the same point, and is deleted at t2. If no object can be made, it
    // is deleted at once.
    CItem* lost = objects != nullptr ? objects->CreateItem(content) : nullptr;
    if (lost == nullptr) {
      DeleteScattered(&map, content);
      continue;
    }
    lost->drawLayer_ = ItemFlight::kFlightLayer;
    lost->visible_ = 0;
    lost->objFlags_ |= GameObjFlags::Flying;
    IGameObj* shown = lost;
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ShowObject, shown), t1);
    sequence.Emplace<CCmdParabolicMove>(lost, from, from, ItemFlight::kArcHeight, t1, t2);
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kScatterLostMessage, {content->GetLogName()}), t2, quiet);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&DeleteScattered, &map, content), t2);
  }
  // Only items that got a cell are counted: five held and two lost logs 3, and nothing placed logs
  // no count.
  if (placed > 0) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kScatterCountMessage, {std::to_string(placed)}), t2, 0);
  }
  if (bag->IsShopItem()) ItemFlight::AddDebtFor(*bag);
  // The bag's deletion waits until t1, after the code above has finished reading its flags and
  // price.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&DeleteScattered, &map, bag), t1);
}

}  // namespace ItemSequences
