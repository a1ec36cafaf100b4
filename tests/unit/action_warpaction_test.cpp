// The warp action: which objects it takes, where they land (a named cell, a
// random room cell, a wall cell for a wall-dweller, which is Sealed when none
// is left), the unseen warp finished inside Start and the seen one's
// sequence and arrival.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/action/warpaction.h"
#include "game/dungeon/effectdurations.h"
#include "support/turn_controllers.h"

namespace {

using Orrin::Primitive::QzPoint;

// SetUp leaves a fresh floor without any actors, and some tests call TearDown and SetUp again
// inside a loop, so that a case does not meet the actors and cells the previous one left behind.
class WarpActionTest : public orrin::test::TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    // Two dark rooms joined by a corridor; the player in the west one sees
    // it (and its edge), not the east one.
    BuildFloor(map, {
                        "HHHHHHHHHHHH",
                        "H....H.....H",
                        "H....H.....H",
                        "H..........H",
                        "H....H.....H",
                        "HHHHHHHHHHHH",
                    });
    // The corners are inclusive: columns 1 to 4 and 6 to 10, rows 1 to 4. The corridor cell (5, 3)
    // belongs to neither room.
    west = AddTestRoom(map, 1, 1, 4, 4);
    east = AddTestRoom(map, 6, 1, 10, 4);
    map.SetDark(true);
    // The script is emptied before it is installed, because SetUp also runs between cases and
    // draws left from one case would feed the next.
    draws = ScriptedDraws{};
    map.SetRandomDraw(draws.Fn());
  }

  // The actor is read back from the cell's actor slot, so the pointer is that of the actor now
  // standing at (x, y).
  CActor* Put(eActorCategory category, int x, int y) {
    Add("a", category, x, y);
    return static_cast<CActor*>(map.GetCell(x, y)->GetObj(eGameObjType::Actor));
  }
  // False means that the action ended within its start and was not kept. Ownership has passed on
  // by then, so after a false the tests look at the objects and not at the action.
  static bool Queue(std::unique_ptr<CWarpAction> action) {
    return CActionManager::GetInstance()->AddAction(std::move(action));
  }
  // The cap of 1000 frames turns a sequence that never ends into a failed check instead of a hang.
  // Clear drops whatever is still queued, so pointers into the action must not be used after this
  // call.
  static void PlayOut() {
    for (int frame = 0; frame < 1000; ++frame) {
      if (CActionManager::GetInstance()->Update(kFrame)) break;
    }
    CActionManager::GetInstance()->Clear();
  }

  ScriptedDraws draws;
  int west = -1;
  int east = -1;
};

TEST_F(WarpActionTest, AnUnwarpableActorIsLeftOutAndItemsAlwaysGo) {
  CActor* anchored = Put(eActorCategory::Enemy, 7, 2);
  anchored->objFlags_ |= GameObjFlags::Unwarpable;
  CItem* item = objects->CreateItem(Impl(eItemCategory::Food));
  ASSERT_TRUE(map.SetGameObjCell(8, 2, item));
  item->objFlags_ |= GameObjFlags::Unwarpable;  // means nothing to an item

  // The constructor does the filtering: the entries are already final here, before anything is
  // queued.
  EXPECT_TRUE(CWarpAction(anchored).GetEntries().empty());
  const QzPoint there{9, 4};
  // Both objects carry the flag, yet the item stays in. The flag counts for the actor alone.
  CWarpAction both(std::vector<IGameObj*>{anchored, item});
  ASSERT_EQ(both.GetEntries().size(), 1u);
  EXPECT_EQ(both.GetEntries()[0].object, item);
  EXPECT_EQ(both.GetEntries()[0].from, map.GetCell(8, 2));
  EXPECT_EQ(CWarpAction(item, &there).GetEntries()[0].to, map.GetCell(9, 4));

  // A free named cell does not help: an action without entries is refused and the actor keeps its
  // cell.
  EXPECT_FALSE(Queue(std::make_unique<CWarpAction>(anchored, &there)));
  EXPECT_EQ(anchored->GetPoints(), (QzPoint{7, 2}));
}

TEST_F(WarpActionTest, UnseenWarpsFinishInsideStart) {
  struct Case {
    const char* name;
    QzPoint named;
    std::vector<uint32_t> draws;
    QzPoint lands;
  };
  const Case cases[] = {
      {"a free named cell", {9, 4}, {}, {9, 4}},
      // The rooms are shuffled (east first), then its first free cell is taken.
      {"an occupied named cell falls back to a random room cell", {10, 4}, {1, 0}, {6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case starts from a rebuilt floor, otherwise the enemies of the previous case would still
    // stand in it.
    TearDown();
    SetUp();
    // From (1, 1) the player sees the dark west room, while the enemy's start and both landing
    // cells lie in the east one. That makes the warp an unseen one.
    Put(eActorCategory::Player, 1, 1);
    CActor* enemy = Put(eActorCategory::Enemy, 7, 2);
    // This enemy occupies the cell that the second case names. In the first case it is a
    // bystander.
    Put(eActorCategory::Enemy, 10, 4);
    // The draws go in after SetUp, which empties the script.
    draws.values = c.draws;
    EXPECT_FALSE(Queue(std::make_unique<CWarpAction>(enemy, &c.named))) << "dropped unplayed";
    EXPECT_EQ(enemy->GetPoints(), c.lands);
    EXPECT_EQ(map.GetCellAt(c.lands)->GetObj(eGameObjType::Actor), enemy);
    // The old cell has to let go of the actor as well, or it would be found in two cells.
    EXPECT_EQ(map.GetCell(7, 2)->GetObj(eGameObjType::Actor), nullptr);
    // With no sequence to move it, the pixel position must match the new cell as soon as the start
    // is over.
    FloatPoint pixel;
    enemy->CellToPixel(pixel, c.lands);
    EXPECT_FLOAT_EQ(enemy->pixelPos_.x, pixel.x);
    EXPECT_FLOAT_EQ(enemy->pixelPos_.y, pixel.y);
    EXPECT_EQ(enemy->facing_, static_cast<int>(eDirectionType::South));
    EXPECT_EQ(enemy->room_, east);
    // A free named cell costs no draw. The fallback costs exactly two, one for the room order and
    // one for the cell.
    EXPECT_EQ(draws.taken, c.draws.size());
    EXPECT_EQ(objects->GetList(eGameObjType::Effector).count, 0) << "no flash";
  }
}

TEST_F(WarpActionTest, ASeenWarpFadesOutAndInWithFlashesAndArrivesAtTheSixth) {
  CActor* player = Put(eActorCategory::Player, 1, 1);
  player->facing_ = static_cast<int>(eDirectionType::East);
  const QzPoint named{9, 2};
  auto action = std::make_unique<CWarpAction>(player, &named);
  // The raw pointer is kept because the manager takes the action over. It and the sequence
  // reference below are good until PlayOut clears the manager.
  CWarpAction* warp = action.get();
  ASSERT_TRUE(Queue(std::move(action)));
  EXPECT_TRUE(warp->IsShown());
  const CCommandController& sequence = warp->GetSequence();
  // The move is the CallFunction step between the two alpha steps, so the jump happens while the
  // player is faded out.
  const std::vector<eCommandType> expected{
      eCommandType::PlayEffect, eCommandType::PlaySound,    eCommandType::SetAlpha,
      eCommandType::CallFunction, eCommandType::SetAlpha, eCommandType::PlayEffect, eCommandType::PlaySound};
  ASSERT_EQ(sequence.GetStepCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sequence.GetStep(i)->GetType(), expected[i]) << i;
  EXPECT_EQ(static_cast<const CCmdPlaySE*>(sequence.GetStep(1))->GetId(), CWarpAction::kFlashSound);
  // Two effectors exist before the first Update.
  EXPECT_EQ(objects->GetList(eGameObjType::Effector).count, 2);
  EXPECT_EQ(player->GetPoints(), (QzPoint{1, 1})) << "not before the call";

  // Just past the sixth of the flash the player stands at the destination, still faded.
  const float sixth = Orrin::Tables::g_warpSmokeEffectSixth;
  // With a sixth of 0 the timing check below would pass after one frame and prove nothing.
  ASSERT_GT(sixth, 0.0f);
  int frames = 0;
  while (player->GetPoints() == QzPoint{1, 1} && frames < 1000) {
    CActionManager::GetInstance()->Update(kFrame);
    ++frames;
  }
  // Arrival can be noticed at frame ends alone, hence a tolerance of two frames.
  EXPECT_NEAR(frames * kFrame, sixth, 2 * kFrame);
  EXPECT_EQ(player->GetPoints(), named);
  // The player faced East before, so South is the warp's doing.
  EXPECT_EQ(player->facing_, static_cast<int>(eDirectionType::South));
  EXPECT_EQ(player->room_, east);
  PlayOut();
  EXPECT_EQ(player->alpha_, 255);
}

TEST_F(WarpActionTest, AWallDwellerGoesIntoWallsOrIsSealedWhenNoneIsLeft) {
  for (const bool wallLeft : {true, false}) {
    SCOPED_TRACE(wallLeft ? "a wall cell left" : "no wall cell");
    TearDown();
    SetUp();
    // The H cells around the rooms do not count as walls for the dweller. This one cell, on the
    // edge between the rooms, is its sole destination.
    if (wallLeft) map.SetCellTypeAt(5, 2, eCellType::Wall);
    CActor* dweller = Put(eActorCategory::Enemy, 7, 2);
    // The terrain values are set before the action is made, since they decide which cells suit the
    // actor.
    dweller->SetTerrainValue(1, 0);  // no ground
    dweller->SetTerrainValue(2, 1);  // walls
    draws.values = {1, 0};           // east first, its first free cell
    EXPECT_FALSE(Queue(std::make_unique<CWarpAction>(dweller)));
    if (wallLeft) {
      EXPECT_EQ(dweller->GetPoints(), (QzPoint{5, 2}));
      EXPECT_FALSE(dweller->HasCondition(eConditionType::Sealed));
      continue;
    }
    // Without a wall cell the dweller lands on plain floor, at the cell the draws {1, 0} lead to.
    EXPECT_EQ(dweller->GetPoints(), (QzPoint{6, 1}));
    ASSERT_TRUE(dweller->HasCondition(eConditionType::Sealed));
    // A condition with a running time would count down here. Sealed has to outlast 50 turns.
    for (int turn = 0; turn < 50; ++turn) dweller->conditions_.Tick();
    EXPECT_TRUE(dweller->HasCondition(eConditionType::Sealed)) << "for good";
    // The test set this value to 0 above, so a positive one comes from the sealing.
    EXPECT_GT(dweller->GetTerrainValue(1), 0) << "it walks now";
  }
}

TEST_F(WarpActionTest, NoDestinationAnywhereLeavesTheObjectWhereItIs) {
  BuildFloor(map, {"HHHHH", "H...H", "HHHHH"});  // no rooms
  CActor* enemy = Put(eActorCategory::Enemy, 2, 1);
  // Cells (1, 1) and (3, 1) are free, but the random choice goes through rooms and this floor has
  // none.
  EXPECT_FALSE(Queue(std::make_unique<CWarpAction>(enemy)));
  EXPECT_EQ(enemy->GetPoints(), (QzPoint{2, 1}));
  EXPECT_EQ(objects->GetList(eGameObjType::Effector).count, 0);
}

TEST_F(WarpActionTest, ThePlayerWarpedOntoHisOwnCellKeepsHisFacing) {
  CActor* player = Put(eActorCategory::Player, 2, 2);
  player->facing_ = static_cast<int>(eDirectionType::West);
  // Off its cell's slot (as while a presentation holds it), its own cell is free to it.
  map.GetCell(2, 2)->SetObj(eGameObjType::Actor, nullptr);
  const QzPoint own{2, 2};
  auto action = std::make_unique<CWarpAction>(player, &own);
  // The warp is seen, so it is queued and played although the destination equals the start.
  ASSERT_TRUE(Queue(std::move(action)));
  PlayOut();
  EXPECT_EQ(player->GetPoints(), own);
  // In the seen warp to another cell the player ends up facing South. Here the cell does not
  // change and West stays.
  EXPECT_EQ(player->facing_, static_cast<int>(eDirectionType::West));
}

}  // namespace
