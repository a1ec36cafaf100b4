// The gap-bag kinds used as tools: the vacuum, tunnel, orb press, monster and trap bags.
#include "game/item/sukimakinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdtiming.h"
#include "game/action/collectitemaction.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/action/levelupaction.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/condition/condition.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"

// ---- Used: the vacuum, tunnel, orb press, monster and trap bags ----

namespace {

using Orrin::Primitive::QzPoint;

// Gives five bags their active effects: a pull along the user's facing, a tunnel, orb extraction,
// and the release of monsters or laying of traps around a cell. The bags work out targets at once
// and put most visible steps and many state changes into the command sequence with a start time,
// so code that runs later in a call still sees the floor before those steps. Calls queued on a bag
// or item act when the sequence reaches them. Monsters and traps are created at once and stay
// hidden until their queued appearance. Missing maps, descriptions or targets end an effect early,
// in some cases with a "no effect" message.
constexpr char kSukimaNoEffect[] = "const_g_pszNoEffectMessage_0";

// The vacuum's pull: a cell of 100 pixels takes 0.05 s; the start point is
// kept within the camera's view grown by a margin.
constexpr float kVacuumSecondsPerPixel = 0.0005f;
// In pixels, half a cell on each side of the view, so a clipped item starts just outside the
// picture instead of popping up at its edge.
constexpr float kVacuumViewMargin = 50.0f;
constexpr int kVacuumShopWarningVoice = 10;

// The tunnel: at most ten cells, a puff of dust and a thud per dug wall.
constexpr int kTunnelCells = 10;
constexpr itemfx::HeldEffect kTunnelDust{66, 3.0f, 50.0f, 30.0f};
constexpr int kTunnelDigSe = 28;
// Seconds between two visible digs; it is added once per wall that is on screen.
constexpr float kTunnelDigStep = 0.05f;

// The monster bag's release pattern: the centre, the ring of eight, the four
// cells two steps away; each group is shuffled on its own.
constexpr int kMonsterCategory = 3;
// Kept constant and copied before each shuffle, so one release can't change the offsets the next
// one starts from.
constexpr std::array<std::pair<int, int>, 8> kMonsterRing = {
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}}};
constexpr std::array<std::pair<int, int>, 4> kMonsterFar = {{{0, -2}, {0, 2}, {-2, 0}, {2, 0}}};

// A null answer covers both a missing map and a floor without a description, so callers need one
// test for the two.
const DungeonDescSet* SukimaUseFloorDesc(const CDungeonMap* map) {
  return map != nullptr ? map->GetPopulation().desc : nullptr;
}

void QueueSukimaNoEffect(CCommandController& sequence, float delay) {
  sequence.Emplace<CCmdLogMessage>(GetConstText(kSukimaNoEffect), delay);
}

// The slot price of an unpaid bag, charged when the sequence plays.
void QueueSlotCharge(CCommandController& sequence, const CSukimaImpl& bag, float delay) {
  // Both the shop test and the price are taken here, when the charge is queued; only the debt
  // itself is added when the sequence plays.
  if (bag.IsShopItem()) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ChargeSukimaDebt, bag.GetSlotBuyPrice()), delay);
}

void QueueConsumeSlot(CCommandController& sequence, CSukimaImpl& bag, float delay) {
  // The call is queued on the bag itself, so the slot count stays as it is for the rest of the
  // caller's code, and the bag must still exist when the call runs.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&bag, &CSukimaImpl::ConsumeSlot), delay);
}

// ---- the vacuum's search and flight ----

// The first item straight ahead of the user; null when a wall, a closed
// corner or a landform that stops thrown things comes first.
CItem* FindVacuumTarget(const CDungeonMap& map, const CActor& user) {
  // The walk starts on the user's own cell but looks only at neighbours, so an item under the
  // user's feet is not found.
  const CCell* cell = map.GetCellAt(user.GetPoints());
  const int direction = user.facing_ & 7;
  while (cell != nullptr) {
    const CCell* next = cell->GetNeighbour(direction);
    // The way is tested before the next cell's contents; in the other order an item behind a wall
    // or a closed corner could be pulled through it.
    if (next == nullptr || !map.CanReachNeighbour(cell, next)) return nullptr;
    // An item is looked for before the landform, so one lying on a landform that stops throws is
    // still found; the landform only ends the search for what lies beyond it.
    if (IGameObj* item = next->GetObj(eGameObjType::Item)) return static_cast<CItem*>(item);
    const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsThrowPassable()) {
      return nullptr;
    }
    cell = next;
  }
  return nullptr;
}

FloatPoint VacuumReference(QzPoint cell) {
  // The middle of the cell across and three quarters of the way down it: cell (3, 2) gives (350,
  // 275).
  return {static_cast<float>(cell.x) * 100.0f + 50.0f, static_cast<float>(cell.y) * 100.0f + 75.0f};
}

// Moves `start` along the line towards `end` onto the border of `view` when
// it lies outside; x first, then y.
FloatPoint ClipVacuumStart(FloatPoint start, FloatPoint end, const ViewRect& view) {
  float dx = end.x - start.x;
  float dy = end.y - start.y;
  const float length = std::hypot(dx, dy);
  // A start and end that all but coincide would mean a division by nearly zero, so the raw
  // differences are kept.
  if (length >= 0.00001f) {
    dx /= length;
    dy /= length;
  }
  // Moves one coordinate onto its bound and the other in proportion, so the point stays on the
  // line. With a start of (1000, 500), an end of (200, 100) and a right bound of 600, x moves by
  // -400 and y by half of that, which gives (600, 300). A zero slope can't reach the bound by
  // sliding along the line, so the point is left alone.
  const auto clipAxis = [&](float& along, float& other, float slope, float otherSlope, float low, float high) {
    const float bound = along < low ? low : (along > high ? high : along);
    if (bound == along || slope == 0.0f) return;
    other += (bound - along) * otherSlope / slope;
    along = bound;
  };
  clipAxis(start.x, start.y, dx, dy, view.left, view.right);
  // The second pass works on the point the first has already moved, and may shift x again while
  // bringing y to its bound.
  clipAxis(start.y, start.x, dy, dx, view.top, view.bottom);
  return start;
}

// The shop's books: what left the shop without paying.
void RecordVacuumShopTake(const CDungeonMap& map, uint32_t price) {
  GameData* game = map.GetPopulation().game;
  if (game == nullptr) return;
  AddRecordCount(game->run.robberyValue, price);
  // The old record is the lower bound of the clamp, so it can only rise: with a record of 500, a
  // price of 300 leaves 500 and a price of 800 makes it 800. The 64-bit type keeps a large
  // unsigned price from turning negative before it is capped.
  game->run.largestRobbery =
      static_cast<int32_t>(std::clamp<int64_t>(price, game->run.largestRobbery, kMaxRecordCount));
}

void AddCollectAction(CActor* user, IItemImpl* item, QzPoint cell) {
  // Wrapped in a free function so the collecting can be queued as a call: the action is created
  // when the item arrives, not when the bag is used.
  CActionManager::GetInstance()->AddAction(std::make_unique<CCollectItemAction>(user, item, cell));
}

// Sends the item's map object flying to the user: from a cell short of its
// own (pulled into the view) to half a cell past the user. Answers the
// flight time.
float PullTowardsUser(CCommandController& sequence, CItem& object, const CActor& user) {
  // The item flies against the user's facing, so both end points are shifted along the opposite
  // direction.
  const int back = CDungeonMap::GetOppositeDirection(user.facing_ & 7);
  const float dx = static_cast<float>(DirectionStepX[back]);
  const float dy = static_cast<float>(DirectionStepY[back]);
  FloatPoint start = VacuumReference(object.GetPoints());
  // For an item at (5, 2) and a user at (2, 2) facing it, the start is 550 - 100 = 450 and the end
  // 250 - 50 = 200 across. The 250 pixels take 0.125 s.
  start = {start.x + dx * 100.0f, start.y + dy * 100.0f};
  FloatPoint end = VacuumReference(user.GetPoints());
  end = {end.x + dx * 50.0f, end.y + dy * 50.0f};
  const CDungeonMap* map = user.floorMap_;
  if (const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr) {
    ViewRect view = camera->GetViewRect();
    view = {view.left - kVacuumViewMargin, view.top - kVacuumViewMargin, view.right + kVacuumViewMargin,
            view.bottom + kVacuumViewMargin};
    // Clipping comes before the time is computed, so a pull from far outside the view lasts only
    // as long as its visible part.
    start = ClipVacuumStart(start, end, view);
  }
  const float flight = std::hypot(end.x - start.x, end.y - start.y) * kVacuumSecondsPerPixel;
  // The object takes off and is made visible before its commands are queued; the visibility
  // command hides it again at the moment the movement ends.
  ItemFlight::TakeOff(object);
  object.visible_ = 1;
  sequence.Emplace<CCmdSetVisibility>(&object, false, flight);
  sequence.Emplace<CCmdMoveLocation>(&object, start, end, 0.0f, flight, static_cast<int>(eCmdEasing::Linear));
  return flight;
}

}  // namespace

void VacuumSukima::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (user == nullptr) return;
  CDungeonMap* map = user->floorMap_ != nullptr ? user->floorMap_ : RunningFloorMap();
  CItem* object = map != nullptr ? FindVacuumTarget(*map, *user) : nullptr;
  IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
  // The null test has to come first, as the category tests read the item. What is refused here
  // never reaches the flight: the object stays where it lies and the bag pays a slot.
  const bool unpullable = item == nullptr || item->IsCategory(eItemCategory::Sukima) ||
                          item->IsCategory(eItemCategory::Stair) ||
                          (item->IsCategory(eItemCategory::Trap) && item->type_ == static_cast<int>(eTrapType::Warp));
  if (unpullable) {
    QueueConsumeSlot(sequence, *this, delay);
    QueueSlotCharge(sequence, *this, delay);
    return;
  }
  const float arrival = PullTowardsUser(sequence, *object, *user);
  const QzPoint at = user->GetPoints();
  // What counts is where the user stands, not where the item lay: goods drawn out to a user beyond
  // the shop are booked as taken. The price is read before the shop flag is cleared, and the item
  // then travels on as ordinary goods.
  if (item->IsShopItem() && ItemFlight::IsOutsideShop(*map, at.x, at.y)) {
    RecordVacuumShopTake(*map, static_cast<uint32_t>(item->GetBuyPrice()));
    item->ClearShopFlag();
    MessageLog::getInstance().AddMessage(GetConstText("const_g_pszShopMessage_WarningVacuum"));
    if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playVoice(kVacuumShopWarningVoice);
  }
  // This test precedes the trap and bag branches, so whatever is taken at once goes to the user
  // through a collect action on arrival and is not put in the bag.
  if (ItemFlight::IsTakenAtOnce(*item)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&AddCollectAction, user, item, at), arrival);
    ConsumeSlot();
  } else if (item->IsCategory(eItemCategory::Trap)) {
    // The trap is triggered directly on the user, although the user has not walked onto its cell.
    object->OnStep(user, true);
    QueueConsumeSlot(sequence, *this, delay);
    QueueSlotCharge(sequence, *this, delay);
  } else {
    // The item enters the bag only when the flight ends. The shoplifting check is queued after it
    // for the same moment, so it sees the item already moved.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(static_cast<CSukimaImpl*>(this), &CSukimaImpl::Insert, item),
                                       arrival);
    QueueSlotCharge(sequence, *this, delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), arrival);
  }
}

// ---- the tunnel ----

void TunnelSukima::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  // DigTunnel reads the actor without a null test, so both of its callers must rule out null
  // first.
  if (user == nullptr) return;
  QueueConsumeSlot(sequence, *this, delay);
  DigTunnel(sequence, user, user->GetPoints(), delay);
}

void TunnelSukima::OnShatter(CCommandController& sequence, CActor* thrower, QzPoint cell, float delay) {
  if (thrower == nullptr || HasFlags(ItemStateFlags::Cursed)) return;
  DigTunnel(sequence, thrower, cell, delay);
}

int TunnelSukima::DigTunnel(CCommandController& sequence, CActor* actor, QzPoint start, float delay) {
  CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : RunningFloorMap();
  const CCell* from = map != nullptr ? map->GetCellAt(start) : nullptr;
  if (from == nullptr) return 0;
  // Masking keeps the direction within 0 to 7; the odd values are the diagonals, which is what the
  // dig call below tests.
  const int direction = actor->facing_ & 7;
  float at = delay;
  int dug = 0;
  CCell* cell = from->GetNeighbour(direction);
  // The start cell itself is skipped. Ground uses up one of the ten cells as a wall does, so four
  // cells of ground leave at most six walls to dig.
  for (int n = 0; n < kTunnelCells && cell != nullptr; ++n, cell = cell->GetNeighbour(direction)) {
    if (cell->IsFloor()) continue;
    if (cell->GetCellType() != eCellType::Wall) break;
    // Diagonal tunnels open the side cells too.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(map, &CDungeonMap::BreakWallsAcross, cell, direction & 1, direction), at);
    // Counted before the screen test, so the answer includes walls that open out of sight.
    ++dug;
    FloatPoint pixel;
    actor->CellToPixel(pixel, cell->GetPoint());
    // A wall off the screen still opens, but without dust or sound and without moving the clock.
    // Three visible walls open at delay, delay + 0.05 and delay + 0.10.
    if (map->IsOffScreen(actor, pixel.x, pixel.y)) continue;
    itemfx::QueueHeldEffect(sequence, cell->GetPoint(), kTunnelDust, at);
    sequence.Emplace<CCmdPlaySE>(kTunnelDigSe, at);
    at += kTunnelDigStep;
  }
  return dug;
}

// ---- extraction ----

void ExtractionSukima::Use(CCommandController& sequence, CActor* /*user*/, IItemImpl* chosenItem, float delay) {
  // A missing item, a full bag and an item without orbs all end in the same message, and nothing
  // is changed.
  if (chosenItem == nullptr || IsFull() || chosenItem->GetOrbs().empty()) {
    QueueSukimaNoEffect(sequence, delay);
    return;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &ExtractionSukima::ExtractOrbs, chosenItem), delay);
}

void ExtractionSukima::ExtractOrbs(IItemImpl* item) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (item == nullptr || manager == nullptr) return;
  std::vector<const OrbData*> orbs;
  // The pointers are gathered first because RemoveOrb changes the item's own list, which must not
  // happen while that list is being walked. The item still owns the orbs.
  for (const auto& orb : item->GetOrbs()) orbs.push_back(orb.get());
  ShuffleArray(orbs.data(), static_cast<int>(orbs.size()));
  // The free slots are counted once, before the loop fills them: a capacity of 5 with 3 inside and
  // 4 orbs takes 2. The lower bound of 0 keeps a negative difference from becoming a huge unsigned
  // number.
  const size_t taken = std::min(orbs.size(), static_cast<size_t>(std::max(GetCapacity() - GetCount(), 0)));
  for (size_t i = 0; i < taken; ++i) {
    IItemImpl* made = manager->CreateItem(static_cast<int>(eItemCategory::Orb), orbs[i]->GetType());
    auto* orbItem = dynamic_cast<COrbImpl*>(made);
    // The steps run in order: the new item must be an orb, accept the data and fit in the bag. If
    // one fails, the new item is deleted and the source keeps its orb.
    if (orbItem == nullptr || !orbItem->SetOrbData(orbs[i]) || !Insert(orbItem)) {
      manager->DeleteItem(made, false);
      continue;
    }
    // An orb from unpaid goods stays unpaid, so extraction does not turn shop goods into free
    // ones.
    if (item->IsShopItem()) orbItem->SetShopFlag();
    // Removed last, since SetOrbData has to read the orb while the source still holds it.
    item->RemoveOrb(orbs[i]);
  }
  ItemFlight::CheckShoplifting();
  Refresh();
  MessageLog::getInstance().AddMessage(FormatConstText("const_g_pszExtractionSukimaMessage_0", {item->GetLogName()}));
}

// ---- monsters ----

void MonsterSukima::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (user != nullptr) ReleaseMonsters(sequence, user->GetPoints(), delay, false);
}

void MonsterSukima::OnShatter(CCommandController& sequence, CActor* /*thrower*/, QzPoint cell, float delay) {
  ReleaseMonsters(sequence, cell, delay, true);
}

int MonsterSukima::ReleaseMonsters(CCommandController& sequence, QzPoint cell, float delay, bool confuse) {
  CDungeonMap* map = RunningFloorMap();
  const DungeonDescSet* desc = SukimaUseFloorDesc(map);
  std::vector<FloorActorEntry> candidates;
  const GameData* game = map != nullptr ? map->GetPopulation().game : nullptr;
  const int excluded = game != nullptr ? game->run.excludedActorType : -1;
  // A missing description makes the loop run zero times, so it ends in the same "no effect" path
  // as a floor without enemies.
  for (int i = 0; desc != nullptr && i < desc->GetFloorEnemyCount(); ++i) {
    const FloorActorEntry& entry = desc->GetFloorEnemy(i);
    // A negative excluded type means that no type is left out.
    if (excluded < 0 || entry.actorType != excluded) candidates.push_back(entry);
  }
  if (candidates.empty()) {
    QueueSukimaNoEffect(sequence, delay);
    return 0;
  }
  ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
  // The cell itself, then the shuffled ring around it, then the shuffled far cells.
  std::array<std::pair<int, int>, 1 + kMonsterRing.size() + kMonsterFar.size()> pattern{};
  std::array<std::pair<int, int>, 8> ring = kMonsterRing;
  std::array<std::pair<int, int>, 4> far = kMonsterFar;
  ShuffleArray(ring.data(), static_cast<int>(ring.size()));
  ShuffleArray(far.data(), static_cast<int>(far.size()));
  // Index 0 keeps its zero offset, the cell itself; the ring fills 1 to 8 and the far cells 9 to
  // 12. Near cells are thus tried before far ones, and at most 13 monsters come out whatever the
  // capacity.
  std::copy(far.begin(), far.end(), std::copy(ring.begin(), ring.end(), pattern.begin() + 1));
  int left = GetCapacity();
  int released = 0;
  for (const auto& [dx, dy] : pattern) {
    if (left <= 0) break;
    const QzPoint at{cell.x + dx, cell.y + dy};
    // Shuffled again for each cell, so every position gets its own order of candidates and one
    // type can come out several times.
    ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
    for (const FloorActorEntry& entry : candidates) {
      CActor* monster = map->SpawnActor(kMonsterCategory, entry.actorType, entry.rank, entry.level, at, 0);
      // A failed spawn tries the next candidate on the same cell; when all fail, the cell is
      // passed over and the capacity is not touched.
      if (monster == nullptr) continue;
      if (confuse) monster->conditions_.Add(static_cast<int>(eConditionType::Confusion), -1, false);
      // The monster is on the map from here on, but hidden until the queued command shows it
      // together with its appear effect.
      monster->visible_ = 0;
      sequence.Emplace<CCmdSetVisibility>(monster, true, delay);
      sequence.PushAppearEffect(monster, delay, false);
      --left;
      ++released;
      break;
    }
  }
  return released;
}

// ---- traps ----

void TrapSukima::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  // Use shares the whole layout with breaking, centred on the user's own cell.
  if (user != nullptr) OnShatter(sequence, user, user->GetPoints(), delay);
}

void TrapSukima::OnShatter(CCommandController& sequence, CActor* /*thrower*/, QzPoint cell, float delay) {
  CDungeonMap* map = RunningFloorMap();
  CCell* centre = map != nullptr ? map->GetCellAt(cell) : nullptr;
  const DungeonDescSet* desc = SukimaUseFloorDesc(map);
  if (centre == nullptr || desc == nullptr) return;
  // The centre is taken without the ground test that the neighbours must pass; CreateItem may
  // still refuse it.
  std::vector<CCell*> cells{centre};
  for (int direction = 0; direction < DirectionCount; ++direction) {
    CCell* next = centre->GetNeighbour(direction);
    if (next != nullptr && next->IsFloor()) cells.push_back(next);
  }
  ShuffleArray(cells.data(), static_cast<int>(cells.size()));
  int left = GetCapacity();
  for (CCell* at : cells) {
    if (left <= 0) break;
    const ItemTableEntry* entry = desc->PickCategoryItem(static_cast<int>(eStockRow::Traps));
    CItem* placed = entry != nullptr ? map->CreateItem(*entry, at->GetPoint(), 0) : nullptr;
    // A failed draw or placement costs nothing, so the remaining capacity goes on to the next
    // cell.
    if (placed == nullptr) continue;
    --left;
    const CTrapImpl* trap = AsTrap(placed->GetImpl());
    // The trap is already laid at this point. One that is undetected or out of sight gets no
    // appear effect, so its place isn't given away.
    if (trap == nullptr || !trap->IsDetected() || !map->IsVisible(placed->GetPoints(), nullptr)) continue;
    placed->visible_ = 0;
    sequence.Emplace<CCmdSetVisibility>(placed, true, delay);
    sequence.PushAppearEffect(placed, delay, false);
  }
}
