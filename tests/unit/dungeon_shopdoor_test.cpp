// The player at the shop room's door, through his controller's room hooks in
// the sample dungeon's visit: the keeper's greeting (a known thief's cold
// one) and the shop's music coming in; leaving, the farewell and the floor's
// music, or, with goods owed, the theft and its screen animation instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/consttext.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "support/dungeon_visit.h"

namespace {

using orrin::test::kFrame;

// Each test calls the controller's room hooks directly with a room index instead of walking the
// player through a door. The message log is a singleton that outlives a test, so it is emptied on
// both sides of each one.
class ShopDoorTest : public orrin::test::DungeonVisitFixture {
 protected:
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    MessageLog::getInstance().Clear();
  }
  void TearDown() override {
    MessageLog::getInstance().Clear();
    DungeonVisitFixture::TearDown();
  }
  // Into floor play, with the turns (and the player's room hooks) begun.
  void EnterFloor() {
    // A fatal assertion returns only from the function it stands in, so the wrapper is what stops
    // EnterFloor when Open fails. The tests wrap EnterFloor for the same reason.
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    // Waits at most 600 frames for sub-state 1, finishing the fade on each frame so that it takes
    // up none of them. Running out of frames is not itself a failure; the hook checks below
    // decide.
    for (int frame = 0; frame < 600 && dungeon_->GetSubState() != 1; ++frame) {
      fade_.Finish();
      dungeon_->Update(kFrame);
    }
    ASSERT_TRUE(PlayerControlServices::getInstance().roomEntered);
    ASSERT_TRUE(PlayerControlServices::getInstance().roomLeft);
  }
  // A room of the floor the player does not stand in, made the shop room.
  int MakeShopRoom() {
    CDungeonMap* map = dungeon_->GetMap();
    const CActor* player = map->GetViewer();
    const int standing = map->GetRoomIndex(player->GetPoints().x, player->GetPoints().y);
    for (int room = 0; room < map->GetRoomCount(); ++room) {
      if (room == standing) continue;
      map->GetRoom(room).kind = eRoomType::Shop;
      return room;
    }
    ADD_FAILURE() << "no room besides the player's";
    return -1;
  }
  // Assigns both flag words whole, so any other flag in them is dropped. The floor's theft and an
  // earlier floor's theft are kept apart because the greeting differs between them.
  void SetThief(bool floorThief, bool earlierThief) {
    game_.run.floorState.floorRuleFlags = floorThief ? FloorFlagThief : 0;
    game_.run.runFlags = earlierThief ? DungeonRunRecord::kTheft : 0;
  }
  static std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) lines.push_back(line.text);
    return lines;
  }
  // A null key gives an empty list, so one comparison covers both the exact line and silence.
  static std::vector<std::string> Line(const char* key) {
    return key != nullptr ? std::vector<std::string>{GetConstText(key)} : std::vector<std::string>{};
  }
};

TEST_F(ShopDoorTest, TheKeeperGreetsThePlayerComingInAndTheShopsMusicStarts) {
  ASSERT_NO_FATAL_FAILURE(EnterFloor());
  CDungeonMap* map = dungeon_->GetMap();
  const int shop = MakeShopRoom();
  ASSERT_GE(shop, 0);
  struct Case {
    const char* name;
    eRoomType kind;
    eFloorType floor;
    bool floorThief;    // this floor's shop was robbed
    bool earlierThief;  // an earlier floor was left with goods owed
    const char* line;   // null: nothing said
  };
  const Case cases[] = {
      {"a customer", eRoomType::Shop, eFloorType::Normal, false, false, "const_g_pszShopMessage_Enter"},
      {"a known thief", eRoomType::Shop, eFloorType::Normal, false, true, "const_g_pszShopMessage_RobberEnter"},
      {"after this floor's theft", eRoomType::Shop, eFloorType::Normal, true, false, nullptr},
      {"a stronghold floor", eRoomType::Shop, eFloorType::Stronghold, false, false, nullptr},
      {"not a shop", eRoomType::Normal, eFloorType::Normal, false, false, nullptr},
  };
  // The hooks are handed this separate actor, not the map's viewer.
  CActor walker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every input is set again on each pass, so no row depends on the one before it.
    map->GetRoom(shop).kind = c.kind;
    map->floorType_ = c.floor;
    SetThief(c.floorThief, c.earlierThief);
    music_.clear();
    MessageLog::getInstance().Clear();
    PlayerControlServices::getInstance().roomEntered(walker, shop);
    EXPECT_EQ(LogLines(), Line(c.line));
    // Music goes with the greeting: a row with a line expects exactly one request, 36, and a
    // silent row expects none.
    EXPECT_EQ(music_, c.line != nullptr ? std::vector<int32_t>{36} : std::vector<int32_t>{});
  }
  map->GetRoom(shop).kind = eRoomType::Normal;
  map->floorType_ = eFloorType::Normal;
  SetThief(false, false);
}

TEST_F(ShopDoorTest, LeavingTheShopSaysGoodbyeUnlessItMadeHimAThief) {
  ASSERT_NO_FATAL_FAILURE(EnterFloor());
  CDungeonMap* map = dungeon_->GetMap();
  const int shop = MakeShopRoom();
  ASSERT_GE(shop, 0);
  constexpr int16_t kFloorMusic = 5;
  struct Case {
    const char* name;
    bool earlierThief;
    int32_t owed;
    const char* line;  // null: no farewell
    bool floorMusic;   // the floor's music starts again
    bool madeThief;
  };
  // The action queue is not emptied between passes, so the theft row belongs last; an animation it
  // queued could still be found by a row after it.
  const Case cases[] = {
      {"nothing owed", false, 0, "const_g_pszShopMessage_Leave", true, false},
      {"a known thief owing nothing", true, 0, "const_g_pszShopMessage_RobberLeave", true, false},
      {"goods owed: a theft", false, 50, nullptr, false, true},
  };
  CActor walker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->GetShop().Setup(shop, eShopType::Trubbleton);
    // The floor's thief flag starts clear on each pass, so finding it set afterwards means this
    // call to the hook set it.
    SetThief(false, c.earlierThief);
    game_.run.floorState.unpaid = c.owed;
    game_.run.floorState.floorMusicId = kFloorMusic;
    music_.clear();
    MessageLog::getInstance().Clear();
    PlayerControlServices::getInstance().roomLeft(walker, shop);
    const std::vector<std::string> lines = LogLines();
    if (c.line != nullptr) {
      EXPECT_EQ(lines, Line(c.line));
    } else {
      // A theft may log lines of its own, so only the two farewells are ruled out here, not the
      // whole log.
      for (const char* key : {"const_g_pszShopMessage_Leave", "const_g_pszShopMessage_RobberLeave"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), GetConstText(key)), 0) << key;
      }
    }
    // Counts only the floor's track, so other music requested by a theft does not matter.
    EXPECT_EQ(std::count(music_.begin(), music_.end(), kFloorMusic), c.floorMusic ? 1 : 0);
    EXPECT_EQ((game_.run.floorState.floorRuleFlags & FloorFlagThief) != 0, c.madeThief);
    // The theft's screen animation waits in the action queue.
    bool animationQueued = false;
    const CActionManager* actions = CActionManager::FindInstance();
    // With no action manager the loop is skipped and the result stays false, which is what the
    // rows without a theft expect.
    for (size_t i = 0; actions != nullptr && i < actions->GetQueueSize(); ++i) {
      animationQueued |= actions->GetQueued(i)->GetType() == eActionType::PlayAnimation;
    }
    EXPECT_EQ(animationQueued, c.madeThief);
    map->GetShop().Reset();
  }
  game_.run.floorState.unpaid = 0;
  map->GetRoom(shop).kind = eRoomType::Normal;
  SetThief(false, false);
}

TEST_F(ShopDoorTest, AThiefCarryingOrbJudgmentIsJudgedInsteadOfTheAlarm) {
  ASSERT_NO_FATAL_FAILURE(EnterFloor());
  CDungeonMap* map = dungeon_->GetMap();
  const int shop = MakeShopRoom();
  ASSERT_GE(shop, 0);
  CActor* player = map->GetViewer();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->inventory_, nullptr);
  CActor walker;
  // The pass without the orb is the control: the same theft must queue no judgement.
  for (const bool orb : {false, true}) {
    SCOPED_TRACE(orb ? "orb Judgment carried" : "no orb");
    // Judgements are counted over the whole queue, so one left from earlier would spoil the count.
    CActionManager::GetInstance()->Clear();
    player->inventory_->DeleteAll();
    if (orb) {
      // The orb is attached to a carried item, so the inventory needs a holder for it first.
      IItemImpl* holder = player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 1);
      ASSERT_NE(holder, nullptr);
      holder->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Judgment)));
    }
    map->GetShop().Setup(shop, eShopType::Trubbleton);
    SetThief(false, false);
    game_.run.floorState.unpaid = 50;
    PlayerControlServices::getInstance().roomLeft(walker, shop);
    // Without this check the pass with no orb could succeed merely because no theft took place.
    ASSERT_TRUE(game_.run.floorState.floorRuleFlags & FloorFlagThief);
    std::vector<const CAction*> judgements;
    const CActionManager* actions = CActionManager::GetInstance();
    for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
      if (actions->GetQueued(i)->GetType() == eActionType::Judgement) judgements.push_back(actions->GetQueued(i));
    }
    // Fatal on purpose, since the element read below exists only if the count is right.
    ASSERT_EQ(judgements.size(), orb ? 1u : 0u);
    if (orb) {
      // The hook was given walker, so this tells the map's viewer apart from the actor passed in.
      EXPECT_EQ(judgements[0]->GetActor(), player) << "the player is the one judged";
    }
    map->GetShop().Reset();
  }
  // Leaves nothing queued, carried or owed before the fixture's teardown.
  CActionManager::GetInstance()->Clear();
  player->inventory_->DeleteAll();
  game_.run.floorState.unpaid = 0;
  map->GetRoom(shop).kind = eRoomType::Normal;
  SetThief(false, false);
}

}  // namespace
