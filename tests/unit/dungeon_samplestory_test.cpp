// The Glass Steps' guardian floor (sample dungeon 2, floor 2) through the
// visit: its story scene fades the guardian in and walks it toward the
// player before the first turn, and the floor's first turn leaves exactly one
// registered guardian, whole, however the scene went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/actor/actor.h"
#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "support/dungeon_visit.h"

namespace {

using orrin::test::kFrame;

class GuardianSceneTest : public orrin::test::DungeonVisitFixture {
 protected:
  // The guardian floor with its story scene running (the fixture stubs it).
  void OpenGuardianFloor() {
    game_.currentDungeon = 2;
    game_.run.floor = 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Lua("stubbed['prologue'] = nil"));
  }
  CActor* Guardian() {
    const std::vector<int32_t>& bosses = dungeon_->GetMap()->bossIds_;
    if (bosses.empty()) return nullptr;
    IGameObj* obj = CGameObjManager::GetInstance()->FindByHandle(bosses.front());
    return obj && obj->GetGameObjType() == eGameObjType::Actor ? static_cast<CActor*>(obj) : nullptr;
  }
  static int Distance(const Orrin::Primitive::QzPoint& a, const Orrin::Primitive::QzPoint& b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
  }
};

TEST_F(GuardianSceneTest, TheSceneFadesTheGuardianInAndWalksItTowardThePlayer) {
  ASSERT_NO_FATAL_FAILURE(OpenGuardianFloor());
  struct Seen {
    uint8_t alpha;
    Orrin::Primitive::QzPoint cell;
  };
  std::vector<Seen> seen;
  bool sceneRan = false;
  for (int frame = 0; frame < 2000 && dungeon_->GetState() != CDungeon::FloorPlayState && !dungeon_->HasFailed();
       ++frame) {
    fade_.Finish();
    dungeon_->Update(kFrame);
    const CAdventureSystem* story = dungeon_->GetAdventure();
    sceneRan = sceneRan || (story && story->IsRunning());
    if (const CActor* guardian = Guardian()) seen.push_back({guardian->alpha_, guardian->GetPoints()});
  }
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_TRUE(sceneRan);
  ASSERT_FALSE(seen.empty()) << "the scene made the guardian";
  EXPECT_EQ(seen.front().alpha, 0) << "it rises unseen";
  EXPECT_EQ(seen.back().alpha, 255);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].alpha, seen[i - 1].alpha) << "it only fades in";
  size_t alphas = 1;
  for (size_t i = 1; i < seen.size(); ++i) alphas += seen[i].alpha != seen[i - 1].alpha;
  EXPECT_GE(alphas, 4u) << "in steps, not at once";

  const Orrin::Primitive::QzPoint player = dungeon_->GetMap()->GetViewer()->GetPoints();
  std::vector<Orrin::Primitive::QzPoint> cells{seen.front().cell};
  for (const Seen& s : seen) {
    if (s.cell.x != cells.back().x || s.cell.y != cells.back().y) cells.push_back(s.cell);
  }
  ASSERT_GE(cells.size(), 2u) << "it walks";
  for (size_t i = 1; i < cells.size(); ++i) {
    // A step onto a cell it may not enter lands on the free cell nearest to it.
    EXPECT_LE(Distance(cells[i], cells[i - 1]), 2) << "a cell at a time";
    EXPECT_LT(Distance(cells[i], player), Distance(cells[i - 1], player)) << "toward the player";
  }

  dungeon_->Update(kFrame);  // "enter_floor"
  EXPECT_EQ(dungeon_->GetMap()->bossIds_.size(), 1u);
  EXPECT_EQ(CountActors(eActorCategory::Boss), 1);
  ASSERT_NE(Guardian(), nullptr);
  EXPECT_EQ(Guardian()->alpha_, 255);
}

// A reader may skip the scene at any point; the first turn still finds one
// whole guardian.
TEST_F(GuardianSceneTest, ACutShortOrMissingSceneStillLeavesOneWholeGuardian) {
  struct Case {
    const char* what;
    int sceneFrames;  // frames the scene runs before it is ended; -1: no scene
  };
  for (const Case c : {Case{"no scene", -1}, Case{"ended at once", 0}, Case{"ended while fading", 20}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGuardianFloor());
    if (c.sceneFrames < 0) {
      ASSERT_NO_FATAL_FAILURE(Lua("stubbed['prologue'] = true"));
    }
    int sceneFrames = 0;
    for (int frame = 0; frame < 2000 && dungeon_->GetState() != CDungeon::FloorPlayState && !dungeon_->HasFailed();
         ++frame) {
      fade_.Finish();
      CAdventureSystem* story = dungeon_->GetAdventure();
      if (story && story->IsRunning() && sceneFrames++ >= c.sceneFrames) story->End();
      dungeon_->Update(kFrame);
    }
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    dungeon_->Update(kFrame);  // "enter_floor"
    EXPECT_EQ(dungeon_->GetMap()->bossIds_.size(), 1u);
    EXPECT_EQ(CountActors(eActorCategory::Boss), 1);
    ASSERT_NE(Guardian(), nullptr);
    EXPECT_EQ(Guardian()->alpha_, 255);
    EXPECT_TRUE(Guardian()->IsAlive());
  }
}

}  // namespace
