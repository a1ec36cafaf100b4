// Items on the floor: the cell each item shows, the sheet and draw scale each
// kind takes (and keeps through ExchangeImpl), the stairs' 0.8 s animation,
// what is drawn (tinted traps, the glow pass, the hallucination under Trip),
// stepping on traps, leaving the floor, mimics revealed in place, and the
// record by item id with stale and doubly placed ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/dictionaries/routedesc.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/filesystem.h"
#include "game/item/item.h"
#include "game/item/mapitemsheet.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemrecord.h"
#include "game/item/trapimpl.h"
#include "game/state/gamerandom.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"
#include "support/fake_texture_source.h"
#include "support/item_mark.h"
#include "support/item_fixture.h"
#include "support/log_capture.h"
#include "support/recording_sprite_draw.h"
#include "support/wait_for.h"

namespace {

namespace sheet = mapitemsheet;
using C = eItemCategory;
using orrin::test::ItemMark;

// The services and the object manager take the category as a plain int, and a scoped enum does not
// convert to one by itself.
constexpr int Cat(C c) { return static_cast<int>(c); }

// A trap whose roll is set by the test and whose two hooks record the call
// and keep their action (an empty sequence).
class ScriptedTrap : public CTrapImpl {
 public:
  // Answering from a field also means that no random number is drawn here. The test of the trap
  // search orb relies on that, because it predicts the numbers that a step uses.
  bool RollActivation(CActor*) override { return fires; }
  // Returning true keeps the action, so a trap that went off can also be recognised by one entry
  // in the action queue.
  bool Trigger(CCommandController*, CActor* actor) override {
    calls.push_back("Trigger");
    target = actor;
    return true;
  }
  bool ActivateNoEffect(CCommandController*, CActor* actor) override {
    calls.push_back("NoEffect");
    target = actor;
    return true;
  }
  bool fires = false;
  std::vector<std::string> calls;
  CActor* target = nullptr;
};

// Ownership is split in two. The list owns the items, the object manager owns the map items around
// them, and a map item that goes asks the deleteItem hook to remove its item from the list. The
// hook records each such deletion, so a test can tell being deleted from merely being let go.
class MapItemTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Deletions must reach the hook below, not a run's item manager another case left.
    DestroyDungeonItemManager();
    // Both managers are singletons and would bring objects or queued actions over from an earlier
    // case.
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    objects = CGameObjManager::GetInstance();
    // The floor is open and six cells wide by three high, so the tests can use x from 0 to 5 and y
    // from 0 to 2.
    BuildFloor(map, {"......", "......", "......"});
    objects->Initialize(&map);
    ItemServices& services = ItemServices::getInstance();
    services.createItem = [this](int32_t category, int32_t type) -> IItemImpl* {
      // Without the mimic kind the manager falls back to plain goods.
      if (!mimicsExist && category == Cat(C::Other) && type == kMimicItemType) type = 0;
      auto item = std::make_unique<IItemImpl>();
      // If Init fails, the unique_ptr frees the unfinished item and the caller gets null.
      // Otherwise the list takes ownership and the caller holds a plain pointer.
      if (!item->Init(category, type)) return nullptr;
      return list.Append(std::move(item));
    };
    services.deleteItem = [this](IItemImpl* item) {
      // The address is noted before the list frees the item. The entries of this vector may
      // therefore be compared with known pointers but must not be dereferenced.
      deleted.push_back(item);
      list.Delete(item);
    };
    // The hook returns the address of the fixture's own route, so a test can change a field of it
    // between steps without setting the hook again.
    services.currentRoute = [this] { return &route; };
    source.fileCounts[11] = sheet::EntryCount;
    container.setSource(&source);
    container.setLowSpec(true);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(sheet::TextureGroup, FileGroup::ObjectItem, false, 0));
  }
  void TearDown() override {
    // Map items go first, because each deletes the item it carries through the hook, which needs
    // the list. The list then drops what lies on no floor, and the textures are finalized once no
    // map item refers to them.
    objects->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    list.DeleteAll();
    container.finalize();
    ItemTest::TearDown();
  }

  // A listed item of the identity (traps are scripted traps).
  template <class T = IItemImpl>
  T* Listed(C category, int type) {
    // Category and type are written directly, without Init, so a test may use any pair of numbers.
    // T must derive from IItemImpl; the list returns the base pointer, and the cast back is valid
    // because the object was made as T.
    auto item = std::make_unique<T>();
    item->category_ = static_cast<int8_t>(category);
    item->type_ = static_cast<int16_t>(type);
    return static_cast<T*>(list.Append(std::move(item)));
  }
  // A map item of the manager on cell (x, y) around a listed item.
  CItem* OnFloor(IItemImpl* impl, int x = 1, int y = 1) {
    // Append hands the raw pointer to the object manager, which destroys it later, so tests must
    // not delete it. The cell entry and the item's own position are separate records and both must
    // be set. Loops call this repeatedly with the default cell (1, 1), so an occupied cell has to
    // be accepted.
    CItem* item = new CItem(impl, &container);
    item->pixelOffset_ = {50.0f, 100.0f};
    item->centre_ = {0.5f, 1.0f};
    item->AttachToMap(&map);
    objects->Append(item);
    EXPECT_TRUE(map.SetGameObjCell(x, y, item));
    item->SetPoints({x, y});
    return item;
  }
  TextureEntry* Entry(int32_t entry) { return container.findEntry(sheet::TextureGroup, entry, 0); }
  // Textures load in the background, so a test that looks at drawn textures has to wait for this
  // state first.
  bool SheetLoaded(const CItem& item) {
    return orrin::test::waitFor([&] { return container.getState(item.GetTexture().get()) == TextureEntryState::Loaded; });
  }

  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  ItemList list;
  std::vector<IItemImpl*> deleted;
  RouteDesc route;
  // Set to false, this makes the createItem hook answer a request for a mimic with an ordinary
  // item of type 0.
  bool mimicsExist = true;
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
};

TEST(MapItemSheet, CellsAreDistinctSquaresOnTheSheet) {
  for (int i = 0; i < sheet::CellCount; ++i) {
    const sheet::Cell& a = sheet::Cells[static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(a.x % sheet::CellSize, 0);
    EXPECT_EQ(a.y % sheet::CellSize, 0);
    EXPECT_LE(a.x + sheet::CellSize, sheet::SheetWidth);
    EXPECT_LE(a.y + sheet::CellSize, sheet::SheetHeight);
    EXPECT_TRUE(a.raise == 0 || a.raise == sheet::RaisedOffset);
    // Starting at i + 1 compares each pair once and leaves a cell from being compared with itself.
    for (int j = i + 1; j < sheet::CellCount; ++j) {
      const sheet::Cell& b = sheet::Cells[static_cast<size_t>(j)];
      // Cell 22 (no item shows it) lies under the stair trap's cell 53, which draws from the stair sheet.
      const bool shared = i == 22 && j == 53;
      // The comparison works both ways: every other pair must differ, and cells 22 and 53 must
      // coincide, not merely be allowed to.
      EXPECT_EQ(a.x == b.x && a.y == b.y, shared) << "cells " << i << " and " << j;
    }
  }
  // The cells placed out of the sheet's reading order, and the hallucination's square.
  struct Spot {
    int cell, x, y, raise;
  };
  for (const Spot& s : {Spot{17, 256, 640, 16}, Spot{36, 512, 640, 0}, Spot{48, 896, 640, 0}, Spot{53, 512, 768, 0},
                        Spot{55, 128, 384, 0}, Spot{16, 0, 256, 16}, Spot{27, 128, 896, 0}, Spot{58, 768, 640, 0}}) {
    const sheet::Cell& c = sheet::Cells[static_cast<size_t>(s.cell)];
    // The three numbers are compared as one vector, so a failure prints position and raise
    // together.
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.raise}), (std::vector<int>{s.x, s.y, s.raise})) << "cell " << s.cell;
  }
  EXPECT_EQ(sheet::HallucinationCell.x, 768);
  EXPECT_EQ(sheet::HallucinationCell.y, 128);
  EXPECT_EQ(sheet::HallucinationCell.raise, 16);
}

TEST_F(MapItemTest, EachKindShowsItsCell) {
  // The hook marks drug type 7 alone, so type 6 shows what a drug without the flag looks like.
  ItemServices::getInstance().drugIconFlag = [](int32_t type) { return type == 7; };
  struct Case {
    C category;
    int type;
    uint16_t flags;
    uint16_t orbFlags;  // for orbs: the flags of the orb they carry
    int cell;
  };
  // A marked drug shows cell 12, but cell 4 once it is forgotten, the same as an unmarked one.
  // Traps show cell 28 plus their type: 0 gives 28 and 30 gives 58. An orb's merged mark switches
  // it from cell 8 to 24. Type 95 of Other has no cell of its own and shows 9, like type 0.
  const Case cases[] = {
      {C::Weapon, 3, 0, 0, 0},      {C::Shield, 0, 0, 0, 1},       {C::Amulet, 5, 0, 0, 2},
      {C::Card, 1, 0, 0, 5},        {C::Tag, 2, 0, 0, 6},          {C::Sukima, 4, 0, 0, 7},
      {C::Food, 12, 0, 0, 11},      {C::Drug, 7, 0, 0, 12},        {C::Drug, 7, ItemStateFlags::Forgotten, 0, 4},
      {C::Drug, 6, 0, 0, 4},        {C::Orb, 2, 0, 0, 8},          {C::Orb, 2, 0, OrbData::kMergedMark, 24},
      {C::Other, 0, 0, 0, 9},       {C::Other, 1, 0, 0, 10},       {C::Other, 2, 0, 0, 10},
      {C::Other, 3, 0, 0, 18},      {C::Other, 9, 0, 0, 17},       {C::Other, 93, 0, 0, 19},
      {C::Other, 90, 0, 0, 23},     {C::Other, 95, 0, 0, 9},       {C::Material, 40, 0, 0, 13},
      {C::Trap, 0, 0, 0, 28},       {C::Trap, 30, 0, 0, 58},       {C::Power, 0, 0, 0, 15},
      {C::Power, 1, 0, 0, 16},      {C::Power, 2, 0, 0, 21},       {C::Power, 3, 0, 0, 20},
      {C::Newspaper, 0, 0, 0, 14},  {C::Stair, 4, 0, 0, 14},
  };
  // An orb item that answers the orb it carries.
  class OrbItem : public IItemImpl {
   public:
    // For kinds other than orbs the pointer stays empty and this answers null, so the cell choice
    // must not rely on orb data being present.
    const OrbData* GetOrbData() const override { return orb.get(); }
    std::unique_ptr<OrbData> orb;
  };
  for (const Case& c : cases) {
    OrbItem item;
    item.category_ = static_cast<int8_t>(c.category);
    item.type_ = static_cast<int16_t>(c.type);
    item.flags_ = c.flags;
    if (c.category == C::Orb) {
      item.orb = std::make_unique<OrbData>(static_cast<int16_t>(c.type));
      item.orb->SetFlags(c.orbFlags);
    }
    EXPECT_EQ(CItem::GetSpriteCell(item), c.cell) << "category " << Cat(c.category) << " type " << c.type;
  }
}

TEST_F(MapItemTest, EachKindTakesItsSheetAndScale) {
  struct Case {
    C category;
    int type;
    int32_t entry;  // -1: no sheet
    float scale;
    bool animated;
  };
  // 0.78125 is 100 / 128, which shows a 128-pixel cell 100 pixels wide; traps keep their full
  // size, even the animated type 25. Stair types 1 and 2 have sheets of their own, while type 4
  // has none and is therefore not animated, though it keeps the scale of stairs.
  const Case cases[] = {
      {C::Food, 0, sheet::ItemSheetEntry, 0.78125f, false},   {C::Weapon, 2, sheet::ItemSheetEntry, 0.78125f, false},
      {C::Trap, 3, sheet::ItemSheetEntry, 1.0f, false},       {C::Trap, 25, sheet::AnimatedEntry, 1.0f, true},
      {C::Stair, 0, sheet::AnimatedEntry, 0.78125f, true},    {C::Stair, 1, sheet::StairType1Entry, 0.78125f, true},
      {C::Stair, 2, sheet::StairType2Entry, 0.78125f, true},  {C::Stair, 3, sheet::AnimatedEntry, 0.78125f, true},
      {C::Stair, 5, sheet::AnimatedEntry, 0.78125f, true},    {C::Stair, 4, -1, 0.78125f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << Cat(c.category) << " type " << c.type);
    IItemImpl* impl = Listed(c.category, c.type);
    CItem* item = OnFloor(impl);
    // Entries are compared by address, so this checks which sheet was chosen without waiting for
    // it to load.
    EXPECT_EQ(item->GetTexture().get(), c.entry < 0 ? nullptr : Entry(c.entry));
    EXPECT_FLOAT_EQ(item->scaling_.x, c.scale);
    EXPECT_FLOAT_EQ(item->scaling_.y, c.scale);
    EXPECT_EQ(item->IsAnimated(), c.animated);
    EXPECT_EQ(item->GetFrameWidth(), c.animated ? 128 : 100);
    EXPECT_EQ(item->GetFrameHeight(), c.animated ? 256 : 100);
    EXPECT_FLOAT_EQ(item->animLength_, c.animated ? 0.8f : 0.0f);
    EXPECT_EQ(impl->location_, eItemLocation::Floor);
    EXPECT_EQ(impl->holder_, item);
    BoundsRect bounds;
    // The point given is the middle of the bottom edge, in line with the centre (0.5, 1). At (500,
    // 300) an animated item of 128 by 256 starts at x 436 and y 44, and a plain one of 100 by 100
    // at x 450 and y 200.
    item->GetBounds(bounds, {500.0f, 300.0f});
    EXPECT_FLOAT_EQ(bounds.x0, 500.0f - item->GetFrameWidth() / 2.0f);
    EXPECT_FLOAT_EQ(bounds.y0, 300.0f - item->GetFrameHeight());
    EXPECT_FLOAT_EQ(bounds.y1, 300.0f);
  }
}

TEST_F(MapItemTest, ExchangeKeepsTheSheetAndSetImplChoosesAnewDeletingTheOld) {
  IItemImpl* stairs = Listed(C::Stair, 1);
  IItemImpl* food = Listed(C::Food, 0);
  IItemImpl* trap = Listed<CTrapImpl>(C::Trap, 4);
  CItem* item = OnFloor(stairs);
  ASSERT_EQ(item->GetTexture().get(), Entry(sheet::StairType1Entry));

  // The exchange hands the old item back and changes nothing but the item carried. The food is
  // therefore drawn from the stairs' sheet until something chooses a new one.
  EXPECT_EQ(item->ExchangeImpl(food), stairs);
  EXPECT_EQ(item->GetImpl(), food);
  EXPECT_EQ(item->GetTexture().get(), Entry(sheet::StairType1Entry)) << "the old sheet stays";
  EXPECT_FLOAT_EQ(item->scaling_.x, 0.78125f);
  EXPECT_EQ(food->holder_, item);
  EXPECT_EQ(stairs->holder_, item) << "the previous item is neither detached nor deleted";
  EXPECT_TRUE(deleted.empty());

  // After the exchange the stairs still name this map item as their holder although it carries the
  // food. The stale link has to be cut by hand.
  stairs->ClearHolder();
  item->SetImpl(trap);
  EXPECT_EQ(deleted, std::vector<IItemImpl*>{food}) << "the carried item is deleted through the manager";
  EXPECT_EQ(item->GetTexture().get(), Entry(sheet::ItemSheetEntry));
  EXPECT_FLOAT_EQ(item->scaling_.x, 1.0f);
  EXPECT_EQ(trap->holder_, item);
  // Setting the same item again must not go through the usual deletion of the old one, or the map
  // item would be left with a freed pointer.
  item->SetImpl(trap);
  EXPECT_EQ(deleted.size(), 1u) << "the item carried already stays";
  EXPECT_EQ(item->GetImpl(), trap);

  item->DestroyImpl();
  EXPECT_EQ(item->GetImpl(), nullptr);
  EXPECT_EQ(item->GetTexture().get(), nullptr);
  EXPECT_EQ(deleted.back(), trap);
  // Three items were listed. The food went with SetImpl and the trap with DestroyImpl, while the
  // stairs had been handed back by the exchange and so belong to the list alone.
  EXPECT_EQ(list.Size(), 1u) << "only the stairs are left";
}

TEST_F(MapItemTest, AMapItemThatGoesDeletesItsItem) {
  IItemImpl* food = Listed(C::Food, 0);
  { CItem item(food, &container); }
  // The map item was a local that the object manager did not know, so the deletion comes from its
  // destructor and not from any clean-up of the manager.
  EXPECT_EQ(deleted, std::vector<IItemImpl*>{food});
  EXPECT_EQ(list.Size(), 0u);
}

TEST_F(MapItemTest, TheRunsItemManagerDeletesWhatAMapItemLetsGo) {
  // With a run's item manager in existence, deletions go to it instead of the fixture's hook. The
  // items are therefore made by it as well, as the manager can delete only what it lists.
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  IItemImpl* food = manager->CreateItem(Cat(C::Food), 0);
  IItemImpl* stairs = manager->CreateItem(Cat(C::Stair), 0);
  // The marks are taken while both items are alive, so the later questions can be asked without
  // touching a deleted item.
  const ItemMark foodMark(food);
  const ItemMark stairsMark(stairs);
  {
    CItem item(food, &container);
    item.SetImpl(stairs);
    EXPECT_FALSE(foodMark.ListedBy(*manager));
    EXPECT_TRUE(stairsMark.ListedBy(*manager));
  }
  EXPECT_FALSE(stairsMark.ListedBy(*manager));
  DestroyDungeonItemManager();
}

TEST_F(MapItemTest, StairsLoopEveryPointEightSecondsFrameByFrame) {
  CItem* stairs = OnFloor(Listed(C::Stair, 0));
  CItem* food = OnFloor(Listed(C::Food, 0), 2, 1);
  ASSERT_TRUE(SheetLoaded(*stairs));
  const FloatPoint camera{40.0f, 20.0f};
  struct Step {
    float dt;
    float time;  // the animation time after the step
    int frame;
  };
  // The loop has 16 frames of 0.05 s. 0.37 is frame 7 and 0.47 is frame 9. Another 0.4 gives 0.87,
  // which wraps to 0.07 and frame 1, and a step of 0.8 is one full round back to the same place.
  // The time adds up over the rows, so their order matters.
  for (const Step& s : {Step{0.37f, 0.37f, 7}, Step{0.1f, 0.47f, 9}, Step{0.4f, 0.07f, 1}, Step{0.8f, 0.07f, 1}}) {
    stairs->Update(s.dt);
    food->Update(s.dt);
    EXPECT_NEAR(stairs->animTime_, s.time, 1e-5f);
    EXPECT_FLOAT_EQ(food->animTime_, 0.0f) << "only animated items run";
    orrin::test::RecordingSpriteDraw drawer;
    stairs->DrawItem(&drawer, camera);
    stairs->Draw(&drawer, camera);
    ASSERT_EQ(drawer.calls.size(), 4u);
    // Frames lie in rows of eight: frame 9 is column 1 of row 1. Its flat part starts at (128,
    // 128) and its standing part at (128, 512), since the standing frames follow below the two
    // flat rows and are 256 high.
    const int column = s.frame % 8, row = s.frame / 8;
    for (int i = 0; i < 2; ++i) {  // the flat frame: alpha, then the additive glow at half strength
      const auto& call = drawer.calls[static_cast<size_t>(i)];
      EXPECT_FLOAT_EQ(call.source.left, 128.0f * column);
      EXPECT_FLOAT_EQ(call.source.top, 128.0f * row);
      EXPECT_FLOAT_EQ(call.source.bottom - call.source.top, 128.0f);
      EXPECT_FLOAT_EQ(call.scaleX, 100.0f / 128.0f);
      EXPECT_EQ(call.blendKind, i == 0 ? 2 : 3);
      EXPECT_FLOAT_EQ(call.color.a, i == 0 ? 1.0f : 128.0f / 255.0f);
    }
    for (int i = 2; i < 4; ++i) {  // the standing frame
      const auto& call = drawer.calls[static_cast<size_t>(i)];
      EXPECT_FLOAT_EQ(call.source.left, 128.0f * column);
      EXPECT_FLOAT_EQ(call.source.top, 256.0f + 256.0f * row);
      EXPECT_FLOAT_EQ(call.source.bottom - call.source.top, 256.0f);
      EXPECT_FLOAT_EQ(call.scaleY, 200.0f / 256.0f);
      // The pivot is the lower edge of the standing frame, so the picture grows upward from the
      // item's position on the ground.
      EXPECT_FLOAT_EQ(call.pivotY, 256.0f);
      EXPECT_EQ(call.blendKind, i == 2 ? 2 : 3);
      EXPECT_FLOAT_EQ(call.x, stairs->pixelPos_.x - camera.x);
      EXPECT_FLOAT_EQ(call.y, stairs->pixelPos_.y - camera.y);
    }
    // The draw state is put back once for each layer, after its glow pass, so two layers give two
    // resets. The additive blend must not carry over to what is drawn next.
    EXPECT_EQ(drawer.resets, 2);
  }
  stairs->Update(1e9f);  // an absurd frame time wraps at once
  // Near 1e9 neighbouring floats are 64 apart, so taking away 0.8 at a time would leave the value
  // unchanged and the loop would not end. The wrap has to use a remainder, and its result must
  // still lie below 0.8.
  EXPECT_GE(stairs->animTime_, 0.0f);
  EXPECT_LT(stairs->animTime_, 0.8f);
}

TEST_F(MapItemTest, ItemsDrawTheirCellAndPlacedTrapsAreTinted) {
  auto* trap = Listed<CTrapImpl>(C::Trap, 5);
  CItem* food = OnFloor(Listed(C::Food, 0), 1, 1);
  CItem* trapItem = OnFloor(trap, 2, 1);
  CItem* hidden = OnFloor(Listed(C::Stair, 4), 3, 1);
  ASSERT_TRUE(SheetLoaded(*food));
  const FloatPoint camera{40.0f, 20.0f};
  struct Case {
    CItem* item;
    bool placed;
    int cell;
    float scale;
    float green;
  };
  // A trap of type 5 shows cell 28 + 5 = 33. Once placed it keeps red at full strength and halves
  // green and blue, which gives the reddish tint.
  for (const Case& c : {Case{food, false, sheet::FoodCell, 0.78125f, 1.0f}, Case{trapItem, false, 33, 1.0f, 1.0f},
                        Case{trapItem, true, 33, 1.0f, 0.5f}}) {
    trap->placed_ = c.placed ? 1 : 0;
    orrin::test::RecordingSpriteDraw drawer;
    c.item->DrawItem(&drawer, camera);
    c.item->Draw(&drawer, camera);
    // DrawItem draws the part on the ground and Draw the standing part. Both are called, so the
    // single record shows that a plain item adds nothing in the second.
    ASSERT_EQ(drawer.calls.size(), 1u) << "one cell on the ground, nothing standing";
    const auto& call = drawer.calls[0];
    const sheet::Cell& cell = sheet::Cells[static_cast<size_t>(c.cell)];
    EXPECT_NE(call.texture, nullptr);
    EXPECT_FLOAT_EQ(call.source.left, cell.x);
    EXPECT_FLOAT_EQ(call.source.top, cell.y);
    EXPECT_FLOAT_EQ(call.source.right, cell.x + 128.0f);
    EXPECT_FLOAT_EQ(call.x, c.item->pixelPos_.x - camera.x);
    // A raised cell is drawn higher by its raise, which is subtracted because y grows downward.
    // The pivot (64, 128) is the middle of the cell's lower edge.
    EXPECT_FLOAT_EQ(call.y, c.item->pixelPos_.y - camera.y - cell.raise);
    EXPECT_FLOAT_EQ(call.pivotX, 64.0f);
    EXPECT_FLOAT_EQ(call.pivotY, 128.0f);
    EXPECT_FLOAT_EQ(call.scaleX, c.scale);
    EXPECT_FLOAT_EQ(call.color.r, 1.0f);
    EXPECT_FLOAT_EQ(call.color.g, c.green);
    EXPECT_FLOAT_EQ(call.color.b, c.green);
    EXPECT_EQ(drawer.resets, 1);
  }
  orrin::test::RecordingSpriteDraw drawer;
  hidden->DrawItem(&drawer, camera);
  ASSERT_EQ(drawer.calls.size(), 1u);
  // An item without a sheet still issues its draw call, just with no texture. This differs from a
  // map item that carries nothing, which issues none.
  EXPECT_EQ(drawer.calls[0].texture, nullptr) << "the invisible stair draws without a sheet";
}

TEST_F(MapItemTest, UnderTripEveryItemIsTheHallucinationCell) {
  CActor* viewer = objects->CreateActor(0, 45, 0, 1, 0);
  // The hallucination depends on the condition of the map's viewer, not on the item, so the actor
  // has to be made the viewer first.
  map.SetViewer(viewer);
  orrin::test::SetCondition(*viewer, eConditionType::Trip, true);
  CItem* food = OnFloor(Listed(C::Food, 0), 1, 1);
  CItem* stairs = OnFloor(Listed(C::Stair, 2), 2, 1);
  CItem* trap = OnFloor(Listed<CTrapImpl>(C::Trap, 25), 3, 1);
  // Waiting for the food's sheet is enough for the loop, because under Trip the stairs and the
  // animated trap draw from that same sheet.
  ASSERT_TRUE(SheetLoaded(*food));
  for (CItem* item : {food, stairs, trap}) {
    orrin::test::RecordingSpriteDraw drawer;
    item->DrawItem(&drawer, {});
    item->Draw(&drawer, {});
    ASSERT_EQ(drawer.calls.size(), 1u) << "no standing layer";
    EXPECT_EQ(drawer.calls[0].texture, container.resolveTexture(Entry(sheet::ItemSheetEntry)));
    EXPECT_FLOAT_EQ(drawer.calls[0].source.left, 768.0f);
    EXPECT_FLOAT_EQ(drawer.calls[0].source.top, 128.0f);
    EXPECT_FLOAT_EQ(drawer.calls[0].y, item->pixelPos_.y - 16.0f);
  }
  orrin::test::SetCondition(*viewer, eConditionType::Trip, false);
  orrin::test::RecordingSpriteDraw drawer;
  stairs->DrawItem(&drawer, {});
  // Once the condition ends, the stairs use their own sheet again and the flat layer has its two
  // passes, plain and glow. The item itself was not changed by the hallucination.
  ASSERT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(drawer.calls[0].texture, container.resolveTexture(Entry(sheet::StairType2Entry)));
}

TEST_F(MapItemTest, TrapsAreShownWhenDetectedOrForced) {
  auto* trap = Listed<CTrapImpl>(C::Trap, 2);
  CItem* trapItem = OnFloor(trap);
  CItem* food = OnFloor(Listed(C::Food, 0), 2, 1);
  // A trap starts undetected and is then shown only on request. The same question about the food
  // is answered with true, since detection concerns traps alone.
  EXPECT_FALSE(trapItem->IsShown(false));
  EXPECT_TRUE(trapItem->IsShown(true));
  trap->SetDetected(true);
  EXPECT_TRUE(trapItem->IsShown(false));
  EXPECT_TRUE(food->IsShown(false));
}

TEST_F(MapItemTest, SteppingOnATrapFollowsWhoMaySetItOff) {
  struct Case {
    bool trapAvailable;
    eActorCategory who;
    bool forced;
    bool fires;
    const char* call;  // null: nothing happens
  };
  using A = eActorCategory;
  // With trap_available off, the player sets traps off and friends, enemies and other characters
  // do not. With it on, enemies and bosses do, and the player and friends do not. For those who
  // may, the roll chooses between Trigger and NoEffect. A forced step skips both questions: it
  // triggers for anyone, even where fires is false.
  const Case cases[] = {
      {false, A::Player, false, true, "Trigger"},  {false, A::Player, false, false, "NoEffect"},
      {false, A::Friend, false, true, nullptr},    {false, A::Enemy, false, true, nullptr},
      {false, A::Friend, true, false, "Trigger"},  {false, A::Enemy, true, false, "Trigger"},
      {true, A::Player, false, true, nullptr},     {true, A::Friend, false, true, nullptr},
      {true, A::Enemy, false, true, "Trigger"},    {true, A::Boss, false, false, "NoEffect"},
      {true, A::Player, true, false, "Trigger"},   {false, A::NonPlayer, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trap_available " << c.trapAvailable << ", actor kind " << static_cast<int>(c.who)
                                    << ", forced " << c.forced << ", fires " << c.fires);
    // The route hook returns the address of this object, so the new value applies to the very next
    // step.
    route.trapAvailable = c.trapAvailable;
    auto* trap = Listed<ScriptedTrap>(C::Trap, 1);
    trap->fires = c.fires;
    CItem* item = OnFloor(trap);
    CActor* actor = objects->CreateActor(static_cast<int>(c.who), 1, 0, 1, 0);
    item->OnStep(actor, c.forced);
    CActionManager* actions = CActionManager::GetInstance();
    if (!c.call) {
      EXPECT_TRUE(trap->calls.empty());
      EXPECT_FALSE(trap->IsDetected()) << "an actor that may not set it off leaves it hidden";
      EXPECT_EQ(actions->GetQueueSize(), 0u);
    } else {
      EXPECT_EQ(trap->calls, std::vector<std::string>{c.call});
      EXPECT_EQ(trap->target, actor);
      // A trap is uncovered even when the roll fails and nothing happens; stepping on it with the
      // right to set it off is enough.
      EXPECT_TRUE(trap->IsDetected());
      EXPECT_EQ(trap->forced_, c.forced ? 1 : 0);
      EXPECT_EQ(actions->GetQueueSize(), 1u);
    }
    // The action queue is a singleton that outlives the row, so a leftover action would spoil the
    // next count.
    actions->Clear();
  }
}

TEST_F(MapItemTest, OnlyActorsOnTrapsStepOnAnything) {
  auto* trap = Listed<ScriptedTrap>(C::Trap, 1);
  // The trap would fire and the steps are forced, so nothing but the kind of object holds it back:
  // an effect and a null pointer are no actors, and food is no trap.
  trap->fires = true;
  CItem* trapItem = OnFloor(trap);
  CItem* food = OnFloor(Listed(C::Food, 0), 2, 1);
  CActor* player = objects->CreateActor(0, 45, 0, 1, 0);
  trapItem->OnStep(objects->CreateEffect(1), true);
  trapItem->OnStep(nullptr, true);
  food->OnStep(player, true);
  EXPECT_TRUE(trap->calls.empty());
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
}

TEST_F(MapItemTest, APlayersStepBreaksTheTrapSearchOrbAQuarterOfTheTime) {
  useTexts({{"const_g_pszItemBreakMessage_1", "The {0} broke."}});
  constexpr int16_t kTrapSearch = static_cast<int16_t>(eOrbType::TrapSearch);
  CActor* player = objects->CreateActor(0, 45, 0, 1, 0);
  IItemImpl* amulet = Listed(C::Amulet, 0);
  player->equipment_[2] = amulet;
  int broke = 0, kept = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    // The orb is made anew for each seed, because a round in which it broke leaves the amulet
    // empty.
    amulet->RemoveAllOrbs();
    amulet->AppendOrb(std::make_unique<OrbData>(kTrapSearch));
    MessageLog::getInstance().Clear();
    GameRandom::Instance().setSeed(seed);
    // The test draws the first number for this seed to learn what the step will do, then sets the
    // seed again so the step draws the same one. This holds as long as the orb's roll is the first
    // draw of a step; any draw placed before it would break the prediction.
    const bool breaks = GameRandom::Instance().nextUInt32() % 100 < 25;
    GameRandom::Instance().setSeed(seed);
    auto* trap = Listed<ScriptedTrap>(C::Trap, 1);
    OnFloor(trap)->OnStep(player, false);
    EXPECT_EQ(amulet->FindOrb(kTrapSearch) == nullptr, breaks) << "seed " << seed;
    if (breaks) {
      // The size is asserted before the first line is read, so a missing message ends the test
      // instead of reading past the end.
      ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u);
      EXPECT_EQ(MessageLog::getInstance().GetLines()[0].text, "The  broke.") << "no orb text loaded: an empty name";
    } else {
      EXPECT_TRUE(MessageLog::getInstance().GetLines().empty());
    }
    (breaks ? broke : kept)++;
    CActionManager::GetInstance()->Clear();
  }
  // Both outcomes must have occurred among the twelve seeds, or the loop would have tested one
  // branch only.
  EXPECT_GT(broke, 0);
  EXPECT_GT(kept, 0);
  // A disabled orb does not count.
  amulet->RemoveAllOrbs();
  auto disabled = std::make_unique<OrbData>(kTrapSearch);
  disabled->SetFlags(OrbData::kDisabled);
  amulet->AppendOrb(std::move(disabled));
  // These are the same seeds of which at least one broke the enabled orb, so a disabled orb that
  // outlasts them all was not rolled for.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom::Instance().setSeed(seed);
    OnFloor(Listed<ScriptedTrap>(C::Trap, 1))->OnStep(player, false);
  }
  EXPECT_EQ(amulet->GetOrbs().size(), 1u);
  // The list owns the amulet, so the player's slot is emptied before the clean-up takes both away.
  player->equipment_[2] = nullptr;
}

TEST_F(MapItemTest, AnItemLeavingTheFloorTakesItsMapItemAlong) {
  IItemImpl* food = Listed(C::Food, 0);
  CItem* item = OnFloor(food, 2, 2);
  ASSERT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Item), item);
  // Detaching starts from the item and works outward: its holder lets go of it, leaves its cell
  // and is marked as released. The object itself stays valid until DestroyReleased, which is why
  // it can still be questioned here.
  food->Detach();
  EXPECT_EQ(food->location_, eItemLocation::None);
  EXPECT_EQ(item->GetImpl(), nullptr);
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Item), nullptr);
  EXPECT_TRUE(item->IsReleased());
  EXPECT_TRUE(deleted.empty()) << "leaving is not deletion";
  objects->DestroyReleased(nullptr);
  // The released map item is destroyed without an item in it, so its destructor has nothing to
  // delete and the food survives in the list.
  EXPECT_EQ(list.Size(), 1u);

  IItemImpl* loose = Listed(C::Food, 1);
  CItem outside(loose, &container);  // not the manager's: only let go of
  // This map item lives on the stack and is not in the manager's lists, so it must not be marked
  // for destruction there.
  loose->Detach();
  EXPECT_EQ(outside.GetImpl(), nullptr);
  EXPECT_FALSE(outside.IsReleased());
}

TEST_F(MapItemTest, SwappingFloorItemsDeletesNeither) {
  IItemImpl* a = Listed(C::Food, 0);
  IItemImpl* b = Listed(C::Stair, 1);
  CItem* left = OnFloor(a, 1, 1);
  CItem* right = OnFloor(b, 2, 1);
  // A swap changes both sides of each link, the map item's content and the item's holder. The
  // stairs now lie under the item sheet, as after ExchangeImpl.
  SwapItems(a, b);
  EXPECT_EQ(left->GetImpl(), b);
  EXPECT_EQ(right->GetImpl(), a);
  EXPECT_EQ(a->holder_, right);
  EXPECT_EQ(b->holder_, left);
  EXPECT_EQ(left->GetTexture().get(), Entry(sheet::ItemSheetEntry)) << "each map item keeps its sheet";
  EXPECT_TRUE(deleted.empty());
}

TEST_F(MapItemTest, ARevealedMimicTakesTheDisguisesPlace) {
  IItemImpl* disguise = Listed(C::Food, 0);
  disguise->SetMimicInfo(2, 40);
  CItem* item = OnFloor(disguise);
  // The mimic is a new item that takes over kind, parameter and holder, after which the disguise
  // is deleted. The caller has to go on with the returned pointer, since the old one no longer
  // points to a living item.
  IItemImpl* mimic = RevealMimic(disguise);
  ASSERT_NE(mimic, disguise);
  EXPECT_TRUE(mimic->IsCategory(C::Other));
  EXPECT_EQ(mimic->type_, kMimicItemType);
  EXPECT_EQ(mimic->mimicKind_, 2);
  EXPECT_EQ(mimic->mimicParam_, 40);
  EXPECT_EQ(item->GetImpl(), mimic);
  EXPECT_EQ(mimic->holder_, item);
  EXPECT_EQ(deleted, std::vector<IItemImpl*>{disguise});
  // Calling it again returns the same item, as does calling it for an item without mimic data, so
  // callers need not ask beforehand.
  EXPECT_EQ(RevealMimic(mimic), mimic) << "a mimic is revealed already";

  IItemImpl* plain = Listed(C::Food, 1);
  EXPECT_EQ(RevealMimic(plain), plain);
  // Without a mimic kind the manager makes another item: the disguise stays.
  mimicsExist = false;
  IItemImpl* other = Listed(C::Food, 2);
  other->SetMimicInfo(1, 1);
  CItem* second = OnFloor(other, 2, 1);
  EXPECT_EQ(RevealMimic(other), other);
  EXPECT_EQ(second->GetImpl(), other);
  // The three left are the mimic, the plain food and the second disguise. The replacement that
  // turned out to be no mimic was created and deleted within the call.
  EXPECT_EQ(list.Size(), 3u) << "the stand-in was deleted again";
}

TEST_F(MapItemTest, TheObjectManagerMakesMapItemsOfAKind) {
  // The item comes from the createItem hook and is wrapped and attached to the map in one call, so
  // the sheet and animation are already chosen when it returns.
  CItem* item = objects->CreateItemOfKind(Cat(C::Stair), 1);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetImpl(), nullptr);
  EXPECT_EQ(item->GetImpl()->type_, 1);
  EXPECT_EQ(item->GetMap(), &map);
  EXPECT_TRUE(item->IsAnimated());
  EXPECT_FLOAT_EQ(item->animLength_, 0.8f);
  EXPECT_FLOAT_EQ(item->pixelOffset_.y, 100.0f);
  // An unset hook is a case to be handled: the call answers null instead of an empty map item.
  ItemServices::getInstance().createItem = nullptr;
  EXPECT_EQ(objects->CreateItemOfKind(Cat(C::Food), 0), nullptr) << "no item manager, no map item";
}

TEST_F(MapItemTest, TheRecordRefersToTheItemById) {
  IItemImpl* food = Listed(C::Food, 3);
  Listed(C::Stair, 2);  // a second listed item
  CItem* lying = OnFloor(food);
  BinaryWriter listWriter;
  // Saving the list is what gives the items their numbers, so it must come before the map item's
  // record, which stores nothing but that number.
  list.Save(listWriter);  // numbers the items: food 0, stairs 1
  BinaryWriter writer;
  lying->Save(writer);
  CItem(nullptr, &container).Save(writer);
  BinaryReader reader(writer.Take(), 0);
  // Each record takes four bytes, also that of a map item carrying nothing. The loads below can
  // therefore read one after the other from the same reader.
  EXPECT_EQ(reader.Remaining(), 8u);

  // Both sides of the link are cut before loading, because an item that still has a holder counts
  // as placed elsewhere and would be refused. Exchanging with null lets the food go without
  // deleting it.
  food->ClearHolder();
  lying->ExchangeImpl(nullptr);
  CItem loaded(nullptr, &container);
  loaded.Load(reader, list);
  EXPECT_EQ(loaded.GetImpl(), food);
  EXPECT_EQ(food->holder_, &loaded);
  CItem empty(nullptr, &container);
  empty.Load(reader, list);
  EXPECT_EQ(empty.GetImpl(), nullptr);

  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // The number is stored with its lowest byte first. Item 0 exists but is held by the map item
  // loaded above, 7 is beyond the two saved items, and the last two records end before four bytes
  // are read.
  const Case cases[] = {
      {{0, 0, 0, 0}, "item 0 lies on the floor already"},
      {{7, 0, 0, 0}, "no item 7 any more"},
      {{1, 0}, "a record cut short"},
      {{}, "no record at all"},
  };
  orrin::test::LogCapture log;
  for (const Case& c : cases) {
    BinaryReader bad(c.bytes, 0);
    CItem stale(nullptr, &container);
    stale.Load(bad, list);
    // Whatever the reason, the map item ends up carrying nothing and remains usable: names are
    // empty and neither draw call records anything.
    EXPECT_EQ(stale.GetImpl(), nullptr) << c.why;
    EXPECT_EQ(stale.GetName(), "") << c.why;
    EXPECT_EQ(stale.GetLogName(), "") << c.why;
    orrin::test::RecordingSpriteDraw drawer;
    stale.DrawItem(&drawer, {});
    stale.Draw(&drawer, {});
    EXPECT_TRUE(drawer.calls.empty()) << c.why;
  }
  // Just the first row names a living item that has a holder, so this message appears once; the
  // other rows fail in a different way.
  EXPECT_EQ(log.count("already placed elsewhere"), 1);
  EXPECT_EQ(food->holder_, &loaded) << "the doubly named item stays where it was";
  // Had a stale map item taken the food after all, its destructor at the end of the row would have
  // deleted it.
  EXPECT_TRUE(deleted.empty());
}

}  // namespace
