// Events on cells and objects without a running visit: the running kind each
// description gets, the copy it keeps, the event action's refusals and
// facing, the floor's stepping, picking up and cell and facing triggers, and
// the swap action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/action/eventaction.h"
#include "game/action/swapaction.h"
#include "game/actor/damagepopup.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/eventkinds.h"
#include "game/dungeon/events.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/itemarrival.h"
#include "game/dungeon/npcevent.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/trapimpl.h"
#include "game/dictionaries/menutype.h"
#include "game/state/textformat.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

// What CreateEventForMode made, by name.
std::string EventKindOf(const IEventImpl* event) {
  // Asks for route before menu, so an event that is both counts as a route. A null pointer,
  // meaning no running kind, is answered first; "other" stands for a kind this list does not know.
  if (event == nullptr) return "none";
  if (dynamic_cast<const ScriptEvent*>(event)) return "script";
  if (dynamic_cast<const RouteSelectEvent*>(event)) return "route";
  if (dynamic_cast<const MenuEvent*>(event)) return "menu";
  if (dynamic_cast<const ConfirmDialog*>(event)) return "dialog";
  if (dynamic_cast<const TeleporterEvent*>(event)) return "teleporter";
  if (dynamic_cast<const NpcEvent*>(event)) return "npc";
  return "other";
}

// Fills in only type and mode; the other fields keep the values that EventInfo starts with.
EventInfo Described(eEventType type, int32_t mode = 0) {
  EventInfo info;
  info.type = static_cast<int32_t>(type);
  info.mode = mode;
  return info;
}

TEST(EventKinds, EachTypeGetsItsKindAndMenu) {
  struct Case {
    int32_t type;
    const char* kind;
    int32_t menu;
    int32_t parameter;
  };
  // Menu and parameter are compared only if the event made is a MenuEvent; -1 fills the columns of
  // the other kinds.
  const Case cases[] = {
      {0, "script", -1, -1},
      {1, "menu", MenuIndex(eMenuType::Stair), 7},
      {2, "route", MenuIndex(eMenuType::RouteSelect), 8},
      {3, "menu", MenuIndex(eMenuType::CashBox), 0},
      {4, "menu", MenuIndex(eMenuType::StorageService), 0},
      {22, "dialog", -1, -1},
      {23, "menu", MenuIndex(eMenuType::ExtraRoute), 9},
      {24, "menu", MenuIndex(eMenuType::ResultSummaryMenu), 12},
      {26, "npc", -1, -1},
      // A bare description of the teleporter type has no target: no kind.
      {25, "none", -1, -1},       {27, "none", -1, -1},                     {-1, "none", -1, -1},
  };
  EventInfo info;
  // Set once for every case, each with a number of its own, so the expected 7, 8, 9 and 12 tell
  // which field became the menu's parameter. CashBox and StorageService must give 0 although these
  // fields are filled.
  info.itemType = 7;
  info.routeValue = 8;
  info.dialogValue = 9;
  info.menu = static_cast<int16_t>(MenuIndex(eMenuType::ResultSummaryMenu));
  info.menuParameter = 12;
  for (const Case& c : cases) {
    info.type = c.type;
    const std::unique_ptr<IEventImpl> event = CreateEventForMode(nullptr, info);
    EXPECT_EQ(EventKindOf(event.get()), c.kind) << c.type;
    if (const auto* menu = dynamic_cast<const MenuEvent*>(event.get())) {
      EXPECT_EQ(menu->GetMenu(), c.menu) << c.type;
      EXPECT_EQ(menu->GetParameter(), c.parameter) << c.type;
    }
  }
  // The character types, Partner and Player have none.
  for (int32_t type = 5; type <= 21; ++type) {
    info.type = type;
    EXPECT_EQ(CreateEventForMode(nullptr, info), nullptr) << type;
  }
}

TEST(EventKinds, ARunningEventKeepsItsOwnCopyAndATeleporterItsTarget) {
  DungeonRelay::getInstance().Reset();
  std::unique_ptr<IEventImpl> event;
  {
    // The description lives only in this inner block. By the time the copy is read it is gone, so
    // an event that kept a pointer to it would read a dead object.
    EventInfo info = Described(eEventType::ConfirmDialog, 1);
    info.firstText = "first";
    info.secondText = "second";
    info.itemCategory = 3;
    info.itemType = 4;
    info.levelGain = 5;
    info.expGain = 6;
    info.dialogValue = 7;
    info.routeValue = 8;
    info.menu = 9;
    info.menuParameter = 10;
    info.SetText("Go?");
    event = CreateEventForMode(nullptr, info);
  }
  ASSERT_NE(event, nullptr);
  const EventInfo& copy = event->GetInfo();
  EXPECT_EQ(copy.firstText, "first");
  EXPECT_EQ(copy.secondText, "second");
  EXPECT_EQ(copy.mode, 1);
  EXPECT_EQ(copy.itemCategory + copy.itemType + copy.levelGain + copy.expGain, 3 + 4 + 5 + 6);
  EXPECT_EQ(copy.dialogValue + copy.routeValue + copy.menu + copy.menuParameter, 7 + 8 + 9 + 10);
  EXPECT_STREQ(copy.dialogText, "Go?");

  const TeleporterInfo teleporter(3, 10, 11, -1);
  EXPECT_TRUE(teleporter.IsType(eEventType::Teleporter));
  EXPECT_EQ(teleporter.mode, static_cast<int32_t>(eEventMode::OnCell));
  // Making the event is enough to put the target into the relay; nothing has been started when the
  // four values are checked.
  const std::unique_ptr<IEventImpl> teleport = CreateEventForMode(nullptr, teleporter);
  EXPECT_EQ(EventKindOf(teleport.get()), "teleporter");
  const DungeonRelay& relay = DungeonRelay::getInstance();
  EXPECT_EQ(relay.teleportFloorScript, 3);
  EXPECT_EQ(relay.teleportColumn, 10);
  EXPECT_EQ(relay.teleportRow, 11);
  EXPECT_EQ(relay.teleportDirection, -1);
  // The relay is one object for the whole program, so the target is cleared before it can reach
  // another test.
  DungeonRelay::getInstance().Reset();
}

TEST(EventKinds, TheDialogTextIsCutToItsBuffer) {
  EventInfo info;
  const std::string longText(400, 'q');
  info.SetText(longText.c_str());
  // One character of the buffer is left for the closing zero, which strlen and later readers of
  // the text depend on.
  EXPECT_EQ(std::strlen(info.dialogText), EventInfo::kDialogTextSize - 1);
  info.SetText(nullptr);
  // A null text is allowed and empties the buffer, which still held the cut text of before.
  EXPECT_STREQ(info.dialogText, "");
}

// Lays out a floor with items, an action queue and message texts, but no visit. Tests call the map
// directly and then look at the queue, the log, the cell and the purse to see what it decided.
class EventFloorTest : public LifeActionTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    // A manager left from elsewhere goes before the descriptions are loaded, so that GetInstance
    // below makes a new one for this test.
    DestroyDungeonItemManager();
    ASSERT_TRUE(database_.load(EmptyItemDescChunks()));
    // The floor's item manager, handed in as a visit does: taken money goes from it.
    FloorPopulation population = map.GetPopulation();
    population.items = CDungeonItemManager::GetInstance();
    map.SetPopulation(population);
    CActionManager::GetInstance();  // the floor's queue, as a visit has it
    EventHost::getInstance() = EventHost{};
    // Captures this, so TearDown has to take it out again; a call after the fixture is gone would
    // write to dead memory.
    ItemServices::getInstance().checkShoplifting = [this] { ++shopliftingChecks_; };
    // Each text starts with a different word, so a log line shows which message was chosen; {0} is
    // where the item's name goes.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszTakeMessage_0", "took {0}"},
        {"const_g_pszTakeMessage_1", "full {0}"},
        {"const_g_pszTakeMessage_2", "on {0}"},
        {"const_g_pszTakeMessage_3", "fixed {0}"},
        {"const_g_szGravityMessage_0", "gravity"},
    }));
  }
  void TearDown() override {
    // Comes before the base class clears up, since queued event actions hold pointers to the
    // actors and objects they were made for.
    CActionManager::DestroyInstance();
    ItemServices::getInstance().checkShoplifting = nullptr;
    EventHost::getInstance() = EventHost{};
    LifeActionTest::TearDown();
    DestroyDungeonItemManager();
  }

  // An item of the category and type lying on the cell. Stairs, traps and
  // newspapers have no descriptions here: they are bare items of the test.
  CItem* Lay(eItemCategory category, int type, QzPoint cell) {
    IItemImpl* impl = nullptr;
    if (category == eItemCategory::Stair || category == eItemCategory::Trap || category == eItemCategory::Newspaper) {
      impl = Impl(category);
      impl->type_ = static_cast<int16_t>(type);
    } else {
      impl = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    }
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_NE(impl, nullptr);
    CItem* object = objects->CreateItem(impl);
    EXPECT_TRUE(map.SetGameObjCell(cell.x, cell.y, object));
    return object;
  }
  CItem* LayMoney(uint32_t amount, QzPoint cell) {
    CItem* object = Lay(eItemCategory::Other, Money::kType, cell);
    static_cast<Money*>(object->GetImpl())->SetAmount(amount);
    return object;
  }
  // Compares pointers without touching the object, so it may be asked about an item that has been
  // picked up and released.
  bool LiesOn(const CItem* object, QzPoint cell) const {
    const CCell* c = map.GetCellAt(cell);
    return c != nullptr && c->GetObj(eGameObjType::Item) == object;
  }
  // Looks only at waiting actions and passes over those that are not events. The pointers stay
  // good until the queue runs or is destroyed, so take the list afresh after either.
  static std::vector<const CEventAction*> QueuedEvents() {
    std::vector<const CEventAction*> out;
    const CActionManager* actions = CActionManager::GetInstance();
    for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
      if (const auto* e = dynamic_cast<const CEventAction*>(actions->GetQueued(i))) out.push_back(e);
    }
    return out;
  }
  // The caller passes the result to SetEvent and never deletes it; from then on the cell or object
  // has it.
  static EventInfo* CellEvent(eEventType type, int32_t mode) {
    auto* info = new EventInfo(Described(type, mode));
    info->firstText = "f";
    return info;
  }

  int shopliftingChecks_ = 0;
  LoadedItemDatabase database_;
};

TEST_F(EventFloorTest, OnlyALivingPlayerInHisSensesTakesWhatHeStepsOn) {
  struct Case {
    const char* who;
    eActorCategory category;
    bool dead;
    bool berserk;
  };
  const Case cases[] = {
      {"enemy", eActorCategory::Enemy, false, false},
      {"partner", eActorCategory::Friend, false, false},
      {"dead player", eActorCategory::Player, true, false},
      {"berserk player", eActorCategory::Player, false, true},
  };
  int column = 0;
  for (const Case& c : cases) {
    // One column per case, since the actors and the untouched money of earlier cases stay on the
    // floor.
    const QzPoint cell{column++, 1};
    CActor& actor = Place(c.category, cell.x, cell.y);
    if (c.dead) actor.hp_ = 0;
    if (c.berserk) actor.conditions_.Add(static_cast<int>(eConditionType::Berserk), 5, false);
    CItem* money = LayMoney(100, cell);
    EXPECT_FALSE(map.OnStepOnItem(&actor)) << c.who;
    EXPECT_TRUE(LiesOn(money, cell)) << c.who;
  }
  // Checked after the loop: the purse and the log must be untouched by all four.
  EXPECT_EQ(game.moneyCarried, 0u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(EventFloorTest, MoneyGoesToThePurseAndTheRecordCappedWithItsLineAndSound) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  // 99 below the cap of 999999999, so the pile of 250 goes over it; the record starts 49 below.
  // Both must stop at the cap and not at the plain sums, 1000000150 and 1000000200.
  game.moneyCarried = 999999900;
  CharacterPlayRecord* record = game.CurrentPlayRecord();
  ASSERT_NE(record, nullptr);
  record->totalMoney = 999999950;
  CItem* money = LayMoney(250, {1, 1});
  // Built before the pick-up, while the item is certain to exist and can still give its name.
  const std::string line = FormatConstText("const_g_pszTakeMessage_0", {money->GetLogName()});
  map.PickUpItem(&player, money);
  EXPECT_FALSE(LiesOn(money, {1, 1}));
  EXPECT_EQ(game.moneyCarried, 999999999u);
  EXPECT_EQ(record->totalMoney, 999999999);
  EXPECT_EQ(LogLines(), std::vector<std::string>{line});
  EXPECT_EQ(player.inventory_->Size(), 0) << "money never enters the bag";
  EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, 32), 1);
  const auto& popups = player.popups_.GetEntries();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, CDamagePopup::Money);
  EXPECT_EQ(popups[0].value, 250) << "the popup shows the pile, not what fitted";
}

TEST_F(EventFloorTest, GravityRefusesEvenMoney) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  // The rule is a floor flag and is set before the attempt: the pile stays, the purse stays at 0
  // and the one line names no item.
  game.run.floorState.floorRuleFlags |= FloorFlagGravity;
  CItem* money = LayMoney(50, {1, 1});
  map.PickUpItem(&player, money);
  EXPECT_TRUE(LiesOn(money, {1, 1}));
  EXPECT_EQ(game.moneyCarried, 0u);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"gravity"});
}

TEST_F(EventFloorTest, WhatTheFloorDoesWithTheItemUnderThePlayer) {
  // The defaults describe a step in dungeon 1 where nothing happens, so each row names only what
  // differs. Dungeon 0 is the camp, where stairs start no event.
  struct Case {
    const char* what;
    eItemCategory category;
    int type;
    uint16_t dungeon = 1;
    bool queued = false;           // OnStepOnItem's answer: the stair event
    bool stays = true;             // the item still lies there after the step
    const char* lineKey = nullptr;  // the one log line, with the item's name; none when null
    bool trapsArePlayers = false;  // the dungeon's "trap_available"
    bool fixedTrap = false;        // a trap put down where traps are the player's
    bool shopItem = false;
    bool sealed = false;
    int prompt = 0;  // the player's pick-up prompt afterwards
  };
  const Case cases[] = {
      {.what = "stairs in the camp", .category = eItemCategory::Stair, .type = 0, .dungeon = 0},
      {.what = "stairs in a dungeon", .category = eItemCategory::Stair, .type = 0, .queued = true},
      {.what = "a trap where traps are not the player's", .category = eItemCategory::Trap, .type = 1},
      {.what = "a newspaper there", .category = eItemCategory::Newspaper, .type = 1},
      {.what = "a newspaper where traps are the player's",
       .category = eItemCategory::Newspaper,
       .type = 1,
       .stays = false,
       .lineKey = "const_g_pszTakeMessage_0",
       .trapsArePlayers = true},
      {.what = "a fixed trap there",
       .category = eItemCategory::Trap,
       .type = 1,
       .lineKey = "const_g_pszTakeMessage_3",
       .trapsArePlayers = true,
       .fixedTrap = true},
      {.what = "a material, collected at once underfoot",
       .category = eItemCategory::Material,
       .type = 1,
       .stays = false,
       .lineKey = "const_g_pszTakeMessage_0"},
      {.what = "food, taken by the player's own pick-up",
       .category = eItemCategory::Food,
       .type = 1,
       .stays = false,
       .lineKey = "const_g_pszTakeMessage_0"},
      {.what = "shop goods only ask", .category = eItemCategory::Food, .type = 1, .shopItem = true, .prompt = 1},
      {.what = "food under a sealed player", .category = eItemCategory::Food, .type = 1, .sealed = true},
  };
  int placed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new queue, an empty log and a zero counter, so each case sees just what its own step
    // caused.
    CActionManager::DestroyInstance();
    CActionManager::GetInstance();
    MessageLog::getInstance().Clear();
    shopliftingChecks_ = 0;
    game.run.dungeon = c.dungeon;
    route.trapAvailable = c.trapsArePlayers;
    // Every other cell of rows 1 and 3, so that no case stands beside another.
    const QzPoint cell{(placed % 6) * 2, 1 + (placed / 6) * 2};
    ++placed;
    CActor& player = Place(eActorCategory::Player, cell.x, cell.y);
    if (c.sealed) player.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, false);
    CItem* item = nullptr;
    if (c.fixedTrap) {
      impls.push_back(std::make_unique<CTrapImpl>());
      // A real CTrapImpl is needed here to set placed_, the mark of a trap that was put down and
      // has to stay. impls keeps it alive; the floor object gets only the bare pointer.
      auto* trap = static_cast<CTrapImpl*>(impls.back().get());
      trap->category_ = static_cast<uint8_t>(eItemCategory::Trap);
      trap->type_ = static_cast<int16_t>(c.type);
      trap->placed_ = 1;
      item = objects->CreateItem(trap);
      ASSERT_TRUE(map.SetGameObjCell(cell.x, cell.y, item));
    } else {
      item = Lay(c.category, c.type, cell);
    }
    if (c.shopItem) item->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    // Read before the step, which may pick the item up and put an end to it.
    const std::string name = item->GetLogName();
    // True only for the stair event; picking something up answers false as well, so the result
    // does not say whether the item is gone.
    EXPECT_EQ(map.OnStepOnItem(&player), c.queued);
    EXPECT_EQ(LiesOn(item, cell), c.stays);
    EXPECT_EQ(CActionManager::GetInstance()->GetConcurrentCount(), 0u) << "underfoot: no flight to play";
    EXPECT_EQ(player.GetPickupPrompt(), c.prompt);
    const std::vector<const CEventAction*> events = QueuedEvents();
    ASSERT_EQ(events.size(), c.queued ? 1u : 0u);
    if (c.queued) {
      const EventInfo& stair = events[0]->GetEvent()->GetInfo();
      EXPECT_TRUE(stair.IsType(eEventType::Stair));
      EXPECT_EQ(stair.itemCategory, static_cast<int32_t>(eItemCategory::Stair));
      EXPECT_EQ(shopliftingChecks_, 1);
    }
    const std::vector<std::string> expected =
        c.lineKey ? std::vector<std::string>{FormatConstText(c.lineKey, {name})} : std::vector<std::string>{};
    EXPECT_EQ(LogLines(), expected);
    // Empties the bag and takes the player off the map, so the next case starts with a player of
    // its own.
    player.inventory_->ReleaseAll();
    map.UnlinkGameObj(&player);
  }
  route.trapAvailable = false;
}

TEST_F(EventFloorTest, AStepOnAPassedCellLooksAtThatCellsItem) {
  // A merged walk puts the player on its last cell before he passes the
  // earlier ones: their arrival names the cell.
  CActor& player = Place(eActorCategory::Player, 3, 1);
  CItem* food = Lay(eItemCategory::Food, 2, {2, 1});
  const std::string name = food->GetLogName();
  // Without a cell the player's own, (3, 1), is searched, where nothing lies.
  EXPECT_FALSE(map.OnStepOnItem(&player));
  EXPECT_TRUE(LiesOn(food, {2, 1})) << "nothing lies under the player";
  EXPECT_FALSE(map.OnStepOnItem(&player, {2, 1}));
  EXPECT_FALSE(LiesOn(food, {2, 1}));
  EXPECT_EQ(LogLines(), std::vector<std::string>{FormatConstText("const_g_pszTakeMessage_0", {name})});
}

TEST_F(EventFloorTest, ACellTheWalkPassedOnlyPicksUp) {
  // The player already stands further on: the cells behind him give up what
  // he picks up, and no stair event, shop prompt or standing-on line.
  struct Case {
    const char* what;
    eItemCategory category;
    int type;
    bool shopItem;
    bool stays;           // the item still lies there after the pass
    const char* lineKey;  // the one log line, with the item's name; none when null
  };
  const Case cases[] = {
      {"stairs in a dungeon", eItemCategory::Stair, 0, false, true, nullptr},
      {"food", eItemCategory::Food, 1, false, false, "const_g_pszTakeMessage_0"},
  };
  game.run.dungeon = 1;
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActionManager::DestroyInstance();
    CActionManager::GetInstance();
    MessageLog::getInstance().Clear();
    shopliftingChecks_ = 0;
    // The player stands one column east of the cell he passed: (1, 3) for (0, 3), then (4, 3) for
    // (3, 3).
    const QzPoint passed{column, 3};
    column += 3;
    CActor& player = Place(eActorCategory::Player, passed.x + 1, passed.y);
    CItem* item = Lay(c.category, c.type, passed);
    if (c.shopItem) item->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    const std::string name = item->GetLogName();
    PickUpPassedItem(map, &player, passed);
    EXPECT_EQ(LiesOn(item, passed), c.stays);
    // Stairs in dungeon 1 queue an event when the player steps on them, as an earlier test shows;
    // passing them must not.
    EXPECT_TRUE(QueuedEvents().empty());
    EXPECT_EQ(shopliftingChecks_, 0);
    EXPECT_EQ(player.GetPickupPrompt(), 0);
    const std::vector<std::string> expected =
        c.lineKey ? std::vector<std::string>{FormatConstText(c.lineKey, {name})} : std::vector<std::string>{};
    EXPECT_EQ(LogLines(), expected);
    if (c.shopItem) {
      map.OnStepOnItem(&player, passed);
      EXPECT_EQ(player.GetPickupPrompt(), 1) << "the walk's last cell asks";
    }
    map.UnlinkGameObj(&player);
  }
}

TEST_F(EventFloorTest, AMaterialIsCollectedWithAFullBag) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  // Append must give back the same item. If it refused, the bag would never fill and the loop
  // never end, so the ASSERT leaves the test.
  while (!player.inventory_->IsFull()) {
    IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 1);
    ASSERT_EQ(player.inventory_->Append(food), food);
  }
  CItem* food = Lay(eItemCategory::Food, 2, {1, 1});
  map.PickUpItem(&player, food);
  EXPECT_TRUE(LiesOn(food, {1, 1}));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"full " + food->GetLogName()});
  // The collection takes it at once or lets it fly first: never the refusal.
  int column = 2;
  for (const eItemCategory category : {eItemCategory::Material, eItemCategory::Power}) {
    SCOPED_TRACE(static_cast<int>(category));
    const QzPoint cell{column++, 1};
    CItem* collected = Lay(category, 1, cell);
    // Makes sure the manager really made this category, since the full bag is ignored only for the
    // collected ones.
    ASSERT_TRUE(collected->GetImpl()->IsCategory(category));
    const std::string name = collected->GetLogName();
    const std::string refusal = "full " + name;
    MessageLog::getInstance().Clear();
    map.PickUpItem(&player, collected);
    // Runs the flight, if one was queued, to its end, so that the checks on cell and log see the
    // finished pick-up.
    ASSERT_TRUE(RunActions());
    EXPECT_FALSE(LiesOn(collected, cell));
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), refusal), 0);
    if (category == eItemCategory::Material) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), FormatConstText("const_g_pszTakeMessage_0", {name}));
    }
  }
}

TEST_F(EventFloorTest, ATakeItemEventRunsFirstAndTheLinesGoToTheBacklog) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CItem* money = LayMoney(10, {1, 1});
  // The slot and the mode both say TakeItem: the slot is the index under which the object keeps
  // the event, the mode is part of the description.
  money->SetEvent(static_cast<int>(ObjectEventMode::TakeItem),
                  CellEvent(eEventType::CallScript, static_cast<int32_t>(ObjectEventMode::TakeItem)));
  map.PickUpItem(&player, money);
  EXPECT_EQ(QueuedEvents().size(), 1u);
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u);
  // The event's presence turns the take line into a backlog line; the money still arrives in full.
  EXPECT_TRUE(MessageLog::getInstance().GetLines()[0].backlogOnly);
  EXPECT_EQ(game.moneyCarried, 10u);
}

TEST_F(EventFloorTest, CellEventsFireByTheirModes) {
  struct Case {
    int32_t mode;
    bool byStepping;
    bool byFacing;
  };
  const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {5, false, false}};
  CActor& player = Place(eActorCategory::Player, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CActionManager::DestroyInstance();
    CActionManager::GetInstance();
    // Both the player's cell and the one east of him get the same mode, so the two triggers are
    // asked under equal conditions: stepping looks at (1, 1), facing at (2, 1).
    map.GetCell(1, 1)->SetEvent(CellEvent(eEventType::CallScript, c.mode));
    map.GetCell(2, 1)->SetEvent(CellEvent(eEventType::CallScript, c.mode));
    player.facing_ = static_cast<int>(eDirectionType::East);
    EXPECT_EQ(map.TriggerCellEvent(&player), c.byStepping);
    EXPECT_EQ(map.TriggerFacingEvent(&player), c.byFacing);
    EXPECT_EQ(QueuedEvents().size(), static_cast<size_t>(c.byStepping) + static_cast<size_t>(c.byFacing));
  }
  // A teleporter fires on stepping though no mode was given for it.
  CActionManager::DestroyInstance();
  CActionManager::GetInstance();
  // The constructor sets the mode to OnCell by itself, and the event made from it writes the
  // target to the relay, hence the Reset below.
  map.GetCell(1, 1)->SetEvent(new TeleporterInfo(1, 2, 3, -1));
  EXPECT_TRUE(map.TriggerCellEvent(&player));
  DungeonRelay::getInstance().Reset();
}

TEST_F(EventFloorTest, TalkingToAFriendNeedsItsActorEventAndRunningTime) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& friendly = Place(eActorCategory::NonPlayer, 2, 1);
  player.facing_ = static_cast<int>(eDirectionType::East);
  EXPECT_FALSE(map.TriggerFacingEvent(&player)) << "an empty Actor slot starts nothing";
  friendly.SetEvent(static_cast<int>(ObjectEventMode::Actor), CellEvent(eEventType::Cashbox, 0));
  game.run.floorState.floorRuleFlags |= FloorFlagTimeStopped;
  EXPECT_FALSE(map.TriggerFacingEvent(&player)) << "nobody talks while time stands still";
  game.run.floorState.floorRuleFlags &= static_cast<uint16_t>(~FloorFlagTimeStopped);
  EXPECT_TRUE(map.TriggerFacingEvent(&player));
  const std::vector<const CEventAction*> events = QueuedEvents();
  // One event in all: the two refused attempts left nothing in the queue.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->GetOther(), &friendly);
  EXPECT_EQ(events[0]->GetEvent()->GetOwner(), &friendly);
  // An enemy is not talked to.
  CActor& enemy = Place(eActorCategory::Enemy, 0, 1);
  // Same event in the same slot as the friend had, so only the actor's category can make the
  // difference.
  enemy.SetEvent(static_cast<int>(ObjectEventMode::Actor), CellEvent(eEventType::Cashbox, 0));
  player.facing_ = static_cast<int>(eDirectionType::West);
  EXPECT_FALSE(map.TriggerFacingEvent(&player));
}

TEST_F(EventFloorTest, TheEventActionRefusesWhatCannotRunAndTurnsThePartiesToEachOther) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& partner = Place(eActorCategory::Friend, 2, 1);
  player.facing_ = static_cast<int>(eDirectionType::South);
  partner.facing_ = static_cast<int>(eDirectionType::South);
  // No running kind, and a conversation without a script state: both dropped unturned.
  for (const EventInfo& info : {Described(eEventType::Partner), Described(eEventType::Npc)}) {
    CEventAction refused(&player, info, &partner);
    EXPECT_FALSE(refused.Start()) << info.type;
  }
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(
      std::make_unique<CEventAction>(&player, Described(eEventType::Npc), &partner)));
  EXPECT_EQ(player.facing_, static_cast<int>(eDirectionType::South));

  // A menu event of the partner: both face each other.
  CEventAction talk(&player, Described(eEventType::Cashbox), &partner);
  // Driven by hand in the order the action needs: Start, which may refuse, then Begin, Update and
  // End.
  ASSERT_TRUE(talk.Start());
  talk.Begin();
  EXPECT_EQ(player.facing_, static_cast<int>(eDirectionType::East));
  EXPECT_EQ(partner.facing_, static_cast<int>(eDirectionType::West));
  EXPECT_TRUE(talk.Update(kFrame)) << "no menu is open";
  talk.End();

  // An event of the actor itself does not turn him.
  player.facing_ = static_cast<int>(eDirectionType::North);
  // Actor and other are the same object here, so there is no direction to turn to.
  CEventAction own(&player, Described(eEventType::Cashbox), &player);
  ASSERT_TRUE(own.Start());
  own.Begin();
  EXPECT_EQ(player.facing_, static_cast<int>(eDirectionType::North));
  own.End();
}

TEST_F(EventFloorTest, ABoundActorOnlyTurnsAndASwappedPartnerLosesAnAction) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& partner = Place(eActorCategory::Friend, 2, 1);
  // With these 200 points the partner has two actions; the swap later takes one of them.
  partner.AddActionPoints(200);
  player.conditions_.Add(static_cast<int>(eConditionType::Bind), 5, false);
  player.facing_ = static_cast<int>(eDirectionType::South);
  // Refused, but not without effect: the bound player still turns to the partner. The cells and
  // the partner's actions stay as they were.
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CSwapAction>(&player, &partner)));
  EXPECT_EQ(player.facing_, static_cast<int>(eDirectionType::East));
  EXPECT_EQ(player.GetPoints(), (QzPoint{1, 1}));
  EXPECT_EQ(partner.GetActionCount(), 2);

  player.conditions_.Remove(static_cast<int>(eConditionType::Bind));
  ASSERT_TRUE(CActionManager::GetInstance()->AddAction(std::make_unique<CSwapAction>(&player, &partner)));
  // AddAction has already called Start, so both cells are exchanged before a frame has run; only
  // the picture still has to move.
  EXPECT_EQ(player.GetPoints(), (QzPoint{2, 1})) << "the cells change in Start";
  EXPECT_EQ(partner.GetPoints(), (QzPoint{1, 1}));
  EXPECT_EQ(partner.GetActionCount(), 1);
  ASSERT_TRUE(RunActions());
  FloatPoint pixel;
  // Worked out from the new cell, this is where the pixel position must arrive once the actions
  // are done.
  player.CellToPixel(pixel, {2, 1});
  EXPECT_FLOAT_EQ(player.pixelPos_.x, pixel.x);
}

}  // namespace
}  // namespace orrin::test
