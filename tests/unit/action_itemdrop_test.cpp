// Items reaching the floor and the bag: where a dropped item lands, its fall
// when the player sees it and its line at once when he does not, the lost
// drop, the shop's debt, the put-down and its refusals, and the pick-up that
// flies, stocks materials, uses power items and puts a refused item down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/collectitemaction.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/damagepopup.h"
#include "game/actor/damageservices.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/powerimpl.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "support/command_steps.h"
#include "support/condition_support.h"
#include "support/const_texts.h"
#include "support/dungeon_floor.h"
#include "support/item_mark.h"
#include "support/shop_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;
using orrin::test::ItemMark;

// The time checks below allow two or three of these frames, about 0.03 to 0.05 seconds, because a
// change can be noticed only once a frame has run.
constexpr float kDropTestFrame = 1.0f / 60.0f;

// The shop floor: the player stands in the plain room, cells around him by
// their offsets; the shop room is made a shop.
constexpr QzPoint kDropPlayerCell = orrin::test::kPlainRoomCell;
// Written as offsets so that the tests keep their meaning if the plain room's cell moves.
constexpr QzPoint DropNearPlayer(int dx, int dy) { return {kDropPlayerCell.x + dx, kDropPlayerCell.y + dy}; }
constexpr QzPoint kDropCorridorCell = orrin::test::kShopCorridor;
constexpr QzPoint kDropShopCell = orrin::test::kInsideShop;
// No cell near this one takes an item: a drop aimed here is lost, and an actor standing here
// cannot put anything down.
constexpr QzPoint kDropWallCell = orrin::test::kShopFloorDeepWall;

// Builds a floor with a plain room and a shop around a player that the fixture owns, and lets the
// tests queue actions and step them frame by frame. The service callbacks write into the fixture's
// counter and lists, so a test can read shoplifting checks, debts and stocked materials without a
// running game. The managers are singletons, made anew for each test and destroyed after it.
class ItemDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done here as well as in TearDown, so that callbacks or log lines left by some other test
    // cannot reach this one.
    ItemServices::getInstance() = ItemServices{};
    DamageServices::getInstance() = DamageServices{};
    MessageLog::getInstance().Clear();
    CActionManager::DestroyInstance();
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    // Fetched only after the old instances are gone, because these pointers are kept for the whole
    // test.
    objects_ = CGameObjManager::GetInstance();
    items_ = CDungeonItemManager::GetInstance();
    // Traps need their own class, since the trap test casts to it; the shop floor's maker supplies
    // the rest.
    items_->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      if (category == static_cast<int>(eItemCategory::Trap)) return std::make_unique<CTrapImpl>();
      return orrin::test::MakeShopTestItem(category, type, false);
    });
    const orrin::test::ShopTestRooms rooms = orrin::test::BuildShopTestFloor(map_);
    map_.GetRoom(rooms.shop).kind = eRoomType::Shop;
    objects_->Initialize(&map_);
    population_.objects = objects_;
    population_.items = items_;
    map_.SetPopulation(population_);
    actions_ = CActionManager::GetInstance();
    ASSERT_TRUE(box_.Init(static_cast<int>(eItemCategory::Sukima), 1));
    // The player is a member and not an object the manager made, so his map is set by hand before
    // he is put on the grid.
    player_.floorMap_ = &map_;
    map_.PutGameObj(kDropPlayerCell.x, kDropPlayerCell.y, &player_);
    // Whether a drop counts as seen in the tests below is judged from this actor.
    map_.SetViewer(&player_);
    // Hands out the address of route_, so a test can change the bag's capacity or the trap rule at
    // any time and the next lookup finds the new value.
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    ItemServices::getInstance().checkShoplifting = [this] { ++shopliftingChecks_; };
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts_.push_back(amount); };
    ItemServices::getInstance().addMaterial = [this](int32_t type, uint32_t count) { stocked_.push_back({type, count}); };
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszDropMessage_0", "put {0}"},
        {"const_g_pszDropMessage_1", "no room"},
        {"const_g_pszDropMessage_2", "fell {0}"},
        {"const_g_pszItemLostMessage_0", "lost {0}"},
        {"const_g_pszTakeMessage_0", "took {0}"},
        {"const_g_pszSukimaMessage_12", "cursed box {0}"},
        {"const_g_pszSukimaMessage_13", "frozen box {0}"},
        {"const_g_pszEquipMessage_3", "cursed worn {0}"},
    }));
  }
  void TearDown() override {
    // Queued actions hold items and actors, so they go first. The player leaves the map and gives
    // up his bag before the objects are released, because he is a member and must not be treated
    // as one of the manager's objects. The managers themselves follow.
    CActionManager::DestroyInstance();
    map_.UnlinkGameObj(&player_);
    player_.inventory_->ReleaseAll();
    objects_->ReleaseAll(false);
    objects_->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    // The callbacks capture the fixture by address, so they have to be gone before it is
    // destroyed.
    ItemServices::getInstance() = ItemServices{};
    DamageServices::getInstance() = DamageServices{};
    MessageLog::getInstance().Clear();
  }

  // The item manager owns the item; the plain pointer is good only until the item is deleted or
  // used up.
  IItemImpl* make(eItemCategory category, int type) {
    return items_->CreateItem(static_cast<int>(category), type);
  }
  // An item lying on the cell.
  IItemImpl* lying(eItemCategory category, int type, QzPoint cell) {
    // The map makes the object that carries the item. A refusal is recorded as a failure and gives
    // null.
    CItem* object = map_.DropItem(make(category, type), cell, 0);
    EXPECT_NE(object, nullptr);
    return object != nullptr ? object->GetImpl() : nullptr;
  }
  IItemImpl* carried(eItemCategory category, int type) {
    IItemImpl* item = make(category, type);
    // Append has to give back the very same item, which shows that it was neither refused nor
    // replaced by another.
    EXPECT_EQ(player_.inventory_->Append(item), item);
    return item;
  }
  // The item's map object when it lies on a cell of the floor.
  CItem* objectOf(IItemImpl* item) const {
    // Ownership is asked first because the item may have been deleted, and then its fields must
    // not be read. The location is checked before the cast, because what the holder points to
    // depends on it.
    if (!items_->Owns(item) || item->location_ != eItemLocation::Floor) return nullptr;
    return static_cast<CItem*>(item->holder_);
  }
  // The cell an item lies on; (-1, -1) when it lies nowhere on the grid.
  QzPoint cellOf(IItemImpl* item) const {
    CItem* object = objectOf(item);
    if (object == nullptr) return {-1, -1};
    // Both directions must agree: the object names a cell, and that cell has to hold the object.
    // An item in flight that the grid does not hold gives (-1, -1).
    const CCell* cell = map_.GetCellAt(object->GetPoints());
    return cell != nullptr && cell->GetObj(eGameObjType::Item) == object ? object->GetPoints() : QzPoint{-1, -1};
  }
  // Runs the action manager until it has nothing left; eachFrame sees the
  // seconds of the frames before the one just run. The seconds it took.
  float runActions(const std::function<void(float)>& eachFrame = nullptr) {
    // The time is added after the check, so the first frame reports 0 and the second 1/60. Work
    // that is over in a single frame takes 0 seconds.
    float elapsed = 0.0f;
    // An action that gets stuck ends in a failure after 600 frames, 10 seconds of play, instead of
    // hanging the test.
    for (int n = 0; n < 600; ++n) {
      const bool done = actions_->Update(kDropTestFrame);
      // Called before the return, so that the last frame is seen as well.
      if (eachFrame) eachFrame(elapsed);
      if (done) return elapsed;
      elapsed += kDropTestFrame;
    }
    ADD_FAILURE() << "the actions never finished";
    return elapsed;
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }
  // Reads the item's name, so it must be called while the item exists; tests whose item is
  // consumed build the line beforehand.
  static std::string line(const char* key, IItemImpl* item) { return FormatConstText(key, {item->GetLogName()}); }
  // Darkness: the player sees the plain room and its edge only.
  void darken() { map_.SetDark(true); }

  struct Stocked {
    int32_t type;
    uint32_t count;
    bool operator==(const Stocked&) const = default;
  };

  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  CDungeonItemManager* items_ = nullptr;
  CActionManager* actions_ = nullptr;
  FloorPopulation population_;
  RouteDesc route_;
  CActor player_;
  IItemImpl box_;  // a container outside the item manager
  orrin::test::ScopedConstTexts texts_;
  orrin::test::RecordedSound sound_;
  int shopliftingChecks_ = 0;
  std::vector<uint32_t> debts_;
  std::vector<Stocked> stocked_;
};

using orrin::test::RecordedSound;
using SoundPlays = std::vector<orrin::test::RecordingSoundOutput::Play>;

TEST_F(ItemDropTest, ADropLandsOnTheFirstFreeCellOfTheSearchAroundItsTarget) {
  darken();  // out of sight the drops land at once
  const QzPoint target{6, 4};  // in the shop room, the ring clear of the cells beside its entrances
  IItemImpl* first = make(eItemCategory::Food, 1);
  // False means that the action finished while it was being added and nothing stays queued.
  EXPECT_FALSE(actions_->AddAction(std::make_unique<CDropItemAction>(target, first, 0.0f)));
  EXPECT_EQ(cellOf(first), target) << "a free target takes the item itself";
  // Fills the eight cells around the target; the first item already holds the middle one.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) lying(eItemCategory::Food, 1, {target.x + dx, target.y + dy});
    }
  }
  // From the target (6, 4) these are the offsets (2, 0), (-2, 0), (2, -1) and (-2, -1). Each item
  // stays where it landed, so the next search has to pass over it, and the list pins down the
  // order of the search.
  const QzPoint ring[] = {{8, 4}, {4, 4}, {8, 3}, {4, 3}};
  for (const QzPoint& expected : ring) {
    IItemImpl* item = make(eItemCategory::Food, 1);
    actions_->AddAction(std::make_unique<CDropItemAction>(target, item, 0.0f));
    EXPECT_EQ(cellOf(item), expected) << expected.x << "," << expected.y;
  }
}

TEST_F(ItemDropTest, ASeenDropAppearsAfterItsDelayAndFallsForAFifteenthsOfASecondBeforeItsLine) {
  IItemImpl* item = make(eItemCategory::Food, 1);
  const QzPoint origin = DropNearPlayer(2, 1);
  const QzPoint landing = DropNearPlayer(1, -1);
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CDropItemAction>(landing, item, 0.3f, &origin)));
  CItem* object = objectOf(item);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(cellOf(item), landing) << "the item lies on its landing cell from the start";
  // Until the delay has passed the item is on the grid but hidden, drawn on the flight's layer and
  // marked as flying.
  EXPECT_EQ(object->visible_, 0);
  EXPECT_EQ(object->drawLayer_, 2);
  EXPECT_NE(object->objFlags_ & GameObjFlags::Flying, 0u);
  const std::string fell = line("const_g_pszDropMessage_2", item);
  float shownAt = -1.0f;
  float loggedAt = -1.0f;
  // Keeps the first frame at which each change shows; -1 stands for not yet.
  runActions([&](float t) {
    if (shownAt < 0.0f && object->visible_ != 0) shownAt = t;
    if (loggedAt < 0.0f && !logLines().empty()) loggedAt = t;
  });
  EXPECT_NEAR(shownAt, 0.3f, 2 * kDropTestFrame);
  // The delay of 0.3 seconds plus the fall of 0.15.
  EXPECT_NEAR(loggedAt, 0.45f, 2 * kDropTestFrame);
  EXPECT_EQ(logLines(), std::vector<std::string>{fell});
  EXPECT_EQ(sound_.Plays(), SoundPlays{RecordedSound::Of(CSoundManager::SoundEffect, 17)});
  EXPECT_EQ(object->drawLayer_, 1);
  EXPECT_EQ(object->objFlags_ & GameObjFlags::Flying, 0u);
  // Cells are 100 pixels apart, so the item must rest on its cell plus its own offset, with
  // nothing left over from the flight.
  EXPECT_FLOAT_EQ(object->pixelPos_.x, landing.x * 100 + object->pixelOffset_.x);
  EXPECT_FLOAT_EQ(object->pixelPos_.y, landing.y * 100 + object->pixelOffset_.y);
  EXPECT_EQ(shopliftingChecks_, 1);
}

TEST_F(ItemDropTest, UnseenDropsLandAtOnceAndLostOnesAreDeletedAtOnce) {
  darken();
  struct Case {
    const char* name;
    eItemCategory category;
    QzPoint target;
    bool lands;
    const char* key;  // the line written at once; none for null
  };
  // The lost material is the silent row: it gets neither a line nor a shoplifting check.
  const Case cases[] = {
      {"food in the shop room", eItemCategory::Food, kDropShopCell, true, "const_g_pszDropMessage_2"},
      {"food in the walls", eItemCategory::Food, kDropWallCell, false, "const_g_pszItemLostMessage_0"},
      {"material in the walls", eItemCategory::Material, kDropWallCell, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    shopliftingChecks_ = 0;
    IItemImpl* item = make(c.category, 1);
    // Built before the action runs, since a lost item no longer exists afterwards. The mark below
    // is made early for the same reason.
    const std::string expected = c.key != nullptr ? line(c.key, item) : std::string();
    const ItemMark dropped(item);
    EXPECT_FALSE(actions_->AddAction(std::make_unique<CDropItemAction>(c.target, item, 0.0f)));
    EXPECT_EQ(actions_->GetQueueSize(), 0u);
    EXPECT_EQ(dropped.ListedBy(*items_), c.lands);
    if (c.lands) {
      EXPECT_EQ(cellOf(item), c.target);
    }
    const std::vector<std::string> lines = c.key != nullptr ? std::vector<std::string>{expected} : std::vector<std::string>{};
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(shopliftingChecks_, c.key != nullptr ? 1 : 0);
  }
  // Holds for the three rows together: out of sight, neither a landing nor a loss is heard.
  EXPECT_TRUE(sound_.Plays().empty());
}

TEST_F(ItemDropTest, ASeenLostDropFliesToItsTargetAndVanishesThere) {
  IItemImpl* item = make(eItemCategory::Food, 1);
  const std::string lost = line("const_g_pszItemLostMessage_0", item);
  const QzPoint origin = DropNearPlayer(1, 1);
  // No cell takes the item, but the drop is seen, so the item is kept for the flight; its
  // deletion, its line and the shoplifting check come when the actions have run.
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CDropItemAction>(kDropWallCell, item, 0.0f, &origin)));
  EXPECT_TRUE(items_->Owns(item)) << "the item flies first";
  EXPECT_EQ(cellOf(item), (QzPoint{-1, -1})) << "it lies on no cell";
  const ItemMark lostMark(item);
  runActions();
  EXPECT_FALSE(lostMark.ListedBy(*items_));
  EXPECT_EQ(logLines(), std::vector<std::string>{lost});
  EXPECT_EQ(shopliftingChecks_, 1);
}

TEST_F(ItemDropTest, MaterialsAndPowerLandingBesideThePlayerArePickedUpWithoutTheirFall) {
  IItemImpl* material = make(eItemCategory::Material, 3);
  const std::string took = line("const_g_pszTakeMessage_0", material);
  const ItemMark taken(material);
  // The cell is in sight, yet the action is done at once in spite of its delay of 0.5 seconds,
  // because the material is collected instead of falling.
  EXPECT_FALSE(actions_->AddAction(std::make_unique<CDropItemAction>(DropNearPlayer(1, 0), material, 0.5f)));
  EXPECT_EQ(actions_->GetQueueSize(), 0u) << "no fall is queued";
  runActions();
  EXPECT_FALSE(taken.ListedBy(*items_)) << "a material leaves no item behind";
  // One entry, type 3 with a count of 1, which arrived through the fixture's addMaterial callback.
  EXPECT_EQ(stocked_, (std::vector<Stocked>{{3, 1}}));
  EXPECT_EQ(logLines(), std::vector<std::string>{took}) << "and no drop line";

  // Two cells away the material falls, then is left lying: only neighbours collect.
  IItemImpl* far = make(eItemCategory::Material, 4);
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CDropItemAction>(DropNearPlayer(2, 0), far, 0.0f)));
  runActions();
  EXPECT_EQ(cellOf(far), DropNearPlayer(2, 0));
  // Still the entry of the first material alone.
  EXPECT_EQ(stocked_.size(), 1u);
}

TEST_F(ItemDropTest, ACollectedMaterialAddsOneToTheGamesRunStockAndAFullTypeStaysFull) {
  // The game routes the pick-up to its record's carried stock (at most 99 a type).
  CGameManager game;
  MaterialStock& carried = game.getGameData().carriedMaterials;
  carried.Clear();
  // Type 4 starts at its maximum, ready for the last row.
  ASSERT_EQ(carried.Add(4, 99), 99u);
  struct Case {
    const char* name;
    int type;
    uint16_t after;
  };
  // The rows work on one stock. Type 3 goes from 0 to 1 and then to 2, while type 4 stands at 99
  // and stays there when one more comes in.
  const Case cases[] = {
      {"a type new to the stock", 3, 1},
      {"one more of it", 3, 2},
      {"a type at the maximum", 4, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Laid on the player's own cell, so there is no flight and the action ends at once.
    IItemImpl* material = lying(eItemCategory::Material, c.type, kDropPlayerCell);
    const ItemMark collected(material);
    EXPECT_FALSE(actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, material, kDropPlayerCell)));
    EXPECT_FALSE(collected.ListedBy(*items_)) << "the item is gone either way";
    EXPECT_EQ(carried.GetCount(static_cast<uint32_t>(c.type)), c.after);
  }
  // Types 3 and 4: repeated pick-ups count up the entry they find and add no new one.
  EXPECT_EQ(carried.Entries().size(), 2u);
}

TEST_F(ItemDropTest, UnpaidGoodsAreChargedOnlyWhenTheyLandOutsideTheShopRoom) {
  darken();
  struct Case {
    const char* name;
    QzPoint target;
    bool charged;
  };
  // The third cell is in the plain room where the player stands, so being inside a room is not
  // enough: it has to be the shop's.
  const Case cases[] = {
      {"inside the shop room", kDropShopCell, false},
      {"in the corridor outside any room", kDropCorridorCell, true},
      {"in another room", DropNearPlayer(1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    debts_.clear();
    IItemImpl* goods = make(eItemCategory::Food, orrin::test::kPricedGoodsType);
    goods->flags_ |= ItemStateFlags::ShopItem;
    actions_->AddAction(std::make_unique<CDropItemAction>(c.target, goods, 0.0f));
    runActions();
    EXPECT_EQ(cellOf(goods), c.target);
    // A charge takes the shop's mark off the goods and adds one debt of the buy price; goods still
    // in the shop keep the mark and cost nothing.
    EXPECT_EQ(goods->IsShopItem(), !c.charged);
    EXPECT_EQ(debts_, c.charged ? std::vector<uint32_t>{orrin::test::kPricedBuyPrice} : std::vector<uint32_t>{});
  }
}

TEST_F(ItemDropTest, ATrapDroppedInADungeonOfThePlayersTrapsIsFixedInPlace) {
  darken();
  for (bool available : {false, true}) {
    // Changes the route that currentRoute hands out, so the next drop already follows the new
    // rule.
    route_.trapAvailable = available;
    auto* trap = dynamic_cast<CTrapImpl*>(make(eItemCategory::Trap, 1));
    ASSERT_NE(trap, nullptr);
    // Both traps are aimed at the same cell, so the check is about placed_ and not about where the
    // second one lies.
    actions_->AddAction(std::make_unique<CDropItemAction>(kDropShopCell, trap, 0.0f));
    EXPECT_EQ(trap->placed_, available ? 1 : 0);
  }
}

TEST_F(ItemDropTest, AnEndowmentsMoneyFallsAtTheHitActorsCellSeenOrNot) {
  // Connects the damage side to the action under test. SetUp has cleared this callback, and
  // TearDown clears it again.
  DamageServices::getInstance().queueMoneyDrop = &CDropItemAction::QueueMoneyDrop;
  CActor hit;
  hit.floorMap_ = &map_;
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "unseen" : "seen");
    map_.SetDark(dark);
    const QzPoint cell = dark ? kDropShopCell : DropNearPlayer(2, 1);
    map_.PutGameObj(cell.x, cell.y, &hit);
    // The 25 is the amount that has to lie on the cell afterwards. In the dark the money lands
    // within this call, so the answer is false although the drop took place.
    const bool queued = hit.RunReaction({&hit, nullptr, ReactionKind::Endowment, 25, 0});
    EXPECT_EQ(queued, !dark) << "an unseen drop queues nothing";
    runActions();
    auto* money = dynamic_cast<Money*>(static_cast<CItem*>(map_.GetCellAt(cell)->GetObj(eGameObjType::Item))->GetImpl());
    ASSERT_NE(money, nullptr) << "the money lies on the cell in both cases";
    EXPECT_EQ(money->GetAmount(), 25u);
    EXPECT_EQ(money->type_, 2);
    // The actor is a local variable, so the map must not keep a pointer to him; it also frees him
    // for the other cell of the second round.
    map_.UnlinkGameObj(&hit);
  }
}

TEST_F(ItemDropTest, PuttingDownLaysTheItemAtTheActorsFeetOrFliesItToTheNextFreeCell) {
  struct Case {
    const char* name;
    bool feetTaken;
    QzPoint landing;
    float lineAt;
  };
  // With the player's cell taken, the item goes to the cell at offset (1, 0) and its line comes
  // after 0.1 seconds of flight. On the free cell the line comes in the first frame.
  const Case cases[] = {
      {"own cell free", false, kDropPlayerCell, 0.0f},
      {"own cell taken", true, DropNearPlayer(1, 0), 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    IItemImpl* blocker = c.feetTaken ? lying(eItemCategory::Food, 2, kDropPlayerCell) : nullptr;
    IItemImpl* item = carried(eItemCategory::Food, 1);
    const std::string put = line("const_g_pszDropMessage_0", item);
    // True in both rows: even a put-down without a flight goes through the queue.
    ASSERT_TRUE(actions_->AddAction(std::make_unique<CPutItemAction>(&player_, item)));
    float loggedAt = -1.0f;
    const float total = runActions([&](float t) {
      if (loggedAt < 0.0f && !logLines().empty()) loggedAt = t;
    });
    EXPECT_NEAR(loggedAt, c.lineAt, 2 * kDropTestFrame);
    // The action has to end within a frame or so of its line, so nothing may hold up the queue
    // after the landing.
    EXPECT_LE(total, c.lineAt + 3 * kDropTestFrame);
    EXPECT_EQ(cellOf(item), c.landing);
    EXPECT_EQ(player_.inventory_->IndexOf(item), -1);
    EXPECT_EQ(logLines(), std::vector<std::string>{put});
    EXPECT_EQ(objectOf(item)->objFlags_ & GameObjFlags::Flying, 0u);
    // Frees the cells again, because the next row counts on finding them empty.
    if (blocker != nullptr) items_->DeleteItem(blocker, false);
    items_->DeleteItem(item, false);
  }
}

TEST_F(ItemDropTest, PutRefusalsKeepTheItemWhereItIs) {
  struct Case {
    const char* name;
    std::function<IItemImpl*(IItemImpl* item)> arrange;  // answers the item the line names
    const char* key;
    bool jingle;
  };
  // The item moves from the bag into the test's container of the state.
  const auto inBox = [this](uint16_t state) {
    // The state is captured by value, since it is a parameter of the outer lambda and is gone when
    // the inner one runs. The container is returned because the refusal names it and not the item
    // inside.
    return [this, state](IItemImpl* item) {
      box_.flags_ = state;
      // The item leaves the bag's list before its holder changes, so it is not listed in one place
      // and held by another.
      player_.inventory_->Remove(item);
      item->SetContainerHolder(&box_);
      return &box_;
    };
  };
  const Case cases[] = {
      {"frozen container", inBox(ItemStateFlags::Frozen), "const_g_pszSukimaMessage_13", false},
      {"cursed container", inBox(ItemStateFlags::Cursed), "const_g_pszSukimaMessage_12", true},
      {"cursed and worn",
       [](IItemImpl* item) {
         item->flags_ |= ItemStateFlags::Cursed | ItemStateFlags::Equipped;
         return item;
       },
       "const_g_pszEquipMessage_3", true},
      {"no cell around takes it",
       [this](IItemImpl* item) {
         // Moves the player himself into the walls, where neither his own cell nor one around it
         // takes an item.
         map_.PutGameObj(kDropWallCell.x, kDropWallCell.y, &player_);
         return item;
       },
       "const_g_pszDropMessage_1", false},
      {"the map would refuse the cell (reserved this turn)",
       [this](IItemImpl* item) {
         // The cell is empty and refuses all the same. The row expects the no-room line here, not
         // a landing on a neighbouring cell.
         map_.GetCellAt(kDropPlayerCell)->workFlags_ |= WorkReserved;
         return item;
       },
       "const_g_pszDropMessage_1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    // A recorder for this row alone, so its list starts empty.
    RecordedSound sound;
    IItemImpl* item = carried(eItemCategory::Weapon, 1);
    IItemImpl* named = c.arrange(item);
    // Read after the arrangement, which may have moved the item into the container.
    const eItemLocation location = item->location_;
    void* holder = item->holder_;
    const std::string expected = line(c.key, named);
    ASSERT_TRUE(actions_->AddAction(std::make_unique<CPutItemAction>(&player_, item)));
    runActions();
    EXPECT_EQ(logLines(), std::vector<std::string>{expected});
    const SoundPlays jingle{RecordedSound::Of(CSoundManager::Jingle, 6)};
    EXPECT_EQ(sound.Plays(), c.jingle ? jingle : SoundPlays{});
    EXPECT_TRUE(items_->Owns(item));
    EXPECT_EQ(item->location_, location);
    EXPECT_EQ(item->holder_, holder);
    // Takes back what the arrangement may have changed: the reservation, the player's place and
    // the link to the container. The next row counts on the player standing on his usual cell.
    map_.GetCellAt(kDropPlayerCell)->workFlags_ = 0;
    map_.PutGameObj(kDropPlayerCell.x, kDropPlayerCell.y, &player_);
    if (item->location_ == eItemLocation::Container) item->ClearHolder();
    player_.inventory_->DeleteAll();
    items_->DeleteItem(item, false);
  }
}

TEST_F(ItemDropTest, APickUpOnTheActorsCellIsTakenAtOnceAndOneFromASeenCellFliesFirst) {
  IItemImpl* underfoot = lying(eItemCategory::Food, 1, kDropPlayerCell);
  EXPECT_FALSE(actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, underfoot, kDropPlayerCell)));
  EXPECT_EQ(actions_->GetQueueSize(), 0u);
  EXPECT_EQ(player_.inventory_->IndexOf(underfoot), 0);
  EXPECT_EQ(map_.GetCellAt(kDropPlayerCell)->GetObj(eGameObjType::Item), nullptr);

  const QzPoint from = DropNearPlayer(2, 1);
  IItemImpl* item = lying(eItemCategory::Food, 1, from);
  CItem* object = objectOf(item);
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, item, from)));
  // The flight begins as soon as the action is added: the object is already on the layer for
  // flying items.
  EXPECT_EQ(object->drawLayer_, 2);
  float takenAt = -1.0f;
  // The item must not be in the bag before the flight is over, so the first frame that finds it
  // there is compared with the flight time.
  runActions([&](float t) {
    if (takenAt < 0.0f && player_.inventory_->IndexOf(item) >= 0) takenAt = t;
  });
  EXPECT_NEAR(takenAt, CCollectItemAction::kFlightTime, 2 * kDropTestFrame);
  // Behind the item picked up first: two foods of the same type take two places in the bag.
  EXPECT_EQ(player_.inventory_->IndexOf(item), 1);
  EXPECT_EQ(cellOf(item), (QzPoint{-1, -1}));
}

TEST_F(ItemDropTest, PowerPickedUpIsUsedAndShownUnlessPowerIsIrreversible) {
  struct Case {
    const char* name;
    int type;
    bool irreversible;
    int popup;
    int sound;
  };
  // The first popup shows the 5 that is set on the item below. Under PIrreversible the item is
  // still used up and heard, but the popup shows 0. Fuel keeps the value it was made with and
  // shows 2.
  const Case cases[] = {
      {"power", 0, false, 5, 41},
      {"power under PIrreversible", 0, true, 0, 41},
      {"fuel", 2, false, 2, 211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedSound sound;
    // Written in each row, on or off, so that the state of the second row does not carry over into
    // the third.
    orrin::test::SetCondition(player_, eConditionType::PIrreversible, c.irreversible);
    player_.popups_.Clear();
    auto* power = dynamic_cast<CPowerImpl*>(make(eItemCategory::Power, c.type));
    ASSERT_NE(power, nullptr);
    if (c.type == 0) power->SetValue(5);
    const ItemMark used(power);
    EXPECT_FALSE(actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, power, kDropPlayerCell)));
    EXPECT_FALSE(used.ListedBy(*items_)) << "used up";
    // Stops the test when the count is wrong, because the next checks read the first entry.
    ASSERT_EQ(player_.popups_.GetEntries().size(), 1u);
    EXPECT_EQ(player_.popups_.GetEntries()[0].kind, CDamagePopup::Power);
    EXPECT_EQ(player_.popups_.GetEntries()[0].value, c.popup);
    EXPECT_EQ(sound.Plays(), SoundPlays{RecordedSound::Of(CSoundManager::SoundEffect, c.sound)});
  }
}

TEST_F(ItemDropTest, AnItemTheFullBagRefusesIsPutDownAtTheActorsCell) {
  // A capacity of 1 and one food in the bag leave no room for the item of any row.
  route_.inventoryCapacity = 1;
  carried(eItemCategory::Food, 2);
  struct Case {
    const char* name;
    // Called inside the loop, so that an item exists only during its own row. Made along with the
    // table, the items would lie on the floor together and take cells from one another.
    std::function<IItemImpl*()> place;
    QzPoint cell;
  };
  const Case cases[] = {
      {"lying under the actor", [this] { return lying(eItemCategory::Food, 1, kDropPlayerCell); }, kDropPlayerCell},
      {"flown from a seen cell", [this] { return lying(eItemCategory::Food, 1, DropNearPlayer(2, 1)); },
       DropNearPlayer(2, 1)},
      {"from nowhere", [this] { return make(eItemCategory::Food, 1); }, kDropPlayerCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IItemImpl* item = c.place();
    actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, item, c.cell));
    runActions();
    EXPECT_EQ(player_.inventory_->Size(), 1);
    ASSERT_TRUE(items_->Owns(item));
    // The flown item also ends up here and not back on the cell it came from.
    EXPECT_EQ(cellOf(item), kDropPlayerCell);
    CItem* object = objectOf(item);
    EXPECT_FLOAT_EQ(object->pixelPos_.x, kDropPlayerCell.x * 100 + object->pixelOffset_.x);
    EXPECT_EQ(object->visible_, 1);
    // Clears the player's cell, or the next row's item would find it taken.
    items_->DeleteItem(item, false);
  }
}

TEST_F(ItemDropTest, AnItemTakenAwayDuringItsFlightOrAnActionClearedMidwayLeavesNothingBehind) {
  IItemImpl* item = lying(eItemCategory::Food, 1, DropNearPlayer(2, 1));
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CCollectItemAction>(&player_, item, DropNearPlayer(2, 1))));
  actions_->Update(kDropTestFrame);
  // Deleted one frame into the flight: the action still holds its pointer and has to end without
  // putting the item in the bag.
  items_->DeleteItem(item, false);
  runActions();
  EXPECT_EQ(player_.inventory_->Size(), 0);

  IItemImpl* falling = make(eItemCategory::Food, 1);
  ASSERT_TRUE(actions_->AddAction(std::make_unique<CDropItemAction>(DropNearPlayer(1, -1), falling, 0.2f)));
  actions_->Update(kDropTestFrame);
  // Cuts the fall off before its delay of 0.2 seconds is over. The objects are destroyed after
  // that, when no action refers to them any more.
  actions_->Clear();
  objects_->ReleaseAll(false);
  objects_->DestroyReleased(nullptr);
  // True says that the manager has nothing left to run, so the cleared action has not stayed
  // behind.
  EXPECT_EQ(actions_->Update(kDropTestFrame), true);
}

}  // namespace
