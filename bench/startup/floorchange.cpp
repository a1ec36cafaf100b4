/*
 * Drives one floor change in the running game and times the frame that sets the next floor up.
 * AfterUpdate is a state machine that moves on at most one stage a call: it presses keys through
 * the callback, watches the menus and the dungeon's set-up times, and fails with a reason when a
 * stage cannot go on. BeforeUpdate takes the clock and load marks and closes the timed frame,
 * whose end is the next update's start, so the two must be called in turn around each update.
 */
#include "floorchange.h"

#include <string>

#include "game/app/gamemanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/item/stairimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/menu/selectrootmenu.h"
#include "game/ui/commonselectroot.h"
#include "game/resource/texturecontainer.h"
#include "game/save/keyconfig.h"

namespace orrin::bench {

namespace {

CDungeon* Dungeon() { return CGameManager::GetInstance()->getDungeon(); }

// Serves as a mark of which set-up ran last: AfterUpdate compares the sum with the one taken on
// the first floor, and a different value means a new floor.
double SetupSeconds(const CDungeon& dungeon) {
  const CDungeon::SetupTimes& t = dungeon.GetSetupTimes();
  return t.describe + t.build + t.place + t.populate + t.present;
}

// The floor's (first) staircase; null when it has none.
const IGameObj* Stairs() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* item = static_cast<const CItem*>(obj)->GetImpl();
    if (item != nullptr && item->IsCategory(eItemCategory::Stair)) return obj;
  }
  return nullptr;
}

// Puts the player on a free cell beside the stairs and answers the move key
// that steps onto them; -1 when no side is free.
int StandBesideStairs(CDungeonMap& map, CActor& player, const IGameObj& stairs) {
  struct Side {
    int dx, dy, key;
  };
  // Each key is the opposite of its offset, so that it leads back to the stairs. With stairs at
  // (5, 5) the first side is (6, 5), left of which is (5, 5); y grows downwards, so (5, 6) takes
  // the up key.
  constexpr Side kSides[] = {{1, 0, GameKey::DUNGEON_MOVE_LEFT},
                             {-1, 0, GameKey::DUNGEON_MOVE_RIGHT},
                             {0, 1, GameKey::DUNGEON_MOVE_UP},
                             {0, -1, GameKey::DUNGEON_MOVE_DOWN}};
  const Orrin::Primitive::QzPoint at = stairs.GetPoints();
  for (const Side& side : kSides) {
    const CCell* cell = map.GetCell(at.x + side.dx, at.y + side.dy);
    if (cell == nullptr || !map.CanEnter(cell, &player, false)) continue;
    const IGameObj* standing = cell->GetObj(eGameObjType::Actor);
    // The player may already stand on this side; only another actor rules it out.
    if (standing != nullptr && standing != &player) continue;
    map.PutGameObj(at.x + side.dx, at.y + side.dy, &player);
    map.UpdateVisualDimness();
    return side.key;
  }
  return -1;
}

// ", cursor on N" for a menu of choices.
std::string MenuCursor(const Menu* menu) {
  const auto* choices = dynamic_cast<const SelectRootMenu*>(menu);
  if (choices == nullptr || choices->GetRoot() == nullptr) return "";
  return ", cursor on " + std::to_string(choices->GetRoot()->GetCursorIndex());
}

}  // namespace

void FloorChangeStep::BeforeUpdate(double now) {
  const CTextureContainer::ImmediateLoads loads = CTextureContainer::getInstance().getImmediateLoads();
  // Runs once, at the first update after the set-up one: a start at 12.00 s and now at 12.25 s
  // give 250 ms. The load figures are running totals, so the difference is that frame's share.
  if (stage_ == Stage::Timing && setupFrameStart_ > 0 && cost_.frameMs == 0) {
    cost_.frameMs = (now - setupFrameStart_) * 1e3;
    cost_.loadedAtOnce = static_cast<double>(loads.calls - loadsBefore_);
    cost_.loadMs = (loads.seconds - loadSecondsBefore_) * 1e3;
  }
  if (stage_ == Stage::Changing) {
    // The first update in this stage only leaves its mark, so n updates give n - 1 frames. The
    // set-up frame stays out of the mean, as the stage is Timing by the time it ends.
    if (lastUpdate_ > 0) {
      leavingSum_ += now - lastUpdate_;
      ++leavingFrames_;
    }
    lastUpdate_ = now;
  }
  // Taken at each update, since only AfterUpdate can tell whether this was the one that set the
  // floor up.
  updateStart_ = now;
  frameLoads_ = loads.calls;
  frameLoadSeconds_ = loads.seconds;
}

FloorChangeStep::Result FloorChangeStep::AfterUpdate(double now) {
  CDungeon* dungeon = Dungeon();
  if (dungeon == nullptr) return fail("the dungeon went before the floor changed");
  DungeonMenuController* menus = dungeon->GetMenus();
  if (menus == nullptr) return fail("the dungeon has no menus");
  const Menu* current = menus->IsOpen() ? menus->GetCurrent() : nullptr;
  // The step's key is let go after its hold whatever the stage: on a busy
  // machine the step can end and the menu open before then, and a key still
  // held keeps the menu's keys locked (it opened under it), confirm too.
  if (stepHeld_ && ++stepHeldFrames_ >= kHoldFrames) {
    press_(stepKey_, false);
    stepHeld_ = false;
  }
  switch (stage_) {
    case Stage::OpenMenu: {
      setupBefore_ = SetupSeconds(*dungeon);
      CDungeonMap* map = dungeon->GetMap();
      CActor* player = map != nullptr ? map->GetViewer() : nullptr;
      const IGameObj* stairs = Stairs();
      // A player implies a map, so the map can be dereferenced below.
      if (player == nullptr || stairs == nullptr) return fail("the first floor has no player or no stairs");
      stepKey_ = StandBesideStairs(*map, *player, *stairs);
      if (stepKey_ < 0) return fail("no side of the stairs is free to step from");
      press_(stepKey_, true);
      stepHeld_ = true;
      stepHeldFrames_ = 0;
      stage_ = Stage::Stepping;
      frames_ = 0;
      return Result::Going;
    }
    case Stage::Stepping:
      if (++frames_ > kStepFrames) return fail("the step onto the stairs opened no stair menu");
      if (current == nullptr || current->GetMenuType() != eMenuType::Stair) return Result::Going;
      stage_ = Stage::Reading;
      frames_ = 0;
      return Result::Going;
    case Stage::Reading:
      if (current == nullptr || current->GetMenuType() != eMenuType::Stair) return fail("the stair menu closed by itself");
      // Frames count only once the step key is up and the menu is fully open, as the earlier tests
      // return first; the 60th such frame presses confirm.
      if (stepHeld_ || current->GetState() != MenuState::Open || ++frames_ < kMenuFrames) return Result::Going;
      press_(GameKey::MENU_OK, true);
      stage_ = Stage::Confirming;
      return Result::Going;
    case Stage::Confirming:
      press_(GameKey::MENU_OK, false);
      stage_ = Stage::Changing;
      frames_ = 0;
      changeStart_ = now;
      return Result::Going;
    case Stage::Changing: {
      // Both limits must be passed: 3000 frames in 20 s still wait, and so do 500 frames in 70 s.
      if (++frames_ > kChangeFrames && now - changeStart_ > kChangeSeconds) {
        // Where the visit stood, so that a run that stalls says at what.
        return fail("the next floor was not set up in time: after " + std::to_string(frames_) + " frames and " +
                    std::to_string(static_cast<int>(now - changeStart_)) + " s the visit is in state " +
                    std::to_string(dungeon->GetState()) + "." + std::to_string(dungeon->GetSubState()) +
                    ", outcome " + std::to_string(dungeon->GetOutcome()) + ", " +
                    (current != nullptr ? "menu " + std::to_string(static_cast<int>(current->GetMenuType())) + " open"
                                        : std::string("no menu open")) +
                    (menus->GetDialog().IsShown() ? ", a dialog shown" : "") + MenuCursor(current) +
                    ", stepped with key " + std::to_string(stepKey_));
      }
      const double setup = SetupSeconds(*dungeon);
      // A smaller sum counts as well as a larger one: the test is for a change, not for growth.
      if (setup <= 0.0 || setup == setupBefore_) return Result::Going;
      // This update set the floor up: its frame runs on to the next update.
      setupFrameStart_ = updateStart_;
      cost_.updateMs = (now - updateStart_) * 1e3;
      // No whole frame was measured if the floor was set up in this stage's first update.
      cost_.leavingFrameMs = leavingFrames_ > 0 ? leavingSum_ * 1e3 / leavingFrames_ : 0;
      loadsBefore_ = frameLoads_;
      loadSecondsBefore_ = frameLoadSeconds_;
      stage_ = Stage::Timing;
      return Result::Going;
    }
    case Stage::Timing:
      // BeforeUpdate fills frameMs at the next update, so Done comes one call after the set-up was
      // seen.
      return cost_.frameMs > 0 ? Result::Done : Result::Going;
  }
  return Result::Going;
}

}  // namespace orrin::bench
