// The configuration menu's character page re-forming the party on a
// populated floor: the chosen characters leave the bystanders (a second type
// of one character counting as the same), those no longer in the party come
// back to their cell or beside it, the old partners go and the new ones come.
#include <gtest/gtest.h>

#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/menu/characterselectwindow.h"
#include "game/services/gameservices.h"
#include "support/populated_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

const std::vector<std::string> kCharacterPageFloor = {
    "##########",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "##########",
};
constexpr int kLantern = ActorTypeOf(eActorType::Dunvelle);
constexpr int kLead = ActorTypeOf(eActorType::Talvo);
constexpr int kDefector = ActorTypeOf(eActorType::Nevelisk);
constexpr int kDefectorAsPlayer = ActorTypeOf(eActorType::PlayerNevelisk);
constexpr int kOtherPartner = 12;
constexpr int kBystander = 19;

class CharacterPageTest : public PopulatedFloorTest {
 protected:
  void SetUp() override {
    PopulatedFloorTest::SetUp();
    saved_ = GameServices::getInstance();
    GameServices::getInstance().gameData = &game;
    game.SelectCharacter(kLead);
    BuildFloor(map, kCharacterPageFloor);
    AddTestRoom(map, 1, 1, 8, 3);
    map.floorType_ = eFloorType::Stronghold;
    player = map.SpawnActor(kCategoryPlayer, kLead, 1, 1, {1, 1}, 0);
    ASSERT_NE(player, nullptr);
    map.SetViewer(player);
    ASSERT_NE(map.CreateFriend(kOtherPartner), nullptr);
  }
  void TearDown() override {
    PopulatedFloorTest::TearDown();
    GameServices::getInstance() = saved_;
  }
  CActor& Npc(int type, QzPoint at) {
    CActor* npc = map.CreateNpc(type, at);
    EXPECT_NE(npc, nullptr) << type;
    return *npc;
  }
  std::vector<int> FriendTypes() {
    std::vector<int> types;
    for (const CActor* actor : map.GetFriends()) types.push_back(actor->actorType_);
    return types;
  }
  static bool OffFloor(const CActor& actor) { return actor.HasState(ActorState::Hidden) && actor.visible_ == 0; }
  bool StandsAt(const CActor& actor, QzPoint at) {
    return !actor.HasState(ActorState::Hidden) && actor.visible_ == 1 && actor.GetPoints() == at &&
           map.GetCellAt(at)->GetObj(eGameObjType::Actor) == &actor;
  }

  GameServices saved_;
  CActor* player = nullptr;
};

TEST_F(CharacterPageTest, TheChosenLeaveTheBystandersAndTheRestComeBack) {
  CActor& lantern = Npc(kLantern, {6, 1});
  CActor& defector = Npc(kDefectorAsPlayer, {6, 3});
  CActor& bystander = Npc(kBystander, {8, 3});
  lantern.AddActionPoints(3);
  lantern.conditions_.Add(0, 5, true);

  // Dunvelle leads, the defector walks along: both leave the bystanders (the
  // defector's player type counts as the same character).
  CharacterSelectWindow::ReformParty(map, kLantern, kDefector);
  EXPECT_EQ(player->actorType_, kLantern);
  EXPECT_EQ(game.PlayerCharacter(), kLantern);
  EXPECT_EQ(FriendTypes(), std::vector<int>{kDefector}) << "the old partner left";
  EXPECT_EQ(game.Party(), std::vector<int16_t>{kDefector});
  EXPECT_TRUE(OffFloor(lantern));
  EXPECT_EQ(map.GetCellAt({6, 1})->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(lantern.GetActionCount(), 0);
  EXPECT_EQ(lantern.conditions_.GetLiveCount(), 0u);
  EXPECT_TRUE(OffFloor(defector));
  EXPECT_TRUE(StandsAt(bystander, {8, 3})) << "nobody chose the bystander";

  // Partner unchanged is no partner: the defector comes back, Dunvelle still
  // leads.
  CharacterSelectWindow::ReformParty(map, -1, -1);
  EXPECT_EQ(player->actorType_, kLantern);
  EXPECT_TRUE(map.GetFriends().empty());
  EXPECT_TRUE(game.Party().empty());
  EXPECT_TRUE(StandsAt(defector, {6, 3}));
  EXPECT_TRUE(OffFloor(lantern)) << "she leads";

  // Back to the main character: Dunvelle returns beside her cell, which the
  // player now stands on.
  map.PutGameObj(6, 1, player);
  CharacterSelectWindow::ReformParty(map, kLead, -1);
  EXPECT_EQ(player->actorType_, kLead);
  EXPECT_FALSE(OffFloor(lantern));
  EXPECT_NE(lantern.GetPoints(), (QzPoint{6, 1}));
  EXPECT_LE(CDungeonMap::GetDistance(lantern.GetPoints(), {6, 1}), 1);
  EXPECT_TRUE(StandsAt(lantern, lantern.GetPoints()));
  EXPECT_TRUE(StandsAt(*player, {6, 1}));
}

}  // namespace
}  // namespace orrin::test
