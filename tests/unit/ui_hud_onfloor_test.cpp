// The HUD's equipment frames and direction arrows over a played floor of the
// sample dungeon: the frame roots find the player, and no partner in a party
// without one, through the current dungeon; a row filled anew jumps in and
// holds; the arrows read the floor, the player and the floor's reveal flag
// when they turn shown, keep what they found while they stay shown and look
// again after a hide and a show.
#include <gtest/gtest.h>

#include <memory>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/equipimpl.h"
#include "game/dictionaries/itemenums.h"
#include "game/ui/hud/directionarrows.h"
#include "game/ui/hud/equipmentframeroot.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/condition_support.h"
#include "support/dungeon_visit.h"
#include "support/item_database_chunks.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::kFrame;

class HudOnFloorTest : public orrin::test::DungeonVisitFixture {
 protected:
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    map_ = dungeon_->GetMap();
    player_ = map_->GetViewer();
    ASSERT_NE(player_, nullptr);
    savedUi_ = UIServices::getInstance();
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, HudArt::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
  }
  void TearDown() override {
    tree_.Destroy();
    if (player_ != nullptr) player_->equipment_ = {};
    UIServices::getInstance() = savedUi_;
    DungeonVisitFixture::TearDown();
  }
  // The nodes under one top node, started and updated once.
  void build(std::initializer_list<UIObject*> nodes) {
    auto* top = new UIObject(0, true);
    for (UIObject* node : nodes) top->AddChild(node);
    tree_.SetRoot(top);
    tree_.Update(0.0f);
  }
  // A direction from the player whose neighbour is open ground with nobody
  // on it and whose arrow nothing turns red yet; -1 when there is none.
  int freeDirection() const {
    const CCell* start = map_->GetCellAt(player_->GetPoints());
    if (start == nullptr) return -1;
    const ArrowPattern now = ComputeArrowPattern(map_, DirectionArrows::AllDirections, true);
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* next = start->GetNeighbour(d);
      if (next != nullptr && !next->IsWall() && next->GetObj(eGameObjType::Actor) == nullptr &&
          (now.red & (1u << d)) == 0) {
        return d;
      }
    }
    return -1;
  }
  // An enemy on the player's neighbour in the direction.
  CActor& enemyNextTo(int direction) {
    CCell* cell = map_->GetCellAt(player_->GetPoints())->GetNeighbour(direction);
    CActor* actor = CGameObjManager::FindInstance()->CreateActor(static_cast<int>(eActorCategory::Enemy), 1, 0, 1, 0);
    actor->SetPoints(cell->GetPoint());
    cell->SetObj(eGameObjType::Actor, actor);
    return *actor;
  }
  static bool red(const UISprite* arrow) { return arrow->GetColorG() == 0.0f; }

  CDungeonMap* map_ = nullptr;
  CActor* player_ = nullptr;
  UIServices savedUi_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  HudState hudState_;
  UITree tree_;
};

TEST_F(HudOnFloorTest, ArrowsLookWhenTheyTurnShownAndKeepItWhileShown) {
  hudState_ = {map_, &game_, {}, {}, {}};
  auto* arrows = new DirectionArrows(0, &hudState_);
  build({arrows});
  ASSERT_FALSE(arrows->IsVisible());
  const int d = freeDirection();
  ASSERT_GE(d, 0) << "the player has an open neighbour";
  CActor& hidden = enemyNextTo(d);
  orrin::test::SetCondition(hidden, eConditionType::Stealth, true);
  game_.run.floorState.floorRuleFlags &= static_cast<uint16_t>(~FloorFlagRevealed);

  arrows->Show();
  EXPECT_TRUE(arrows->GetArrowGroup()->IsVisible());
  EXPECT_FALSE(red(arrows->GetArrow(d))) << "a stealthy enemy unrevealed";

  // The floor's reveal flag turns on while the arrows stay shown: no new look.
  game_.run.floorState.floorRuleFlags |= FloorFlagRevealed;
  tree_.Update(kFrame);
  arrows->Show();
  EXPECT_FALSE(red(arrows->GetArrow(d))) << "kept while shown";

  arrows->Hide();
  EXPECT_FALSE(arrows->GetArrowGroup()->IsVisible());
  arrows->Show();
  EXPECT_TRUE(red(arrows->GetArrow(d))) << "a new look after hide and show sees it";

  // Blindness comes while shown: the arrows stay until the next show.
  orrin::test::SetCondition(*player_, eConditionType::Blind, true);
  tree_.Update(kFrame);
  EXPECT_TRUE(arrows->GetArrowGroup()->IsVisible());
  arrows->Hide();
  arrows->Show();
  EXPECT_FALSE(arrows->GetArrowGroup()->IsVisible()) << "a blind player gets none";
}

TEST_F(HudOnFloorTest, WithoutAPartnerTheSecondRootHidesItsRowsAndTheFirstShowsThePlayers) {
  orrin::test::LoadedItemDatabase database;
  ASSERT_TRUE(database.load(orrin::test::EmptyItemDescChunks()));
  CEquipImpl weapon, shield;
  ASSERT_TRUE(weapon.Init(static_cast<int>(eItemCategory::Weapon), 0));
  ASSERT_TRUE(shield.Init(static_cast<int>(eItemCategory::Shield), 0));
  ASSERT_TRUE(map_->GetFriends().empty()) << "the sample party has no partner";
  services_.setting.equipmentFramesMode = 0;
  player_->equipment_ = {};
  player_->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &weapon;

  hudState_ = {map_, &game_, {}, {}, {}};
  auto* playerRoot = new EquipmentFrameRoot(0, 0, &hudState_);
  auto* partnerRoot = new EquipmentFrameRoot(0, 1, &hudState_);
  build({playerRoot, partnerRoot});
  EXPECT_EQ(playerRoot->FindShownActor(), player_);
  EXPECT_EQ(partnerRoot->FindShownActor(), nullptr);
  for (int32_t row = 0; row < EquipmentFrameRoot::kRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(playerRoot->GetFrame(row)->IsVisible(), row == 2) << "one item: the bottom row";
    EXPECT_FALSE(partnerRoot->GetFrame(row)->IsVisible());
  }

  // Let the weapon's row slide out, then put a shield on: the next update
  // fills a row anew, which jumps in and holds four seconds.
  for (float t = 0.0f; t < EquipmentFrame::kHoldSeconds + 1.0f; t += kFrame) tree_.Update(kFrame);
  ASSERT_EQ(playerRoot->GetFrame(2)->GetState(), EquipmentFrame::StateOut);
  EXPECT_TRUE(playerRoot->GetFrame(2)->IsVisible()) << "slid out, still in use";
  player_->equipment_[static_cast<size_t>(eEquipSlot::Shield)] = &shield;
  tree_.Update(kFrame);
  EquipmentFrame* filled = playerRoot->GetFrame(1);
  EXPECT_TRUE(filled->IsVisible());
  EXPECT_EQ(filled->GetState(), EquipmentFrame::StateHolding);
  EXPECT_NEAR(filled->GetHold(), EquipmentFrame::kHoldSeconds, kFrame);
  EXPECT_EQ(filled->GetPlate()->GetWorldPosition().first, filled->GetRestX()) << "at rest at once";
  EXPECT_EQ(playerRoot->GetFrame(2)->GetState(), EquipmentFrame::StateOut) << "a row kept in use stays out";
  for (int32_t row = 0; row < EquipmentFrameRoot::kRows; ++row) {
    EXPECT_FALSE(partnerRoot->GetFrame(row)->IsVisible()) << row;
  }
}

}  // namespace
