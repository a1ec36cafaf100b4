// Selvarth's two riddles over the floor's objects: the traps strewn by
// KingsField with their reveal beside the turn, and Rellocation's moves.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/selvarth.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kTrapsLaidKey = "const_g_pszRiddleMessage_1";
constexpr const char* kItemsMovedKey = "const_g_pszRiddleMessage_3";

// The opening line comes a little after the riddle begins.
constexpr float kKingsFieldLineAt = 0.26f;
// Counts from the time PushCue returns, not from the riddle's start: if that is 1.0, the traps are
// laid and their reveal is started at 2.4.
constexpr float kKingsFieldLength = 1.4f;
// Rellocation's items are off the floor for this long: LiftItems is pushed at t and DropItems at t
// + 0.2.
constexpr float kDropLag = 0.2f;
// The three trap pictures over the user: (scale, start after the cue).
struct TrapPicture {
  float scale;
  float after;
};
constexpr TrapPicture kTrapPictures[] = {{15.0f, 0.1f}, {10.15f, 0.0f}, {20.0f, 0.4f}};
constexpr FloatPoint kTrapPictureShift{-8.0f, -28.0f};

bool FloorRevealed() { return (GetFloorFlags() & FloorFlagRevealed) != 0; }

// Not a trap, or a trap that is known or on a revealed floor.
bool IsShownItem(const CItem& item) {
  const CTrapImpl* trap = AsTrap(item.GetImpl());
  return trap == nullptr || FloorRevealed() || trap->IsDetected();
}

bool IsSeenOn(const CDungeonMap& floor, const QzPoint& cell) { return floor.IsVisible(cell, nullptr); }

CItem* AsFloorItem(IGameObj* obj) {
  return obj != nullptr && obj->GetGameObjType() == eGameObjType::Item ? static_cast<CItem*>(obj) : nullptr;
}

// The cell lists a destination is drawn from; each kept in cell order, so a
// drawn cell is found in the others by a binary search.
struct DestinationLists {
  std::vector<CCell*> general;
  std::vector<CCell*> traps;
  // Not a subset of traps: a door cell without a landform, outside shops and treasure rooms, is in
  // this list but not in that one.
  std::vector<CCell*> stairs;

  // Takes a random cell out of the given list and out of the other two, so no later draw can hand
  // out the same cell again. An empty list yields null, which ChooseDestinations reads as the item
  // staying; the test also keeps the modulo from dividing by zero.
  CCell* Draw(std::vector<CCell*>& list) {
    if (list.empty()) return nullptr;
    CCell* cell = list[GameRandom::Instance().nextUInt32() % list.size()];
    for (std::vector<CCell*>* from : {&general, &traps, &stairs}) {
      auto at = std::lower_bound(from->begin(), from->end(), cell, [](const CCell* a, const CCell* b) {
        return a->GetLinearIndex() < b->GetLinearIndex();
      });
      // lower_bound stops at the first cell not below the drawn one, which is a different cell
      // when this list lacks it. With indices 3, 7, 12 and a drawn 5 it stops at 7, and the
      // equality test keeps 7 in the list.
      if (at != from->end() && *at == cell) from->erase(at);
    }
    return cell;
  }
};

}  // namespace

// --- RiddleKingsField ---

void RiddleKingsField::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  // ScatterTraps appends to the list, so the traps of an earlier use are dropped from it here; the
  // traps themselves stay with the floor.
  created_.clear();
  if (sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(OpeningLine(*user), 0);
    ScatterTraps();
    StartRevealAction();
    MessageLog::getInstance().AddMessage(FormatConstText(kTrapsLaidKey, {}), 0);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(OpeningLine(*user), kKingsFieldLineAt, 0);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  float t = 0.0f;
  if (IsSeenCell(user) || (viewer != nullptr && IsInReach(user, viewer))) {
    charsteps::FollowActor(floor, user);
    const float t0 = PushCue(*user, AnimIndex::SkillAttack);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), t0);
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      for (const TrapPicture& picture : kTrapPictures) {
        CEffect* traps = objects->CreateEffect(EffectTypeOf(eEffectType::sTrap));
        if (traps == nullptr) continue;
        traps->SetPoints(user->GetPoints());
        traps->pixelOffset_ = {user->pixelOffset_.x + kTrapPictureShift.x, user->pixelOffset_.y + kTrapPictureShift.y};
        traps->scaling_ = {picture.scale, picture.scale};
        traps->drawLayer_ = 0;
        charsteps::PushEffectPlayedOnce(seq, traps, t0 + picture.after);
      }
    }
    t = t0 + kKingsFieldLength;
    charsteps::PushFollowViewer(seq, floor, t);
  }
  // Both calls share the time t and are pushed in the order they must run: ScatterTraps has to
  // fill created_ before StartRevealAction reads it, as the reveal gives up on an empty list.
  PushCall(MakeDelegator(this, &RiddleKingsField::ScatterTraps), t);
  PushCall(MakeDelegator(this, &RiddleKingsField::StartRevealAction), t);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kTrapsLaidKey, {}), t, 0);
}

// Looks up the user and the floor itself, as it may run later from the sequence. The count is a
// number of tries: a draw of 21 gives 8 + 21 % 8 = 13, and a try whose pick or creation fails adds
// no trap.
void RiddleKingsField::ScatterTraps() {
  CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (user == nullptr || floor == nullptr) return;
  const int count = kLeastTraps + static_cast<int>(GameRandom::Instance().nextUInt32() % kTrapDrawSpan);
  const DungeonDescSet* desc = floor->GetPopulation().desc;
  for (int i = 0; i < count; ++i) {
    const ItemTableEntry* entry =
        desc != nullptr ? desc->PickCategoryItem(static_cast<int>(eStockRow::Traps)) : nullptr;
    if (entry == nullptr) continue;
    CItem* trap = floor->CreateItem(*entry, {-1, -1}, 0);
    if (trap == nullptr) continue;
    // Traps of a player-side user are marked as detected, so IsShownItem lets them through to the
    // smoke; for another user the mark stays as CreateItem left it.
    if (CTrapImpl* impl = AsTrap(trap->GetImpl()); impl != nullptr && user->IsPlayerSide()) impl->SetDetected(true);
    created_.push_back(trap);
  }
}

// Hands the reveal to a concurrent action instead of the running sequence. The action reads
// created_ through this riddle when it fills its steps, so the list must still hold this use's
// traps then.
void RiddleKingsField::StartRevealAction() {
  CActionManager* actions = CActionManager::FindInstance();
  if (actions == nullptr || created_.empty()) return;
  actions->AddConcurrentAction(std::make_unique<CCmdAction<RiddleKingsField, CActor>>(
      AsActor(user_), this,
      [](RiddleKingsField* riddle, CCommandController& steps, CActor*) { return riddle->FillRevealSequence(steps); }));
}

// The result tells the action whether there is anything to play. With no traps, floor, object
// manager or smoke it is false, and the sound is not pushed.
bool RiddleKingsField::FillRevealSequence(CCommandController& sequence) {
  if (created_.empty()) return false;
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr) return false;
  // A trap taken away since it was laid is no longer walked.
  std::unordered_set<const IGameObj*> lying;
  for (const IGameObj* obj : objects->GetList(eGameObjType::Item)) lying.insert(obj);
  bool any = false;
  for (CItem* item : created_) {
    // The order of the tests matters: lying is asked first by address alone, and an item is
    // dereferenced by the later tests only when it was found there.
    if (lying.count(item) == 0 || !IsShownItem(*item) || !IsSeenOn(*floor, item->GetPoints())) continue;
    any = PushSmoke(sequence, item->GetPoints(), 0.0f) || any;
  }
  if (!any) return false;
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), 0.0f);
  return true;
}

// --- RiddleRellocation ---

bool RiddleRellocation::IsRelocatable(const CItem& item, const CDungeonMap& floor) {
  const IItemImpl* impl = item.GetImpl();
  // CanUse, IsVisible and ChooseDestinations all ask this one rule, so they agree on which items
  // count as movable.
  if (impl == nullptr || impl->IsShopItem()) return false;
  if (impl->IsCategory(eItemCategory::Trap) && impl->type_ == static_cast<int16_t>(eTrapType::Warp)) return false;
  if (impl->IsCategory(eItemCategory::Stair) && floor.mapType_ == eMapType::FixedMap) return false;
  return floor.GetCellAt(item.GetPoints()) != nullptr;
}

// The player passes before the floor is looked at, so her use goes ahead even with nothing to
// move; the cue and the messages then come without any moves.
bool RiddleRellocation::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  if (user->category_ == eActorCategory::Player) return true;
  const CDungeonMap* floor = charsteps::FloorOf(obj, map_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const CItem* item = AsFloorItem(obj);
    if (item != nullptr && IsRelocatable(*item, *floor)) return true;
  }
  return false;
}

// With the user unseen, one movable item that is shown and lies on a seen cell is enough.
// Undetected traps on an unrevealed floor do not count, and neither do destinations, which are
// drawn in Execute.
bool RiddleRellocation::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const CItem* item = AsFloorItem(obj);
    if (item != nullptr && IsRelocatable(*item, *floor) && IsShownItem(*item) && IsSeenOn(*floor, item->GetPoints())) {
      return true;
    }
  }
  return false;
}

// Works in four stages: gather the allowed cells, draw one for each movable item, call off
// clashing moves, then keep the rest in moves_. Nothing on the floor changes here, so Execute can
// place smoke at both ends of a move before LiftItems runs.
void RiddleRellocation::ChooseDestinations() {
  destinations_.clear();
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr) return;
  std::vector<IGameObj*> items;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) items.push_back(obj);
  DestinationLists lists;
  for (int i = 0; i < floor->GetCellCount(); ++i) {
    CCell* cell = floor->GetCellByIndex(i);
    if (cell == nullptr || !cell->IsFloor() || (cell->terrainFlags_ & TerrainSealed) != 0) continue;
    const int room = cell->GetRoomIndex();
    if (room < 0 || room >= floor->GetRoomCount()) continue;
    if (const CItem* lying = AsFloorItem(cell->GetObj(eGameObjType::Item))) {
      // A cell under a movable item may still be a destination, because LiftItems empties it
      // before DropItems fills it. An item that cannot move blocks its cell.
      if (!IsRelocatable(*lying, *floor)) continue;
    }
    const IGameObj* landform = cell->GetObj(eGameObjType::Landform);
    const ILandformImpl* kind = landform != nullptr ? static_cast<const CLandform*>(landform)->GetImpl() : nullptr;
    if (kind != nullptr && !kind->AcceptsItem()) continue;
    const eRoomType roomType = floor->GetRoomType(room);
    if (roomType == eRoomType::Shop) {
      bool byEntrance = false;
      for (int d = 0; d < DirectionCount; ++d) {
        const CCell* n = cell->GetNeighbour(d);
        byEntrance = byEntrance || (n != nullptr && n->GetCellType() == eCellType::Entrance);
      }
      if (byEntrance) continue;
    }
    lists.general.push_back(cell);
    if (cell->GetCellType() != eCellType::Door && landform == nullptr) lists.traps.push_back(cell);
    if (roomType != eRoomType::Shop && roomType != eRoomType::BuriedTreasure && landform == nullptr) {
      lists.stairs.push_back(cell);
    }
  }
  destinations_.assign(items.size(), nullptr);
  enum class Pass { Stairs, Traps, Others };
  // The choosier kinds draw first. If the others came first, they could use up cells that stairs
  // or traps need, though they themselves may take any cell left in general.
  for (Pass pass : {Pass::Stairs, Pass::Traps, Pass::Others}) {
    for (size_t i = 0; i < items.size(); ++i) {
      const CItem* item = AsFloorItem(items[i]);
      if (item == nullptr || !IsRelocatable(*item, *floor)) continue;
      const bool stair = item->GetImpl()->IsCategory(eItemCategory::Stair);
      const bool trap = item->GetImpl()->IsCategory(eItemCategory::Trap);
      if (pass == Pass::Stairs && stair) destinations_[i] = lists.Draw(lists.stairs);
      if (pass == Pass::Traps && trap) destinations_[i] = lists.Draw(lists.traps);
      if (pass == Pass::Others && !stair && !trap) destinations_[i] = lists.Draw(lists.general);
    }
  }
  // An item that drew no cell stays on its own; a move onto that cell is
  // called off as well (so two items never share a cell), and so on.
  for (bool settled = false; !settled;) {
    // Example: A drew nothing and stays on cell 1, B on cell 2 drew cell 1, C drew cell 2. A
    // cancels B, which now stays on 2, and that cancels C. A round is repeated only after a
    // destination was cleared, and none is set again, so the loop ends.
    settled = true;
    for (size_t i = 0; i < items.size(); ++i) {
      const CItem* stays = AsFloorItem(items[i]);
      if (destinations_[i] != nullptr || stays == nullptr || !IsRelocatable(*stays, *floor)) continue;
      for (size_t j = 0; j < items.size(); ++j) {
        if (destinations_[j] == nullptr || destinations_[j]->GetPoint() != stays->GetPoints()) continue;
        destinations_[j] = nullptr;
        settled = false;
      }
    }
  }
  moves_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (destinations_[i] != nullptr) moves_.push_back(Move{AsFloorItem(items[i]), destinations_[i]});
  }
}

void RiddleRellocation::LiftItems() {
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (floor == nullptr) return;
  // All items leave the floor before the first is dropped, which lets two items trade cells and
  // lets a chain of moves run through occupied cells.
  for (const Move& move : moves_) floor->UnlinkGameObj(move.item);
}

void RiddleRellocation::DropItems() {
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (floor == nullptr) return;
  for (const Move& move : moves_) {
    floor->PutGameObj(move.to->GetColumn(), move.to->GetRow(), move.item);
    if (auto* landform = static_cast<CLandform*>(move.to->GetObj(eGameObjType::Landform))) {
      landform->AffectObject(move.item);
    }
  }
}

void RiddleRellocation::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int anim = user->category_ == eActorCategory::Player ? Selvarth::kPlayerRiddleAnim : AnimIndex::SkillAttack;
  const float t = PushOpening(*user, anim);
  const std::string opening = OpeningLine(*user);
  // Drawn now in both forms, though the animated form moves the items later: the smoke steps below
  // need the old and the new cells.
  ChooseDestinations();
  const std::string moved = FormatConstText(kItemsMovedKey, {});
  if (!Animated()) {
    LiftItems();
    DropItems();
    MessageLog& log = MessageLog::getInstance();
    log.AddMessage(opening, 0);
    log.AddMessage(moved, 0);
    return;
  }
  CCommandController& seq = *sequence_;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const float t2 = t + kDropLag;
  bool liftSmoke = false;
  bool dropSmoke = false;
  for (const Move& move : moves_) {
    // An undetected trap on an unrevealed floor moves without smoke, as the smoke would show where
    // it lies.
    if (floor == nullptr || !IsShownItem(*move.item)) continue;
    // The item still lies on its old cell here, so its own point gives the place of the lift
    // smoke. PushSmoke stands left of the || so that it runs for each move, not just until the
    // first success.
    if (IsSeenOn(*floor, move.item->GetPoints())) liftSmoke = PushSmoke(seq, move.item->GetPoints(), t) || liftSmoke;
    if (IsSeenOn(*floor, move.to->GetPoint())) dropSmoke = PushSmoke(seq, move.to->GetPoint(), t2) || dropSmoke;
  }
  if (liftSmoke) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), t);
  if (dropSmoke) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), t2);
  PushCall(MakeDelegator(this, &RiddleRellocation::LiftItems), t);
  PushCall(MakeDelegator(this, &RiddleRellocation::DropItems), t2);
  seq.Emplace<CCmdLogMessage>(opening, t, 0);
  seq.Emplace<CCmdLogMessage>(moved, t, 0);
}
