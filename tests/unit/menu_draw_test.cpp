// The old menus' drawing functions and frames, against a recording sprite
// drawer: digit numbers, the key-help bar, flipped and scaled sprites, the
// item row, the frame helpers and the layout tables' start-up fill.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/actor/actor.h"
#include "game/adventure/messagewindow.h"
#include "game/app/commonicons.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemnamecolour.h"
#include "game/item/itemservices.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/menu/menuhelpbar.h"
#include "game/resource/bmpfont.h"
#include "support/allocation_count.h"
#include "support/glyph_drawers.h"
#include "support/recording_sprite_draw.h"
#include "support/services_record.h"

namespace {

using orrin::test::RecordingGlyphDrawer;
using orrin::test::RecordingSpriteDraw;

// Ten 10 x 14 digits side by side, then a 4 x 5 separator.
std::vector<MenuFrame> MenuDrawTestDigits() {
  // Digit d has its source left at d * 10, so a recorded source of 40 means that a 4 was drawn.
  // The separator is entry 10, at 100, and cannot be taken for a digit.
  std::vector<MenuFrame> digits;
  for (int d = 0; d < 10; ++d) digits.push_back({d * 10.0f, 0.0f, d * 10.0f + 10.0f, 14.0f});
  digits.push_back({100.0f, 0.0f, 104.0f, 5.0f});
  return digits;
}

// The services record with the recording drawer and three empty fonts whose
// glyph drawers record the colour each text was begun with.
class MenuDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameServices::getInstance().sprites = &sprites_;
    GameServices::getInstance().fonts = fonts_;
    // Each font reports to a recorder of its own, so a test can tell which font a text was drawn
    // with.
    for (int i = 0; i < 3; ++i) fonts_[i].setGlyphDrawer(&glyphs_[i]);
    // Lookup functions set by one test must not reach the next, so the record is reset here and
    // again in TearDown.
    ItemServices::getInstance() = ItemServices{};
    // The rectangles of the layout tables must be filled before anything is drawn from them.
    InitMenuLayoutTables();
  }
  void TearDown() override { ItemServices::getInstance() = ItemServices{}; }

  // Declared first and so destroyed last, after the drawers and fonts that the services point at.
  orrin::test::ServicesRecord services_record_;
  RecordingSpriteDraw sprites_;
  RecordingGlyphDrawer glyphs_[3];
  // Declared after the glyph drawers, so the fonts are gone before the drawers they refer to. With
  // no pages a text has no width, which keeps the positions below independent of any font.
  Orrin::FontLib::CBmpFont fonts_[3] = {Orrin::FontLib::CBmpFont(nullptr), Orrin::FontLib::CBmpFont(nullptr),
                                        Orrin::FontLib::CBmpFont(nullptr)};  // empty: no pages
  std::vector<MenuFrame> digits_ = MenuDrawTestDigits();
};

struct MenuNumberCase {
  const char* name;
  int value;
  // The width taken up, digits times the advance: four digits at 12 give 48.
  int expectedResult;
  std::vector<float> lefts;    // destination left of each draw, in draw order
  std::vector<float> sources;  // source left of each draw (digit x 10)
};

TEST_F(MenuDrawTest, NumberFormsPlaceTheirDigits) {
  using Fn = int (*)(Orrin::Graphics::IOrrinSpriteDraw*, vx::Texture*, const MenuFrame*, int, int, int, int);
  struct Row {
    Fn fn;
    MenuNumberCase c;
  };
  // All rows draw at x = 500 with an advance of 12. Right to left puts the last digit at 500 and
  // goes on at 488; forward puts the first digit there. Centred starts half the width earlier: 123
  // is 36 wide, so 500 - 18 = 482. A negative value counts as 0, which also covers the lowest int,
  // whose positive counterpart does not fit in an int.
  const Row rows[] = {
      {&DrawNumberSprites, {"zero", 0, 12, {500}, {0}}},
      {&DrawNumberSprites, {"1234 right to left", 1234, 48, {500, 488, 476, 464}, {40, 30, 20, 10}}},
      {&DrawNumberSprites, {"negative draws 0", -57, 12, {500}, {0}}},
      {&DrawNumberSprites, {"lowest int", INT32_MIN, 12, {500}, {0}}},
      {&DrawNumberForward, {"forward", 1234, 48, {500, 512, 524, 536}, {10, 20, 30, 40}}},
      {&DrawNumberCentred, {"centred", 123, 36, {482, 494, 506}, {10, 20, 30}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name);
    sprites_.calls.clear();
    EXPECT_EQ(row.fn(&sprites_, nullptr, digits_.data(), row.c.value, 500, 40, 12), row.c.expectedResult);
    // Fatal, because the loop below indexes both lists by the expected count.
    ASSERT_EQ(sprites_.calls.size(), row.c.lefts.size());
    for (size_t i = 0; i < row.c.lefts.size(); ++i) {
      const auto& call = sprites_.calls[i];
      EXPECT_EQ(call.destination.left, row.c.lefts[i]) << i;
      // The digits keep their own width of 10; the advance of 12 leaves a gap of 2 between them.
      EXPECT_EQ(call.destination.right - call.destination.left, 10.0f);
      EXPECT_EQ(call.destination.top, 40.0f);
      EXPECT_EQ(call.destination.bottom, 54.0f);
      EXPECT_EQ(call.source.left, row.c.sources[i]) << i;
    }
  }
}

TEST_F(MenuDrawTest, FixedDigitsKeepLeadingZerosAndClampTheCount) {
  // Draws 007 from the right: the 7 at 300, then zeros at 290 and 280. The result is three digits
  // times 10.
  EXPECT_EQ(DrawNumberFixedDigits(&sprites_, nullptr, digits_.data(), 7, 300, 0, 10, 3), 30);
  ASSERT_EQ(sprites_.calls.size(), 3u);
  EXPECT_EQ(sprites_.calls[0].source.left, 70.0f);
  EXPECT_EQ(sprites_.calls[1].source.left, 0.0f);
  EXPECT_EQ(sprites_.calls[2].destination.left, 280.0f);
  sprites_.calls.clear();
  // A negative value is zeros; more digits than an int holds stop at ten.
  EXPECT_EQ(DrawNumberFixedDigits(&sprites_, nullptr, digits_.data(), -3, 300, 0, 10, 2), 20);
  EXPECT_EQ(sprites_.calls[0].source.left, 0.0f);
  sprites_.calls.clear();
  // Forty digits are asked for and ten are drawn, so the width is 100 and not 400.
  EXPECT_EQ(DrawNumberFixedDigits(&sprites_, nullptr, digits_.data(), 5, 300, 0, 10, 40), 100);
  EXPECT_EQ(sprites_.calls.size(), 10u);
}

TEST_F(MenuDrawTest, GroupedNumbersPutSeparatorsEveryThreeDigits) {
  // Right to left: each separator moves the cursor 6 further left.
  EXPECT_EQ(DrawNumberGrouped(&sprites_, nullptr, digits_.data(), 1234567, 500, 40, 12), 96);
  ASSERT_EQ(sprites_.calls.size(), 9u);
  std::vector<float> digitLefts, separatorRights, separatorBottoms;
  for (const auto& c : sprites_.calls) {
    if (c.source.left == 100.0f) {
      // Separators are told from digits by their source and noted by their right edge, the side
      // from which they are placed when drawing leftwards.
      separatorRights.push_back(c.destination.right);
      separatorBottoms.push_back(c.destination.bottom);
    } else {
      digitLefts.push_back(c.destination.left);
    }
  }
  // After three digits the next one moves by 12 + 6 = 18 and not 12: 476 is followed by 458, and
  // 458, 446, 434 by 416.
  EXPECT_EQ(digitLefts, (std::vector<float>{500, 488, 476, 458, 446, 434, 416}));
  EXPECT_EQ(separatorRights, (std::vector<float>{474, 432}));
  // The separator hangs 3 below the digits, which end at 40 + 14 = 54.
  EXPECT_EQ(separatorBottoms, (std::vector<float>{57, 57}));

  sprites_.calls.clear();
  // Left to right: the separator at the cursor, then 6 on.
  EXPECT_EQ(DrawNumberGroupedForward(&sprites_, nullptr, digits_.data(), 1234567, 100, 40, 12), 100 + 10 + 7 * 12 + 12);
  ASSERT_EQ(sprites_.calls.size(), 9u);
  std::vector<float> lefts;
  for (const auto& c : sprites_.calls) lefts.push_back(c.destination.left);
  EXPECT_EQ(lefts, (std::vector<float>{100, 112, 118, 130, 142, 154, 160, 172, 184}));
  // The first group of 1234567 is a single digit, so the second draw is already a separator.
  EXPECT_EQ(sprites_.calls[1].source.left, 100.0f);
  EXPECT_EQ(sprites_.calls[1].destination.bottom, 57.0f);

  sprites_.calls.clear();
  // The largest number without a separator: a full group of three does not get one in front of it.
  EXPECT_EQ(DrawNumberGrouped(&sprites_, nullptr, digits_.data(), 999, 500, 40, 12), 36);
  EXPECT_EQ(sprites_.calls.size(), 3u);
}

TEST_F(MenuDrawTest, FlippedAndScaledSprites) {
  const MenuFrame source{10, 20, 40, 30};
  // A flip swaps the two edges of the destination and keeps the area covered. The source is 30
  // wide, so the left edge becomes 130 and the right one 100.
  DrawSpriteFlipped(&sprites_, nullptr, source, 100, 200, true, false);
  DrawSpriteFlipped(&sprites_, nullptr, source, 100, 200, false, true);
  // Scaling keeps the centre of the destination: 100 x 40 around (150, 120) at one half becomes 50
  // x 20, from 125 to 175 and from 110 to 130.
  DrawSpriteScaled(&sprites_, nullptr, {100, 100, 200, 140}, source, 0.5f);
  ASSERT_EQ(sprites_.calls.size(), 3u);
  const auto& x = sprites_.calls[0].destination;
  EXPECT_EQ(x.left, 130.0f);
  EXPECT_EQ(x.right, 100.0f);
  EXPECT_EQ(x.top, 200.0f);
  const auto& y = sprites_.calls[1].destination;
  EXPECT_EQ(y.top, 210.0f);
  EXPECT_EQ(y.bottom, 200.0f);
  const auto& s = sprites_.calls[2].destination;
  EXPECT_EQ(s.left, 125.0f);
  EXPECT_EQ(s.right, 175.0f);
  EXPECT_EQ(s.top, 110.0f);
  EXPECT_EQ(s.bottom, 130.0f);
}

TEST_F(MenuDrawTest, HelpBarCapsTouchForAnEmptyTextAndHideAtAlphaZero) {
  // The bar is a left cap, a stretched middle and a right cap, set against the right edge at 1280.
  // An empty text gives the middle no width, so the two caps of 25 meet at 1255 and the bar is 50
  // wide.
  DrawMenuHelpText(&sprites_, "", 0);
  ASSERT_EQ(sprites_.calls.size(), 3u);
  const auto& left = sprites_.calls[0];
  const auto& middle = sprites_.calls[1];
  const auto& right = sprites_.calls[2];
  EXPECT_EQ(left.destination.left, 1230.0f);
  EXPECT_EQ(left.destination.right, 1255.0f);
  EXPECT_EQ(left.source.left, 691.0f);
  EXPECT_EQ(left.source.top, 364.0f);
  EXPECT_EQ(middle.destination.left, 1255.0f);
  EXPECT_EQ(middle.destination.right, 1255.0f);
  // The middle comes from a strip one unit wide in the source, stretched to the length of the
  // text.
  EXPECT_EQ(middle.source.right - middle.source.left, 1.0f);
  EXPECT_EQ(right.destination.left, 1255.0f);
  EXPECT_EQ(right.destination.right, 1280.0f);
  EXPECT_EQ(right.source.left, 716.0f);
  EXPECT_EQ(left.destination.top, 695.0f);
  EXPECT_EQ(left.destination.bottom, 720.0f);
  EXPECT_EQ(GetHelpBarWidth(""), 50);

  // A negative offset moves it left; the text is drawn in the drawer's colour.
  sprites_.calls.clear();
  sprites_.setColor(0.5f, 0.25f, 1.0f, 0.75f);
  DrawMenuHelpText(&sprites_, "keys", -100);
  ASSERT_EQ(sprites_.calls.size(), 3u);
  EXPECT_EQ(sprites_.calls[2].destination.right, 1180.0f);
  EXPECT_EQ(glyphs_[1].color[1], 0.25f);
  EXPECT_EQ(glyphs_[1].color[3], 0.75f);

  sprites_.calls.clear();
  // The count so far is kept, because the recorder has already seen the text drawn above; a hidden
  // bar must not begin another.
  const int begun = glyphs_[1].begun;
  sprites_.setColor(1, 1, 1, 0);
  DrawMenuHelpText(&sprites_, "keys", 0);
  EXPECT_TRUE(sprites_.calls.empty());
  EXPECT_EQ(glyphs_[1].begun, begun);
}

TEST_F(MenuDrawTest, HelpBarSeamDrawsTheKeysTextWithItsShift) {
  MenuHelpBar bar(&sprites_);
  EXPECT_EQ(bar.GetWidth("HelpBar_helpBackLog"), 50.0f);
  bar.Draw("HelpBar_helpBackLog", 40.0f);
  ASSERT_EQ(sprites_.calls.size(), 3u);
  // The shift moves the whole bar to the right: the cap that stands at 1255 without it lands at
  // 1255 + 40 = 1295.
  EXPECT_EQ(sprites_.calls[2].destination.left, 1295.0f);
}

// An item whose name is far longer than a string keeps in its own storage.
class MenuDrawLongNamedItem : public IItemImpl {
 public:
  const char* GetNameText() const override { return "Lantern oil of the deepest flooded caves"; }
};

TEST_F(MenuDrawTest, SteadyFramesAllocateNothing) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "allocations are counted under the sanitizer";
  // The items, their holders and the long partner name are built before counting starts, so their
  // own allocations stay out of the result.
  MenuDrawLongNamedItem bag;
  bag.category_ = static_cast<int8_t>(eItemCategory::Other);
  bag.type_ = 20;
  MenuDrawLongNamedItem oil;
  oil.category_ = static_cast<int8_t>(eItemCategory::Drug);
  oil.type_ = 4;
  oil.flags_ = ItemStateFlags::ShopItem;
  // The oil lies in a container while the item further down is carried by a partner, so the rows
  // deal with both kinds of holder.
  oil.SetContainerHolder(&bag);
  CActor partner;
  partner.category_ = eActorCategory::Friend;
  partner.name_ = "A partner whose name runs long";
  MenuDrawLongNamedItem carried;
  carried.category_ = static_cast<int8_t>(eItemCategory::Drug);
  carried.type_ = 4;
  carried.SetHolder(eItemLocation::Inventory, &partner);
  // The recorder's list would otherwise grow during the counted frames and add allocations of the
  // test's own. clear() keeps the reserved room.
  sprites_.calls.reserve(128);
  // Counting begins here. The first of the three frames is counted too, so even a buffer made once
  // on first use would show up.
  orrin::test::AllocationCount count;
  for (int frame = 0; frame < 3; ++frame) {
    sprites_.calls.clear();
    DrawNumberSprites(&sprites_, nullptr, digits_.data(), 2147483647, 500, 0, 12);
    // The longest input there is: 20 digits with 6 separators, so a buffer that is too short for
    // the digits would be found out.
    DrawNumberGrouped(&sprites_, nullptr, digits_.data(), UINT64_MAX, 500, 0, 12);
    DrawNumberGroupedForward(&sprites_, nullptr, digits_.data(), UINT64_MAX, 0, 0, 12);
    DrawMenuHelpText(&sprites_, "HelpBar", 0);
    // Long names, drawn as they come and fitted into a width, and the holder's.
    DrawItemRow(&oil, 0, 0, vx::Color{1, 1, 1, 1}, false, false, 0, false);
    DrawItemRow(&oil, 0, 60, vx::Color{1, 1, 1, 1}, false, false, 200, false);
    DrawItemRow(&carried, 0, 120, vx::Color{1, 1, 1, 1}, false, false, 0, false);
  }
  EXPECT_EQ(count.allocations(), 0);
}

TEST_F(MenuDrawTest, FrameAtCoversItsSizeAndTextAtRestoresTheColour) {
  // The destination takes its size from the source frame, 36 by 36, and the test gives just the
  // corner.
  DrawFrameAt(&sprites_, nullptr, {10, 20, 46, 56}, 300, 400);
  ASSERT_EQ(sprites_.calls.size(), 1u);
  const auto& d = sprites_.calls[0].destination;
  EXPECT_EQ(d.left, 300.0f);
  EXPECT_EQ(d.top, 400.0f);
  EXPECT_EQ(d.right, 336.0f);
  EXPECT_EQ(d.bottom, 436.0f);
  EXPECT_EQ(sprites_.calls[0].source.right, 46.0f);

  sprites_.setColor(0.1f, 0.2f, 0.3f, 0.4f);
  // Red and green come from the colour passed in, but the alpha is the drawer's 0.4 and not the 1
  // given here, so a text fades along with what is around it. The drawer's own colour must be back
  // afterwards.
  DrawTextAt(&sprites_, &fonts_[0], "text", 5, 6, 2, vx::Color{1, 0.5f, 0, 1});
  EXPECT_EQ(glyphs_[0].color[0], 1.0f);
  EXPECT_EQ(glyphs_[0].color[1], 0.5f);
  EXPECT_EQ(glyphs_[0].color[3], 0.4f);  // the drawer's alpha
  const vx::Color after = sprites_.getColor();
  EXPECT_EQ(after.r, 0.1f);
  EXPECT_EQ(after.a, 0.4f);
}

TEST(MenuLayoutTablesTest, EveryReservedBlockIsFilledOnceAndForAll) {
  // Needs no services and no drawer, hence a plain test without the fixture.
  InitMenuLayoutTables();
  std::vector<MenuFrame> first;
  for (const auto& block : Orrin::Tables::g_menuRectBlocks) {
    for (int i = 0; i < block.count; ++i) {
      const MenuFrame& r = block.rects[i];
      // The difference of the two addresses is the index of the block, so a failure names the
      // block and the entry. A block left unfilled would have zero width and fail here.
      EXPECT_GT(r.right, r.left) << &block - Orrin::Tables::g_menuRectBlocks.data() << " " << i;
      EXPECT_GT(r.bottom, r.top) << &block - Orrin::Tables::g_menuRectBlocks.data() << " " << i;
      first.push_back(r);
    }
  }
  // The nine-slice sets have their slice sizes; the window frame is a 36-pixel one.
  const MenuFrame* log = Orrin::Tables::g_menuRectBlocks[menuframes::LogWindow].rects;
  EXPECT_EQ(log[0].right - log[0].left, 30.0f);
  EXPECT_EQ(log[4].right - log[4].left, 32.0f);
  // Entry 0 is a corner and entry 4 the centre; they share an edge, so the slices leave no gap in
  // the source.
  EXPECT_EQ(log[4].left, log[0].right);
  const MenuFrame* overlap = Orrin::Tables::g_menuRectBlocks[menuframes::Window62Overlap].rects;
  EXPECT_EQ(overlap[2].left - overlap[0].left, 116.0f);
  const auto pieces = GetMenuWindowFramePieces();
  // The pieces are a view of the table itself, not a copy, so the addresses must agree.
  EXPECT_EQ(pieces.data(), Orrin::Tables::g_menuRectBlocks[menuframes::Window36A].rects);
  EXPECT_EQ(pieces[0].right - pieces[0].left, 36.0f);
  EXPECT_EQ(pieces[8].bottom - pieces[8].top, 36.0f);

  InitMenuLayoutTables();
  std::vector<MenuFrame> second;
  for (const auto& block : Orrin::Tables::g_menuRectBlocks) {
    for (int i = 0; i < block.count; ++i) second.push_back(block.rects[i]);
  }
  ASSERT_EQ(first.size(), second.size());
  // The second fill must give the same bytes as the first, so calling the function again does no
  // harm. The sizes are compared beforehand, since memcmp reads the same length from both.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(MenuFrame)), 0);
}

// ---- Item rows --------------------------------------------------------------

class MenuItemRowTest : public MenuDrawTest {
 protected:
  static IItemImpl MakeRowItem(eItemCategory category, int16_t type, uint16_t flags = 0) {
    IItemImpl item;
    item.category_ = static_cast<int8_t>(category);
    item.type_ = type;
    item.flags_ = flags;
    return item;
  }
  // The icon is the first draw on texture 8 (null in these tests: the second draw).
  MenuFrame iconOf(const IItemImpl& item) {
    sprites_.calls.clear();
    DrawItemRow(&item, 0, 0, vx::Color{1, 1, 1, 1}, true, true, 0, false);
    // The first draw is the row's frame and the second its icon. at() throws if the row drew less,
    // instead of reading past the end. The calls are left in place, so a test can look at the
    // frame after asking for the icon.
    const auto& c = sprites_.calls.at(1);
    return {c.source.left, c.source.top, c.source.right, c.source.bottom};
  }
};

TEST_F(MenuItemRowTest, NothingForANullItemOrANegativeType) {
  DrawItemRow(nullptr, 0, 0, vx::Color{1, 1, 1, 1}, false, false, 0, true);
  IItemImpl none = MakeRowItem(eItemCategory::Drug, -1);
  DrawItemRow(&none, 0, 0, vx::Color{1, 1, 1, 1}, false, false, 0, true);
  // The row gives up before its first draw, so not even the frame or the equipped mark that was
  // asked for appears.
  EXPECT_TRUE(sprites_.calls.empty());
}

TEST_F(MenuItemRowTest, IconChoice) {
  // Type 7 is the one drug with an icon of its own. The frozen and the unidentified rows use it as
  // well, to show that both states outrank that icon.
  ItemServices::getInstance().drugIconFlag = [](int32_t type) { return type == 7; };
  // Food 3 belongs to group 2; any other food gets 9, a group past the end of the icons, to
  // exercise the clamp.
  ItemServices::getInstance().foodGroup = [](int32_t type) { return type == 3 ? 2 : 9; };
  struct IconCase {
    const char* name;
    eItemCategory category;
    int16_t type;
    uint16_t flags;
    MenuFrame icon;
  };
  // An unidentified drug must look like a plain one, or its icon would give away what it is. Trap
  // 30 is the last with an icon of its own: 31 falls back to the general one that Other 50 and
  // Power also get.
  const IconCase cases[] = {
      {"frozen before anything", eItemCategory::Drug, 7, ItemStateFlags::Frozen, {426, 176, 486, 236}},
      {"plain drug", eItemCategory::Drug, 1, 0, {692, 311, 743, 362}},
      {"drug with its own icon", eItemCategory::Drug, 7, 0, {834, 346, 885, 397}},
      {"unidentified drug keeps the plain icon", eItemCategory::Drug, 7, ItemStateFlags::Unidentified,
       {692, 311, 743, 362}},
      {"food group 2", eItemCategory::Food, 3, 0, {887, 354, 938, 405}},
      {"food group out of range is clamped", eItemCategory::Food, 4, 0, {586, 311, 637, 362}},
      {"money", eItemCategory::Other, 2, 0, {1, 253, 61, 313}},
      {"mimic", eItemCategory::Other, 3, 0, {63, 253, 123, 313}},
      {"Other 9", eItemCategory::Other, 9, 0, {364, 129, 424, 189}},
      {"Other 93", eItemCategory::Other, 93, 0, {220, 466, 271, 517}},
      {"Other 90", eItemCategory::Other, 90, 0, {364, 191, 424, 251}},
      {"Other 50", eItemCategory::Other, 50, 0, {745, 311, 796, 362}},
      {"trap 5", eItemCategory::Trap, 5, 0, {230, 342, 290, 402}},
      {"trap 30", eItemCategory::Trap, 30, 0, {887, 230, 947, 290}},
      {"trap past the table", eItemCategory::Trap, 31, 0, {745, 311, 796, 362}},
      {"card", eItemCategory::Card, 0, 0, {524, 373, 575, 424}},
      {"material", eItemCategory::Material, 0, 0, {639, 311, 690, 362}},
      {"category 12 and up: Other", eItemCategory::Power, 0, 0, {745, 311, 796, 362}},
      {"plain orb", eItemCategory::Orb, 0, 0, {63, 315, 123, 375}},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.name);
    const IItemImpl item = MakeRowItem(c.category, c.type, c.flags);
    const MenuFrame icon = iconOf(item);
    EXPECT_EQ(icon.left, c.icon.left);
    EXPECT_EQ(icon.top, c.icon.top);
    EXPECT_EQ(icon.right, c.icon.right);
    EXPECT_EQ(icon.bottom, c.icon.bottom);
  }
}

TEST_F(MenuItemRowTest, EquipmentIconsFramesAndLevel) {
  CEquipImpl weapon;
  weapon.category_ = static_cast<int8_t>(eItemCategory::Weapon);
  weapon.type_ = 0;
  weapon.level_ = 0;
  EXPECT_EQ(iconOf(weapon).left, 54.0f);
  EXPECT_EQ(sprites_.calls[0].source.left, 1915.0f);  // plain frame
  EXPECT_EQ(sprites_.calls[0].source.top, 853.0f);
  weapon.equipFlags_ = EquipFlags::FixedTexture;
  EXPECT_EQ(iconOf(weapon).left, 220.0f);
  weapon.equipFlags_ = EquipFlags::RebirthSource;
  // The icon returned is not needed; the call is made to record the frame, which is then read as
  // the first draw.
  iconOf(weapon);
  EXPECT_EQ(sprites_.calls[0].source.left, 671.0f);
  // With the flag cleared, the changed frame can come from nothing but the reincarnation count.
  weapon.equipFlags_ = 0;
  weapon.reincarnations_ = 1;
  iconOf(weapon);
  EXPECT_EQ(sprites_.calls[0].source.top, 796.0f);

  CEquipImpl shield;
  shield.category_ = static_cast<int8_t>(eItemCategory::Shield);
  shield.type_ = 0;
  shield.level_ = 0;
  shield.equipFlags_ = EquipFlags::FixedHitEffect;
  EXPECT_EQ(iconOf(shield).top, 187.0f);

  // A level at its maximum (none known here) is drawn in the highlight colour,
  // the label left of the digits in the row colour.
  shield.level_ = 5;
  sprites_.calls.clear();
  DrawItemRow(&shield, 100, 200, vx::Color{1, 1, 1, 0.5f}, true, true, 0, false);
  const RecordingSpriteDraw::Call* digit = nullptr;
  const RecordingSpriteDraw::Call* label = nullptr;
  for (const auto& c : sprites_.calls) {
    // The digit is found by where it lands, 34 below the row's top at 200, and the label by where
    // it comes from on its sheet.
    if (c.destination.top == 234.0f) digit = &c;
    if (c.source.left == 2002.0f) label = &c;
  }
  // Both pointers stay null if the draw never happened, so they are checked before they are used.
  ASSERT_NE(digit, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(digit->destination.left, 152.0f);
  // The highlight for a level at its maximum is the same colour as that of a cursed name.
  EXPECT_FLOAT_EQ(digit->color.g, kCursedNameColour.g / 255.0f);
  // The digit ignores the row's alpha of 0.5 and is drawn opaque, whereas the label below follows
  // the row.
  EXPECT_EQ(digit->color.a, 1.0f);
  EXPECT_EQ(label->destination.left, 152.0f - 24.0f);
  EXPECT_EQ(label->destination.top, 237.0f);
  EXPECT_EQ(label->destination.right - label->destination.left, 31.0f);
  EXPECT_EQ(label->color.a, 0.5f);
}

TEST_F(MenuItemRowTest, UnidentifiedCursedDrugShowsTheMarkInTheUnidentifiedColour) {
  const IItemImpl drug =
      MakeRowItem(eItemCategory::Drug, 2, ItemStateFlags::Unidentified | ItemStateFlags::Cursed);
  DrawItemRow(&drug, 10, 20, vx::Color{0.5f, 1, 1, 1}, true, true, 0, false);
  bool cursedMark = false;
  for (const auto& c : sprites_.calls) {
    if (c.source.left == 997.0f && c.source.top == 59.0f) {
      cursedMark = true;
      // The mark is 34 by 34 and sits 4 right of and 23 below the row's corner: 10 + 4 = 14 and 20
      // + 23 = 43.
      EXPECT_EQ(c.destination.left, 14.0f);
      EXPECT_EQ(c.destination.top, 43.0f);
      EXPECT_EQ(c.destination.right, 48.0f);
      EXPECT_EQ(c.destination.bottom, 77.0f);
    }
  }
  EXPECT_TRUE(cursedMark);
  // The row's red of 0.5 shows through in the name. The unidentified colour wins over the cursed
  // one here, while the mark still tells of the curse.
  EXPECT_FLOAT_EQ(glyphs_[1].color[0], 0.5f);
  EXPECT_FLOAT_EQ(glyphs_[1].color[1], 0.937255f);
  EXPECT_FLOAT_EQ(glyphs_[1].color[2], 0.580392f);

  // Identified and cursed: the cursed colour; the equipped mark when asked.
  const IItemImpl known = MakeRowItem(eItemCategory::Drug, 2, ItemStateFlags::Cursed);
  sprites_.calls.clear();
  DrawItemRow(&known, 0, 0, vx::Color{1, 1, 1, 1}, true, true, 0, true);
  EXPECT_FLOAT_EQ(glyphs_[1].color[1], kCursedNameColour.g / 255.0f);
  bool equipped = false;
  // The equipped mark is known by its place on the sheet; one matching draw among them is enough.
  for (const auto& c : sprites_.calls) equipped = equipped || c.source.left == 1720.0f;
  EXPECT_TRUE(equipped);
}

}  // namespace

namespace {

bool MenuSheetRectsOverlap(float l1, float t1, float r1, float b1, const MenuFrame& f) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at 10
  // and one starting at 10 are apart, because 10 < 10 is false.
  return l1 < f.right && f.left < r1 && t1 < f.bottom && f.top < b1;
}

// The item lists' icons share the icon sheet with its own pictures, the
// page-end mark and the help bar's plate: none covers another.
TEST(MenuIconSheetTest, RowIconsLeaveTheSheetsOwnPicturesUncovered) {
  for (int i = 0; i < menuframes::RowIconCount; ++i) {
    if (i == menuframes::HelpBarCap) continue;
    const MenuFrame& icon = menuframes::kRowIcons[static_cast<size_t>(i)];
    // One unit at the right and bottom of the sheet has to stay free of icons.
    EXPECT_LE(icon.right, CommonIconSheetSize - 1) << i;
    EXPECT_LE(icon.bottom, CommonIconSheetSize - 1) << i;
    for (int sprite = 0; sprite < CommonIconCount; ++sprite) {
      const Orrin::UI::UvRect& r = CommonIconRects[static_cast<size_t>(sprite)];
      // Each icon is held against each picture of the sheet, and the message gives both numbers,
      // so a clash can be found in the two tables directly.
      EXPECT_FALSE(MenuSheetRectsOverlap(r.left, r.top, r.right, r.bottom, icon)) << "icon " << i << ", sprite " << sprite;
    }
    const Orrin::UI::UvRect& mark = messagewindowart::PageEndMark;
    EXPECT_FALSE(MenuSheetRectsOverlap(mark.left, mark.top, mark.right, mark.bottom, icon)) << i;
    const Orrin::UI::UvRect& plate = helpbarart::kPlateRect;
    EXPECT_FALSE(MenuSheetRectsOverlap(plate.left, plate.top, plate.right, plate.bottom, icon)) << i;
  }
}

}  // namespace
