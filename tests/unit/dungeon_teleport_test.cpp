// Teleports in a visit of the sample content: the camp's stone circle (a
// teleporter to the camp's own fixed layout) carries the player across the
// floor with the warp and leaves the floor as it was, without the Teleport
// outcome; a script's teleport does the same there, while a teleport to
// another layout, or to a drawn floor's own (drawn anew), raises the outcome.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/events.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "support/dungeon_visit.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::kFrame;
using Orrin::Primitive::QzPoint;

// The stone circle's teleporter and where it leads (content/lua/dungeon/d000/floor01.lua).
constexpr QzPoint kStoneCircle{30, 14};
constexpr QzPoint kCampCorner{8, 20};
constexpr int kCampFloorScript = 1;

// What lies on the floor: category, type and cell of every item, in order.
using Lying = std::vector<std::tuple<int, int, int, int>>;

class TeleportVisitTest : public orrin::test::DungeonVisitFixture {
 protected:
  void TearDown() override {
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRules().controllerOf = nullptr;
    DungeonVisitFixture::TearDown();
  }
  void OpenPlaying(int dungeon) {
    game_.currentDungeon = static_cast<uint16_t>(dungeon);
    ASSERT_NO_FATAL_FAILURE(Open());
    TurnManager::getInstance()->GetRules().controllerOf = [this](CActor& actor) -> IActorController* {
      return &actor == dungeon_->GetMap()->GetViewer() ? &waiting_ : actor.GetController();
    };
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    dungeon_->Update(kFrame);  // "enter_floor": the camp's events are placed
    map_ = dungeon_->GetMap();
    player_ = map_->GetViewer();
    ASSERT_NE(player_, nullptr);
  }
  Lying LyingItems() const {
    Lying out;
    for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
      const auto* item = static_cast<const CItem*>(obj);
      out.emplace_back(item->GetImpl()->category_, item->GetImpl()->type_, item->GetPoints().x, item->GetPoints().y);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::vector<std::pair<int, int>>> Merchandise() const {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const auto& list : map_->GetShop().GetMerchandise()) {
      out.emplace_back();
      for (const IItemImpl* item : list) out.back().emplace_back(item->category_, item->type_);
    }
    return out;
  }
  bool RunActions(int limit = 600) {
    for (int frame = 0; frame < limit; ++frame) {
      if (CActionManager::GetInstance()->Update(kFrame)) return true;
    }
    return false;
  }

  orrin::test::WaitingController waiting_;
  CDungeonMap* map_ = nullptr;
  CActor* player_ = nullptr;
};

TEST_F(TeleportVisitTest, TheStoneCircleCarriesThePlayerAcrossAndKeepsTheFloor) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying(0));
  const Lying lying = LyingItems();
  const auto merchandise = Merchandise();
  ASSERT_FALSE(merchandise.empty());
  const int keepers = static_cast<int>(map_->GetShop().GetShopkeepers().size());
  const auto* circle = dynamic_cast<const TeleporterInfo*>(map_->GetCell(kStoneCircle.x, kStoneCircle.y)->GetEvent());
  ASSERT_NE(circle, nullptr) << "the stone circle is a teleporter";
  EXPECT_EQ(circle->GetDestination(), kCampFloorScript);

  std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, *circle);
  ASSERT_NE(event, nullptr);
  event->Init();
  ASSERT_TRUE(event->Prepare());
  event->Start();
  EXPECT_TRUE(event->Update(kFrame));
  event->Finish();
  ASSERT_TRUE(RunActions()) << "the warp plays out";
  EXPECT_EQ(dungeon_->GetOutcome(), 0u) << "no Teleport outcome: the floor is not built again";
  EXPECT_EQ(std::make_pair(player_->GetPoints().x, player_->GetPoints().y),
            std::make_pair(kCampCorner.x, kCampCorner.y));
  EXPECT_EQ(player_->facing_, Dir(eDirectionType::South));
  EXPECT_EQ(map_->GetCell(kCampCorner.x, kCampCorner.y)->GetObj(eGameObjType::Actor), player_);
  EXPECT_EQ(DungeonRelay::getInstance().teleportFloorScript, -1) << "the target is used";
  EXPECT_EQ(LyingItems(), lying);
  EXPECT_EQ(Merchandise(), merchandise);
  EXPECT_EQ(static_cast<int>(map_->GetShop().GetShopkeepers().size()), keepers);
  // Played on: the visit stays on its floor.
  for (int frame = 0; frame < 30; ++frame) dungeon_->Update(kFrame);
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_EQ(map_, dungeon_->GetMap());
  EXPECT_EQ(LyingItems(), lying);
}

struct ScriptTeleport {
  const char* what;
  int dungeon;
  const char* call;
  bool withinFloor;
  QzPoint at;  // where the player ends up within the floor
  int facing;
  QzPoint from{-1, -1};  // where he stands first; the floor's start unless set
};

class ScriptTeleportTest : public TeleportVisitTest, public testing::WithParamInterface<ScriptTeleport> {};

TEST_P(ScriptTeleportTest, MovesWithinTheCampOrLeavesForAnotherLayout) {
  const ScriptTeleport& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenPlaying(c.dungeon));
  if (c.from.x >= 0) map_->SetGameObjCell(c.from.x, c.from.y, player_);
  lua_State* L = dungeon_->GetLuaState();
  ASSERT_EQ(luaL_dostring(L, c.call), 0) << lua_tostring(L, -1);
  if (c.withinFloor) {
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(dungeon_->GetOutcome(), 0u);
    EXPECT_EQ(std::make_pair(player_->GetPoints().x, player_->GetPoints().y), std::make_pair(c.at.x, c.at.y));
    EXPECT_EQ(player_->facing_, c.facing);
  } else {
    EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::Teleport);
    EXPECT_NE(DungeonRelay::getInstance().teleportFloorScript, -1) << "the floor's set-up takes the target";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTeleportTest,
    testing::Values(
        ScriptTeleport{"the camp's own layout, a cell and a facing", 0, "Dungeon.teleport(1, 10, 20, 2)", true,
                       {10, 20}, 2},
        ScriptTeleport{"the camp's own layout without a cell: its start", 0, "Dungeon.teleport(1, -1, -1)", true,
                       {20, 14}, 4, {10, 20}},
        ScriptTeleport{"another layout of the camp's dungeon", 0, "Dungeon.teleport(2, 10, 20)", false, {}, 0},
        ScriptTeleport{"a drawn floor's own layout is drawn anew", 1, "Dungeon.teleport(1, -1, -1)", false, {}, 0}));

}  // namespace
