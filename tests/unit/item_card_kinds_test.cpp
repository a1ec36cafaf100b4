// The card kinds on bags, partners, the screen, the floor and the dungeon:
// the item guard taking EchigoShort's change, bag stretching and shaking,
// the partners' rally, the screen-animation cards, the floor's calm, the
// great hall and the trap rain, the monster house, the rift, the gamble,
// the plunge, the way home and the moonrise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/shop.h"
#include "game/actor/actorflags.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/guard.h"
#include "game/item/cardkinds.h"
#include "game/item/itemthrow.h"
#include "game/item/inventory.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/script/scriptmanager.h"
#include "support/battle_fixture.h"
#include "support/card_floor.h"
#include "support/item_mark.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using I = eItemCategory;
using Lines = std::vector<std::string>;
using Orrin::Primitive::QzPoint;

// Type numbers count within a category, which is why the tag and the material can both be 18. The
// last constant is an actor type, not an item type.
constexpr int kItemguardTag = 18;
constexpr int kSatchel = 12;
constexpr int kDetonatingPowder = 17;
constexpr int kNaturalWater = 5;
constexpr int kPoop = 18;
constexpr int kStockEnemy = 13;

// Adds to the card floor the state the cards reach through global hooks: a route, a dungeon and
// lists that record debts and trophies. Tests change these members directly and the cards see the
// change, because the hooks refer to the members themselves.
class CardKindsTest : public CardFloorTest {
 protected:
  void SetUp() override {
    CardFloorTest::SetUp();
    std::map<std::string, std::string> texts = CardTexts();
    // Inserting into a map does not overwrite, so a key that CardTexts already supplies keeps its
    // text and an entry here with the same key would be ignored.
    texts.insert({
        {"const_g_pszItemguardTagMessage_0", "guarded by {0}"},
        {"const_g_pszPylorusExpanderMessage_0", "stretched {0}"},
        {"const_g_pszSukimaMessage_7", "shake {0} {1} {2}"},
        {"const_g_pszDropMessage_2", "fell {0}"},
        {"const_g_pszReviveTagMessage_0", "{0} came back"},
        {"const_g_pszConditionMessages_12", "invincible {0}"},
        {"const_g_pszConditionMessages_24", "gloomy {0}"},
        {"const_g_pszConditionMessages_39", "revival {0}"},
        {"const_g_pszConditionMessagesForArea_39", "all revival"},
        {"const_g_pszClearFloorConditionMessage", "calm"},
        {"const_g_pszWallOfBerlinMessage_0", "one hall"},
        {"const_g_pszKingsFieldMessage_0", "snares"},
        {"const_g_pszDimensionConnectMessage_0", "pulled {0}"},
        {"const_g_pszDimensionConnectMessage_1", "slid {0} to {1}"},
        {"const_g_pszEspoirMessage_0", "won {0}"},
        {"const_g_pszEspoirMessage_1", "lost"},
        {"const_g_pszEspoirMessage_2", "no game"},
        {"const_g_pszOtsdarvaMessage_0", "wrong floor"},
        {"const_g_pszOtsdarvaMessage_1", "no water"},
        {"const_g_pszOtsdarvaMessage_2", "sank {0}"},
        {"const_g_pszIdeMessage_0", "erased {0}"},
    });
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    route_ = RouteDesc{};
    // Returns the address of the member, so a test that edits route_ between two uses needs no new
    // hook.
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts_.push_back(amount); };
    // The population is read, changed and written back whole, which keeps the other settings the
    // base fixture gave it.
    FloorPopulation population = map_.GetPopulation();
    population.game = &game_;
    map_.SetPopulation(population);
    // All outcome bits are cleared, so a bit seen later was set by the card under test.
    dungeon_.ClearOutcome(~0u);
    dungeon_.GetHost().unlockTrophy = [this](int32_t trophy) { trophies_.push_back(trophy); };
    SetCurrentDungeon(&dungeon_);
    DungeonRelay::getInstance().flags = 0;
    game_.run.floorState.floorRuleFlags = 0;
    CActionManager::GetInstance();
  }
  // The global hooks point into this fixture and would dangle once it is destroyed, so they are
  // cleared here. The friends list holds plain actor pointers and is emptied before the base class
  // tears down its part.
  void TearDown() override {
    SetCurrentDungeon(nullptr);
    DungeonRelay::getInstance().flags = 0;
    ItemServices::getInstance().currentRoute = nullptr;
    ItemServices::getInstance().addShopDebt = nullptr;
    map_.GetFriends().clear();
    CardFloorTest::TearDown();
  }

  // The floor's description: traps of types 3 and 4 in its trap list, one
  // enemy kind and a monster house of three of that kind.
  void stock() {
    // The description is linked on each call, even when it is already loaded, because a test may
    // have taken it off the map in between. Loading itself happens once per fixture.
    FloorPopulation population = map_.GetPopulation();
    population.desc = &set_;
    map_.SetPopulation(population);
    if (stocked_) return;
    stocked_ = true;
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(set_.Init(28, 3, &scripts_));
    // The enemy count of the house runs from 3 to 3, which fixes it at exactly three; expectHouse
    // relies on this number. Items and traps are fixed at zero.
    const std::string dungeon =
        "DropRangeTable = { traps = {{{1, 0}, {1, 1}}} } TrapTable = { {11, 3, 5}, {11, 4, 5} } "
        "MonsterHouseTable = { { enemy_count = {3, 3}, item_count = {0, 0}, trap_count = {0, 0} } }";
    ASSERT_TRUE(set_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d028/dungeon.lua"));
    // The floor lists a single enemy kind, so the enemies of a house can be checked against
    // kStockEnemy without knowing the random draws.
    const std::string floor = "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, max_enemy_count = 20,"
                              " monsterhouse_rate_table = {{0, 1}},"
                              " enemies = { {" + std::to_string(kStockEnemy) + ", 0, 1, -1, -1, 0, 10, 0} } }";
    ASSERT_TRUE(set_.LoadFloorChunk(0, floor.data(), floor.size(), "d028/floor.lua"));
    // Builds the list for the trap row after both chunks are loaded, since it depends on the
    // tables they define.
    set_.BuildFloorItemList(static_cast<int>(eStockRow::Traps));
  }
  // Returns null, with a recorded failure, when the item is no bag; callers receive a bag with
  // exactly the capacity asked for and nothing inserted by this helper.
  CSukimaImpl* bag(int capacity) {
    CSukimaImpl* made = AsSukima(item(I::Sukima, kSatchel));
    EXPECT_NE(made, nullptr);
    if (made != nullptr) made->SetCapacity(capacity);
    return made;
  }
  CTagImpl* guard(int uses) {
    CTagImpl* tag = AsTag(player_->inventory_->Append(item(I::Tag, kItemguardTag)));
    EXPECT_NE(tag, nullptr);
    // A new tag may start with uses of its own. Taking away the maximum first brings it to zero,
    // so the tag ends with exactly the number asked for.
    tag->ConsumeUses(CTagImpl::kMaxUses);
    tag->AddUses(uses);
    return tag;
  }
  // The map object the item lies in now (a drop makes a new one); null when it lies nowhere.
  CItem* objectOf(const IItemImpl* impl) {
    // Released objects can still stand in the object list, so they are passed over here and in the
    // other searches of this fixture.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      if (!obj->IsReleased() && static_cast<CItem*>(obj)->GetImpl() == impl) return static_cast<CItem*>(obj);
    }
    return nullptr;
  }
  // The positions of the staircases on the floor, of any type.
  std::vector<QzPoint> stairs() {
    std::vector<QzPoint> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
      if (!obj->IsReleased() && impl != nullptr && impl->IsCategory(I::Stair)) out.push_back(obj->GetPoints());
    }
    return out;
  }
  // The items of the category and type lying on the floor.
  std::vector<CItem*> lying(I category, int type) {
    std::vector<CItem*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      auto* object = static_cast<CItem*>(obj);
      const IItemImpl* impl = object->GetImpl();
      if (!obj->IsReleased() && impl != nullptr && impl->IsCategory(category) && impl->type_ == type) {
        out.push_back(object);
      }
    }
    return out;
  }
  // Runs the action manager until it has nothing left (at most 300 frames).
  static void runActions() {
    CActionManager* actions = CActionManager::GetInstance();
    // Update returns true once nothing is left. The limit of 300 frames at 0.1 each keeps a stuck
    // action from hanging the run; reaching it reports no failure here, so the caller's own checks
    // must notice.
    for (int frame = 0; frame < 300 && !actions->Update(0.1f); ++frame) {
    }
  }
  // Seeds the game generator so that its next even-odds draw comes out as wanted.
  static void seedChance(bool wanted) {
    for (uint32_t seed = 1; seed < 1000; ++seed) {
      // Trying a seed uses up its first draw, so the seed that fits is set a second time. The
      // promise covers just the next draw: any other draw between this call and the card would
      // break it.
      GameRandom::Instance().setSeed(seed);
      if (GameRandom::Instance().chance(0.5f) == wanted) {
        GameRandom::Instance().setSeed(seed);
        return;
      }
    }
    ADD_FAILURE() << "no seed gives the wanted draw";
  }
  // The live enemies standing in the room.
  std::vector<CActor*> enemiesIn(int room) {
    // Membership goes by the room index of the cell the actor stands on, so an enemy in a corridor
    // or another room is left out.
    std::vector<CActor*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      CActor* actor = AsActor(obj);
      if (actor != nullptr && !obj->IsReleased() && actor->category_ == C::Enemy &&
          map_.GetRoomIndex(actor->GetPoints().x, actor->GetPoints().y) == room) {
        out.push_back(actor);
      }
    }
    return out;
  }
  // The house the card made in the room: the room's kind, the floor's
  // one-house mark and three enemies of the floor's kind, awake as the
  // player stands among them.
  void expectHouse(int room) {
    // Checks the result, not the way to it, so it serves both the house made where the user stands
    // and the one made after the user is moved. Call it after pending actions have finished.
    EXPECT_EQ(map_.GetRoomType(room), eRoomType::MonsterHouse);
    EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagMonsterHouseMade, 0);
    const std::vector<CActor*> enemies = enemiesIn(room);
    EXPECT_EQ(enemies.size(), 3u);
    for (const CActor* enemy : enemies) {
      EXPECT_EQ(enemy->actorType_, kStockEnemy);
      EXPECT_FALSE(enemy->HasCondition(eConditionType::Slumber));
    }
  }
  // Looks for one line anywhere in the log, for cards that may write others too; comparing lines()
  // as a whole also proves that nothing else was logged.
  bool logged(const std::string& line) {
    const Lines all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  RouteDesc route_;
  CDungeon dungeon_;
  std::vector<uint32_t> debts_;
  std::vector<int32_t> trophies_;
  ScriptManager scripts_;
  DungeonDescSet set_;
  // Remembers that the chunks were loaded, so that further calls of stock just link the
  // description again.
  bool stocked_ = false;
};

// ---- the cards on a chosen item ----

TEST_F(CardKindsTest, AnItemGuardTakesEchigoShortsChange) {
  struct Case {
    const char* what;
    std::vector<int> uses;
    bool cursedFirst;
    bool unpaid;
    int spent;       // index of the guard spent; -1: none, the item changes
    bool deleted;
  };
  const Case cases[] = {
      {"the guard with fewer uses is spent", {3, 2}, false, false, 1, false},
      {"the first of two equal guards", {2, 2}, false, false, 0, false},
      {"a guard with its last use goes", {1}, false, false, 0, true},
      {"an unpaid guard's use is charged", {4}, false, true, 0, false},
      {"a cursed guard guards nothing", {3}, true, false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    player_->inventory_->ReleaseAll();
    debts_.clear();
    IItemImpl* chosen = player_->inventory_->Append(item(I::Drug, 0));
    // The card may delete the chosen item, so afterwards the mark is asked whether it is still
    // listed and the old pointer is not followed.
    const ItemMark chosenMark(chosen);
    std::vector<CTagImpl*> guards;
    // The guards enter the bag in the order of the list, which settles ties: with {2, 2} the first
    // one pays, while with {3, 2} the second pays because it has fewer uses.
    for (int uses : c.uses) guards.push_back(guard(uses));
    if (c.cursedFirst) guards[0]->flags_ |= ItemStateFlags::Cursed;
    if (c.unpaid) guards[0]->flags_ |= ItemStateFlags::ShopItem;
    // Read before the card is used, because a guard with one use left is deleted by it and its
    // name could no longer be asked for.
    const std::string guardName = c.spent >= 0 ? guards[c.spent]->GetLogName() : std::string();
    const std::vector<ItemMark> guardMarks(guards.begin(), guards.end());
    use(*card(eCardType::EchigoShort), *player_, chosen);
    const CDungeonItemManager& items = *CDungeonItemManager::GetInstance();
    // With no guard able to help, the chosen item itself is replaced. The checks below concern a
    // spent guard, so this case ends here.
    if (c.spent < 0) {
      EXPECT_FALSE(chosenMark.ListedBy(items)) << "the item changed";
      continue;
    }
    EXPECT_TRUE(chosenMark.ListedBy(items)) << "the item is untouched";
    EXPECT_EQ(lines(), Lines{"guarded by " + guardName});
    EXPECT_EQ(debts_.size(), c.unpaid ? 1u : 0u);
    const auto spent = static_cast<size_t>(c.spent);
    // Looks the guard up through its mark, which gives null if it was deleted. A guard that
    // started with 1 must be gone; one that started with 4 must have 3 left.
    const auto* left = static_cast<const CTagImpl*>(guardMarks[spent].In(items));
    if (c.deleted) {
      EXPECT_EQ(left, nullptr);
    } else {
      ASSERT_NE(left, nullptr);
      EXPECT_EQ(left->GetUses(), c.uses[spent] - 1);
    }
  }
}

TEST_F(CardKindsTest, PylorusExpanderStretchesABagUpToNine) {
  struct Case {
    const char* what;
    int capacity;  // 0: a drug is chosen instead
    int expected;
  };
  const Case cases[] = {{"eight becomes nine", 8, 9}, {"nine stays", 9, 9}, {"not a bag", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    CSukimaImpl* stretched = c.capacity > 0 ? bag(c.capacity) : nullptr;
    IItemImpl* chosen = stretched != nullptr ? static_cast<IItemImpl*>(stretched) : item(I::Drug, 0);
    // The log is expected to show the name the bag had before it was stretched, so it is kept from
    // before the use.
    const std::string before = chosen->GetLogName();
    use(*card(eCardType::PylorusExpander), *player_, chosen);
    // Equal numbers stand for no effect: the bag at 9 stays at 9, and the drug case carries 0 in
    // both fields. Only the bag going from 8 to 9 expects the stretching line.
    if (c.capacity == c.expected) {
      EXPECT_EQ(lines(), Lines{"nothing"});
    } else {
      EXPECT_EQ(lines(), Lines{"stretched " + before});
    }
    if (stretched != nullptr) {
      EXPECT_EQ(stretched->GetCapacity(), c.expected);
    }
  }
}

TEST_F(CardKindsTest, GoldRainDropsAPlainItemAtTheUsersFeet) {
  CSukimaImpl* shaken = bag(3);
  IItemImpl* inside = item(I::Drug, 0);
  ASSERT_TRUE(shaken->Insert(inside));
  // The text is put together while the item is still inside, so all three names are those from
  // before the shaking.
  const std::string expected = "shake " + player_->GetLogName() + " " + shaken->GetLogName() + " " + inside->GetLogName();
  use(*card(eCardType::GoldRain), *player_, shaken);
  EXPECT_EQ(lines().front(), expected);
  EXPECT_EQ(shaken->GetCount(), 0);
  const std::vector<CItem*> dropped = lying(I::Drug, 0);
  ASSERT_EQ(dropped.size(), 1u);
  // The drop need not land on the user's own cell; a distance of up to two cells is accepted.
  EXPECT_LE(CDungeonMap::GetDistance(dropped[0]->GetPoints(), player_->GetPoints()), 2);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Confusion));

  MessageLog::getInstance().Clear();
  // The first use emptied this bag, so using the card again tests the empty case without further
  // set-up.
  use(*card(eCardType::GoldRain), *player_, shaken);
  EXPECT_EQ(lines(), Lines{"nothing"}) << "an empty bag";
}

TEST_F(CardKindsTest, AnExplosiveOutOfGoldRainBlowsUpAndDroppingsRainAround) {
  CSukimaImpl* shaken = bag(3);
  IItemImpl* powder = item(I::Drug, kDetonatingPowder);
  ASSERT_TRUE(shaken->Insert(powder));
  const ItemMark powderMark(powder);
  // The bag holds nothing but the explosive, so the conditions and droppings checked below come
  // from it. The plain drug in the test before left the user without Confusion.
  use(*card(eCardType::GoldRain), *player_, shaken);
  EXPECT_FALSE(powderMark.ListedBy(*CDungeonItemManager::GetInstance())) << "the explosive is used up";
  EXPECT_TRUE(player_->HasCondition(eConditionType::Confusion));
  EXPECT_TRUE(player_->HasCondition(eConditionType::Melancholic));
  const std::vector<CItem*> droppings = lying(I::Material, kPoop);
  // The number is random, so the test accepts one to five and instead pins down the distance: the
  // cells next to the user stay free.
  EXPECT_GE(droppings.size(), 1u);
  EXPECT_LE(droppings.size(), 5u);
  for (const CItem* dropping : droppings) {
    EXPECT_GE(CDungeonMap::GetDistance(dropping->GetPoints(), player_->GetPoints()), 2) << "none beside the user";
  }
}

// ---- the cards on actors ----

TEST_F(CardKindsTest, WarCryRevivesTheFallenAndGivesTheLivingRevival) {
  use(*card(eCardType::WarCryOfOkotonushi), *player_);
  EXPECT_EQ(lines(), Lines{"nothing"}) << "no partners";

  CActor& standing = Put(C::Friend, 3, 3);
  CActor& other = Put(C::Friend, 4, 4);
  // The card's partners are those in the friends list, so the list is set by hand and decides who
  // is reached in each step.
  map_.GetFriends() = {&standing, &other};
  MessageLog::getInstance().Clear();
  use(*card(eCardType::WarCryOfOkotonushi), *player_);
  EXPECT_TRUE(standing.HasCondition(eConditionType::Revival));
  EXPECT_TRUE(other.HasCondition(eConditionType::Revival));
  EXPECT_FALSE(logged(standing.GetLogName() + " came back")) << "nobody to revive";

  CActor& fallen = Put(C::Friend, 12, 5);
  // A fallen partner has no hit points and is unlinked from its cell, but remains in the friends
  // list. The card has to find it there, since the map no longer leads to it.
  fallen.hp_ = 0;
  map_.UnlinkGameObj(&fallen);
  // Given so that the revival can be seen to clear old conditions as well as restore hit points.
  SetCondition(fallen, eConditionType::Sleep, true);
  map_.GetFriends() = {&fallen};
  MessageLog::getInstance().Clear();
  use(*card(eCardType::WarCryOfOkotonushi), *player_);
  EXPECT_EQ(fallen.hp_, fallen.maxHp_);
  EXPECT_LE(CDungeonMap::GetDistance(fallen.GetPoints(), player_->GetPoints()), 4);
  // Being near is not enough: the cell must also hold the partner again, or the map would treat
  // the place as empty.
  EXPECT_EQ(map_.GetCellAt(fallen.GetPoints())->GetObj(eGameObjType::Actor), &fallen);
  EXPECT_FALSE(fallen.HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(fallen.HasCondition(eConditionType::Invincible));
  EXPECT_TRUE(logged(fallen.GetLogName() + " came back"));
  // Whatever cells were reserved while a place was being found must be free again. A mark left
  // anywhere on the map would show up here, so the whole map is searched.
  for (int row = 0; row < map_.GetHeight(); ++row) {
    for (int col = 0; col < map_.GetWidth(); ++col) EXPECT_EQ(map_.GetCell(col, row)->workFlags_ & WorkReserved, 0);
  }
}

TEST_F(CardKindsTest, TheScreenCardsSilenceTheWisherOrAfflictTheRoom) {
  use(*card(eCardType::JeSouhaite), *player_);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Silence));

  struct Case {
    eCardType card;
    eConditionType condition;
  };
  // Each card is tried on three actors: an enemy in the user's room, an enemy outside it and a
  // partner inside it. Just the first may be affected, which separates the limit by room from the
  // limit by side.
  for (const Case& c : {Case{eCardType::ParessoParticle, eConditionType::Sleep},
                        Case{eCardType::UncannyShine, eConditionType::Confusion}}) {
    SCOPED_TRACE(static_cast<int>(c.card));
    CActor& near = Put(C::Enemy, 5, 3);
    CActor& far = Put(C::Enemy, 12, 5);
    CActor& partner = Put(C::Friend, 3, 3);
    use(*card(c.card), *player_);
    EXPECT_TRUE(near.HasCondition(c.condition));
    EXPECT_FALSE(far.HasCondition(c.condition));
    EXPECT_FALSE(partner.HasCondition(c.condition));
  }
}

TEST_F(CardKindsTest, AThrownIdeErasesTheTargetAndAnEnemysWholeKind) {
  use(*card(eCardType::Ide), *player_);
  EXPECT_EQ(lines(), Lines{"nothing"}) << "used, it does nothing";

  const int wanderer = ActorTypeOf(eActorType::Palvorth);
  struct Case {
    const char* what;
    C category;
    int actorType;
    bool guarded;    // InvalidIde
    bool removed;    // the target leaves the floor
    bool kinErased;  // the enemy of its type elsewhere goes too
    bool dies;       // a death record instead
    bool keeper;     // posted in the floor's shop
  };
  // The keeper rows show that the shop post decides, not the category alone: the last row has the
  // same category and type as the first, yet its kin stays and the kind is not barred.
  const Case cases[] = {
      {"an enemy takes its kind along", C::Enemy, kStockEnemy, false, true, true, false, false},
      {"an enemy proof against erasing", C::Enemy, kStockEnemy, true, false, false, false, false},
      {"a bystander leaves alone", C::NonPlayer, wanderer, false, true, false, false, false},
      {"a partner dies", C::Friend, kStockEnemy, false, false, false, true, false},
      {"a shopkeeper leaves its post alone", C::NonPlayer, kStockEnemy, false, true, false, false, true},
      {"a keeper turned on the player still leaves alone", C::Enemy, kStockEnemy, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Death records pile up over the cases, so each case compares against the number it started
    // with.
    const size_t deathsBefore = turns_->GetRunner().GetDeaths().size();
    // The barred kind and the story values are set anew for each case. The flag and the value 7
    // make a reset visible, and -1 means that no kind is barred.
    game_.run.excludedActorType = -1;
    game_.vars.SetFlag(eGF::palvorth_visit, true);
    game_.vars.SetVar(eGV::palvorth_intimacy, 7);
    CActor& target = Put(c.category, 4, 3);
    target.actorType_ = static_cast<uint16_t>(c.actorType);
    // The enum value is a bit position, not a mask, hence the shift.
    if (c.guarded) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidIde);
    if (c.keeper) {
      target.SetBehaviour(std::make_unique<Guard>(&target));
      static_cast<Guard*>(target.GetBehaviour())->SetPosts({4, 3}, {{{4, 2}, {4, 4}}});
      map_.GetShop().AttachRoom(0);
      // Confirms that the posts and the shop room make the target a shopkeeper; otherwise the
      // later check that it is off the posts would pass without testing anything.
      ASSERT_TRUE(map_.GetShop().IsShopkeeper(&target));
    }
    // The kin shares the target's type but stands far off, so erasing the kind must reach beyond
    // the target's surroundings. The stranger has the next type number and must survive in all
    // cases.
    CActor& kin = Put(C::Enemy, 12, 5);
    kin.actorType_ = target.actorType_;
    CActor& stranger = Put(C::Enemy, 6, 4);
    stranger.actorType_ = static_cast<uint16_t>(c.actorType + 1);

    CCommandController thrown;
    // The hit is given a controller to fill, and playing that controller comes before the checks,
    // which look at the finished effect.
    card(eCardType::Ide)->OnThrowHit(thrown, player_, &target, 0, 0.5f);
    play(thrown);
    EXPECT_EQ(target.IsReleased(), c.removed);
    EXPECT_EQ(kin.IsReleased(), c.kinErased);
    EXPECT_FALSE(stranger.IsReleased());
    // The kind is barred from the run exactly when the kin was erased too; after a single removal
    // or a partner's death the value stays -1.
    EXPECT_EQ(game_.run.excludedActorType, c.kinErased ? c.actorType : -1) << "the kind stays away";
    EXPECT_FALSE(map_.GetShop().IsShopkeeper(&target)) << "off the shop's posts";
    EXPECT_EQ(lines(), Lines{c.guarded ? "nothing" : "erased " + target.GetLogName()});
    const std::vector<DeadInfo>& deaths = turns_->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), deathsBefore + (c.dies ? 1u : 0u));
    // A partner is not released by the card but handed over as a death record, with the thrower as
    // killer, so the usual handling of deaths can follow.
    if (c.dies) {
      EXPECT_EQ(deaths.back().victim, &target);
      EXPECT_EQ(deaths.back().killer, player_);
      EXPECT_EQ(deaths.back().attackType, static_cast<int>(eAttackType::ScriptKill));
    }
    // Erasing the wanderer starts its story over.
    EXPECT_EQ(game_.vars.GetFlag(eGF::palvorth_visit), c.actorType != wanderer);
    EXPECT_EQ(game_.vars.GetVar(eGV::palvorth_intimacy), c.actorType == wanderer ? 0 : 7);
    // Survivors are removed so that the next case can place its actors on the same cells.
    for (CActor* left : {&target, &kin, &stranger}) {
      if (!left->IsReleased()) map_.DestroyGameObj(left);
    }
  }

  MessageLog::getInstance().Clear();
  CCommandController missed;
  // A throw that hits nobody passes a null target, which the card must accept and answer with the
  // line for no effect.
  card(eCardType::Ide)->OnThrowHit(missed, player_, nullptr, 0, 0.5f);
  play(missed);
  EXPECT_EQ(lines(), Lines{"nothing"});
}

// ---- the cards on the floor ----

TEST_F(CardKindsTest, ClearFloorConditionKeepsOnlyTheLastingFlagsAndHidesTheTraps) {
  // All sixteen bits go in and 0xC40B comes out, so six survive: 0x8000, 0x4000, 0x400, 0x8, 0x2
  // and 0x1. The other ten have to be cleared.
  game_.run.floorState.floorRuleFlags = 0xFFFF;
  auto* hidden = dynamic_cast<CTrapImpl*>(map_.CreateItemByType(static_cast<int>(I::Trap), 1, {4, 4}, 0)->GetImpl());
  auto* warp = dynamic_cast<CTrapImpl*>(
      map_.CreateItemByType(static_cast<int>(I::Trap), TrapTypeWarp, {5, 4}, 0)->GetImpl());
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(warp, nullptr);
  // Both traps start out detected, so the outcome shows that the card hides the ordinary one again
  // and passes over the warp.
  hidden->SetDetected(true);
  warp->SetDetected(true);
  use(*card(eCardType::ClearFloorCondition), *player_);
  EXPECT_EQ(game_.run.floorState.floorRuleFlags, 0xC40B) << "theft, lit, house and bits 0x2, 0x4000, 0x8000";
  EXPECT_EQ(hidden->detected_, 0);
  EXPECT_EQ(warp->detected_, 1) << "warps stay known";
  EXPECT_EQ(lines(), Lines{"calm"});
}

TEST_F(CardKindsTest, WallOfBerlinShufflesTheStairsAndMakesOneHall) {
  // The refusal comes first, while the map is still untouched; a hall made earlier would leave one
  // room in any case. The type is put back afterwards, since the cases need a Normal floor.
  map_.floorType_ = eFloorType::Boss;
  use(*card(eCardType::WallOfBerlin), *player_);
  EXPECT_EQ(lines(), Lines{"nothing"}) << "Normal floors only";
  map_.floorType_ = eFloorType::Normal;

  struct Case {
    const char* what;
    std::vector<QzPoint> stairs;
  };
  const Case cases[] = {{"no stairs: the fake one stays where it was made", {}},
                        {"two stairs and the fake trade places", {{4, 4}, {12, 5}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Clears the staircases of the case before, the fake one included, so that the counts below
    // start from zero.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
      if (!obj->IsReleased() && impl != nullptr && impl->IsCategory(I::Stair)) map_.DestroyGameObj(obj);
    }
    for (const QzPoint& at : c.stairs) ASSERT_NE(map_.CreateItemByType(static_cast<int>(I::Stair), 0, at, 0), nullptr);
    use(*card(eCardType::WallOfBerlin), *player_);
    // The fake is told apart by its type, 3, while the real staircases are made with type 0.
    EXPECT_EQ(lying(I::Stair, 3).size(), 1u) << "one fake staircase";
    const std::vector<QzPoint> now = stairs();
    // The card adds one staircase and removes none: no stairs become one, and two become three.
    EXPECT_EQ(now.size(), c.stairs.size() + 1);
    // Trading places moves staircases among the cells they already occupy. Each old cell must
    // therefore still hold one, though perhaps a different one, and the types on these cells are
    // not checked.
    for (const QzPoint& at : c.stairs) {
      EXPECT_NE(std::find_if(now.begin(), now.end(), [&](const QzPoint& p) { return p.x == at.x && p.y == at.y; }),
                now.end())
          << "a staircase still stands on " << at.x << "," << at.y;
    }
    EXPECT_EQ(map_.GetRoomCount(), 1);
    EXPECT_EQ(map_.GetRoomIndex(12, 5), 0) << "the open ground is part of the hall";
    EXPECT_TRUE(logged("one hall"));
  }
}

TEST_F(CardKindsTest, KingsFieldLaysThirtyToFortyTrapsOfTheFloorsList) {
  ASSERT_NO_FATAL_FAILURE(stock());
  use(*card(eCardType::KingsField), *player_);
  // Types 3 and 4 are the ones in the stocked trap list, and how they divide is random, so just
  // the sum is tested. A trap of any other type would be missing from it.
  const size_t laid = lying(I::Trap, 3).size() + lying(I::Trap, 4).size();
  EXPECT_GE(laid, 30u);
  EXPECT_LE(laid, 40u);
  EXPECT_EQ(lines(), Lines{"snares"});
}

TEST_F(CardKindsTest, ResidentEvilNeedsAHouseRoomAndEnemiesToCome) {
  struct Case {
    const char* what;
    bool stocked;
    uint16_t flags;
    eFloorType floor;
    eRoomType room;
    bool house;
  };
  // The first row meets every condition, and each later row breaks exactly one, so a refusal
  // points to that condition.
  const Case cases[] = {
      {"a normal room becomes a house", true, 0, eFloorType::Normal, eRoomType::Normal, true},
      {"a floor that has had its house", true, FloorFlagMonsterHouseMade, eFloorType::Normal, eRoomType::Normal, false},
      {"no enemies to come", false, 0, eFloorType::Normal, eRoomType::Normal, false},
      {"a Boss floor", true, 0, eFloorType::Boss, eRoomType::Normal, false},
      {"a shop", true, 0, eFloorType::Normal, eRoomType::Shop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Runs in each case because the one without enemies takes the description off the map; this
    // call puts it back for the cases after it.
    ASSERT_NO_FATAL_FAILURE(stock());
    if (!c.stocked) {
      FloorPopulation population = map_.GetPopulation();
      population.desc = nullptr;
      map_.SetPopulation(population);
    }
    game_.run.floorState.floorRuleFlags = c.flags;
    map_.floorType_ = c.floor;
    // The first case turns this very room into a house, so its kind has to be set again each time.
    map_.GetRoom(room_).kind = c.room;
    use(*card(eCardType::ResidentEvil), *player_);
    // The record of queued commands must cover this use alone: one call in the first case, none in
    // the others, even though the first has already queued one.
    EXPECT_EQ(std::count(queued_.begin(), queued_.end(), "call"), c.house ? 1 : 0);
    if (c.house) {
      expectHouse(room_);
    } else {
      EXPECT_EQ(lines(), Lines{"nothing"});
      EXPECT_NE(map_.GetRoomType(room_), eRoomType::MonsterHouse);
    }
    // Removes the three enemies of a finished house, which would otherwise stand in the room
    // during the next case.
    for (CActor* enemy : enemiesIn(room_)) map_.DestroyGameObj(enemy);
  }
  map_.floorType_ = eFloorType::Normal;
}

TEST_F(CardKindsTest, ResidentEvilInACorridorFillsTheRoomTheUserIsTakenTo) {
  ASSERT_NO_FATAL_FAILURE(stock());
  // Puts the user outside any room, so the card has to bring the user to one before it can fill
  // it.
  Move(map_, *player_, 11, 3);
  use(*card(eCardType::ResidentEvil), *player_);
  // The move to the room and the making of the house are finished by queued actions. Without
  // running them the position and the room kind would be read too early.
  runActions();
  const int arrived = map_.GetRoomIndex(player_->GetPoints().x, player_->GetPoints().y);
  ASSERT_EQ(arrived, room_) << "the floor's one room";
  expectHouse(room_);
}

TEST_F(CardKindsTest, ResidentEvilInACorridorOfAShopFloorTakesTheUserToRoomZero) {
  ASSERT_NO_FATAL_FAILURE(stock());
  // The floor's one room becomes a shop and so cannot take a house. The user is still moved, to
  // room 0, and no house may come of it.
  map_.GetRoom(room_).kind = eRoomType::Shop;
  Move(map_, *player_, 11, 3);
  use(*card(eCardType::ResidentEvil), *player_);
  runActions();
  EXPECT_EQ(map_.GetRoomIndex(player_->GetPoints().x, player_->GetPoints().y), 0) << "warped into the shop room";
  EXPECT_EQ(map_.GetRoomType(room_), eRoomType::Shop) << "a shop never becomes a house";
}

// ---- the cards on the dungeon ----

TEST_F(CardKindsTest, DimensionConnectPullsTheAlliesElseFloorItems) {
  // A live ally takes precedence, so this first use pulls the partner to an adjoining cell and
  // logs nothing about items.
  CActor& partner = Put(C::Friend, 12, 5);
  use(*card(eCardType::DimensionConnect), *player_);
  EXPECT_EQ(CDungeonMap::GetDistance(partner.GetPoints(), player_->GetPoints()), 1);
  EXPECT_EQ(lines(), Lines{"pulled " + partner.GetLogName()});

  partner.hp_ = 0;  // no live ally now
  // One item for each rule: a drug far away that has to come, a drug beside the user, a warp trap
  // and a drug marked as shop goods. The last three have to stay.
  CItem* far = map_.CreateItemByType(static_cast<int>(I::Drug), 0, {12, 2}, 0);
  CItem* beside = map_.CreateItemByType(static_cast<int>(I::Drug), 0, {3, 2}, 0);
  CItem* warp = map_.CreateItemByType(static_cast<int>(I::Trap), TrapTypeWarp, {11, 5}, 0);
  CItem* goods = map_.CreateItemByType(static_cast<int>(I::Drug), 0, {12, 4}, 0);
  goods->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
  const QzPoint besideAt = beside->GetPoints();
  // The item is followed from here on, not its map object, because the slide may put it into a new
  // object and leave the old pointer invalid.
  IItemImpl* farItem = far->GetImpl();
  MessageLog::getInstance().Clear();
  use(*card(eCardType::DimensionConnect), *player_);
  EXPECT_EQ(lines().front(), "slid " + farItem->GetLogName() + " to " + player_->GetLogName());
  ASSERT_NE(objectOf(farItem), nullptr);
  EXPECT_LE(CDungeonMap::GetDistance(objectOf(farItem)->GetPoints(), player_->GetPoints()), 2);
  EXPECT_EQ(beside->GetPoints().x, besideAt.x) << "an item beside the user stays";
  EXPECT_EQ(warp->GetPoints().x, 11);
  EXPECT_EQ(goods->GetPoints().x, 12) << "shop goods stay";

  // Everything movable is near now, or stays: nothing comes.
  map_.RemoveItem(objectOf(farItem));
  MessageLog::getInstance().Clear();
  use(*card(eCardType::DimensionConnect), *player_);
  EXPECT_EQ(lines(), Lines{"nothing"});
}

TEST_F(CardKindsTest, EspoirDoublesOrEmptiesThePurseInSkinDives) {
  struct Case {
    const char* what;
    bool skinDive;
    eFloorType floor;
    bool win;
    uint32_t before, after;
    const char* line;
    bool trophy;
  };
  // Doubling 600000000 would give 1200000000, which still fits the 32-bit purse; 999999999 is thus
  // a limit of the game and not an overflow. The win of 2000 earns no trophy.
  const Case cases[] = {
      {"a win doubles", true, eFloorType::Normal, true, 1000, 2000, "won 2000", false},
      {"a big win saturates and earns the trophy", true, eFloorType::Normal, true, 600000000, 999999999,
       "won 999999999", true},
      {"a loss empties the purse", true, eFloorType::Normal, false, 123456, 0, "lost", false},
      {"no skin dive", false, eFloorType::Normal, true, 1000, 1000, "no game", false},
      {"a Stronghold floor", true, eFloorType::Stronghold, true, 1000, 1000, "no game", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    trophies_.clear();
    route_.skinDive = c.skinDive;
    map_.floorType_ = c.floor;
    game_.moneyCarried = c.before;
    // Set directly before the card is used, since the seed fixes the next draw and no later one.
    seedChance(c.win);
    use(*card(eCardType::Espoir), *player_);
    EXPECT_EQ(game_.moneyCarried, c.after);
    EXPECT_EQ(lines(), Lines{c.line});
    EXPECT_EQ(trophies_.size(), c.trophy ? 1u : 0u);
  }
  map_.floorType_ = eFloorType::Normal;
}

TEST_F(CardKindsTest, OtsdarvaSinksTheUserOnlyByTheWater) {
  struct Case {
    const char* what;
    eFloorType floor;
    bool waterside;
    bool anger;
    const char* line;
  };
  const Case cases[] = {
      {"away from water", eFloorType::Normal, false, false, "no water"},
      {"on a Boss floor", eFloorType::Boss, true, false, "wrong floor"},
      {"with the Anger orb", eFloorType::Normal, true, true, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    map_.floorType_ = c.floor;
    // Standing by the water is read from a flag on the user's own cell, so the map needs no water
    // at all. Writing 0 also removes the flag left by the case before.
    map_.GetCellAt(player_->GetPoints())->terrainFlags_ = c.waterside ? TerrainBesideWater : 0;
    // The orb sits on a worn amulet and blocks the card even with floor and water right. The
    // refusals log different lines, so each shows which check stopped the card.
    if (c.anger) orb(wear(*player_, eEquipSlot::Amulet), eOrbType::Anger);
    use(*card(eCardType::Otsdarva), *player_);
    EXPECT_EQ(lines(), Lines{c.line});
    EXPECT_EQ(dungeon_.GetOutcome() & eGameFlags::NextFloor, 0u);
    // Takes the equipment off, so that the orb cannot carry over into another case.
    player_->equipment_ = {};
  }
  map_.floorType_ = eFloorType::Normal;
}

TEST_F(CardKindsTest, OtsdarvaTakesThePlayerDownAndSoaksSomeOfTheBag) {
  map_.GetCellAt(player_->GetPoints())->terrainFlags_ = TerrainBesideWater;
  IItemImpl* soaked = player_->inventory_->Append(item(I::Drug, 0));
  IItemImpl* rescued = player_->inventory_->Append(item(I::Drug, 0));
  rescued->flags_ |= ItemStateFlags::Rescue;
  CSukimaImpl* pouch = AsSukima(player_->inventory_->Append(bag(3)));
  IItemImpl* kept = item(I::Drug, 0);
  ASSERT_TRUE(pouch->Insert(kept));
  // The slot is noted now because the soaked item is deleted, and its replacement is expected in
  // the same place.
  const int slot = player_->inventory_->IndexOf(soaked);
  // Draws: the first item soaks; the pouch's content stays; of its two free
  // slots the first fills with water.
  const auto soaks = [](uint32_t draw) { return draw % 100 < 10; };
  const auto stays = [](uint32_t draw) { return draw % 100 >= 10; };
  // Four draws are fixed in the order the card makes them. The rescued item and the pouch itself
  // take none, so a change in who draws, or in what order, would shift the results. The pouch
  // holds one item of three, which leaves two free slots.
  SeedGameDraws({soaks, stays, soaks, stays});
  // Counted after all the set-up items exist, so the difference at the end comes from the card
  // alone.
  const size_t listed = CDungeonItemManager::GetInstance()->GetItems().Size();
  use(*card(eCardType::Otsdarva), *player_);
  EXPECT_NE(dungeon_.GetOutcome() & eGameFlags::NextFloor, 0u);
  EXPECT_EQ(lines(), Lines{"sank " + player_->GetLogName()});
  IItemImpl* water = player_->inventory_->GetAt(slot);
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(water->IsCategory(I::Drug) && water->type_ == kNaturalWater) << "in the soaked item's slot";
  // The soaked item deleted, two waters made (the card is none of the manager's).
  EXPECT_EQ(CDungeonItemManager::GetInstance()->GetItems().Size(), listed + 1);
  // The water replaces the soaked item where it lay. Removing and appending would have moved this
  // item up to the earlier slot.
  EXPECT_EQ(player_->inventory_->IndexOf(rescued), slot + 1) << "the rescued item stays";
  // The kept drug plus one water: the second free slot drew no water and stays empty.
  ASSERT_EQ(pouch->GetCount(), 2);
  EXPECT_EQ(pouch->GetAt(0), kept);
  EXPECT_EQ(pouch->GetAt(1)->type_, kNaturalWater);
}

TEST_F(CardKindsTest, OtsdarvaRemovesAnEnemyAndKeepsAPartner) {
  CActor& enemy = Put(C::Enemy, 4, 3);
  CActor& partner = Put(C::Friend, 5, 3);
  // Both stand by the water and use the same card, so the different outcomes come from their
  // category alone. The enemy is released and its cell emptied, while the partner must end up
  // visible on the floor.
  for (CActor* sinker : {&enemy, &partner}) {
    map_.GetCellAt(sinker->GetPoints())->terrainFlags_ = TerrainBesideWater;
    use(*card(eCardType::Otsdarva), *sinker);
  }
  EXPECT_TRUE(enemy.IsReleased());
  EXPECT_EQ(map_.GetCell(4, 3)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_FALSE(partner.IsReleased());
  EXPECT_EQ(partner.visible_, 1);
  EXPECT_EQ(dungeon_.GetOutcome() & eGameFlags::NextFloor, 0u) << "only the player leaves the floor";
}

TEST_F(CardKindsTest, ReturnBaseGoesHomeUnlessAStrongholdOrUnpaidGoods) {
  struct Case {
    const char* what;
    bool stronghold;
    uint16_t flags;
    int32_t unpaid;
    bool home;
  };
  // One row goes home, and each of the others adds a single obstacle: the stronghold, the thief
  // flag or an unpaid sum. Any one of them has to be enough to refuse.
  const Case cases[] = {
      {"home", false, 0, 0, true},
      {"a stronghold", true, 0, 0, false},
      {"a thief", false, FloorFlagThief, 0, false},
      {"unpaid goods", false, 0, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Outcome and relay flags would otherwise keep the bits of the successful first case and make
    // the refusals look like returns.
    dungeon_.ClearOutcome(~0u);
    DungeonRelay::getInstance().flags = 0;
    route_.stronghold = c.stronghold;
    game_.run.floorState.floorRuleFlags = c.flags;
    game_.run.floorState.unpaid = c.unpaid;
    use(*card(eCardType::ReturnBase), *player_);
    EXPECT_EQ((dungeon_.GetOutcome() & eGameFlags::Return) != 0, c.home);
    // The relay flag must go along with the outcome: set when the player goes home, and left alone
    // when the card is refused.
    EXPECT_EQ((DungeonRelay::getInstance().flags & DungeonRelay::kSkipReturnHome) != 0, c.home);
    if (!c.home) {
      EXPECT_EQ(lines(), Lines{"nothing"});
    }
  }
}

TEST_F(CardKindsTest, HuntersMoonJumpsToTheNextCautionTurn) {
  route_.cautionTurnCounts = {100, 200, 300};
  struct Case {
    const char* what;
    eFloorType floor;
    uint16_t turn;
    int32_t expected;
  };
  // The next turn must lie strictly above the present one: 50 goes to 100, but 100 goes on to 200
  // and does not stay. Beyond 300 no entry is left, so 301 is unchanged.
  const Case cases[] = {
      {"before the first", eFloorType::Normal, 50, 100},
      {"on the first", eFloorType::Normal, 100, 200},
      {"past the third: unchanged", eFloorType::Normal, 301, 301},
      {"a Stronghold floor", eFloorType::Stronghold, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map_.floorType_ = c.floor;
    // The turn is kept in the floor state and in the turn counter. Both are set to the same
    // number, so the result does not depend on which of them the card reads.
    game_.run.floorState.floorTurns = c.turn;
    turns_->SetTurnCounter(c.turn);
    use(*card(eCardType::HuntersMoon), *player_);
    EXPECT_EQ(turns_->GetTurnCounter(), c.expected);
  }
  map_.floorType_ = eFloorType::Normal;
}

}  // namespace
}  // namespace orrin::test
