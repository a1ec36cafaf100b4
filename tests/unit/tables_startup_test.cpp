// Tables complete before the first frame: text keys against the hash of their
// key texts (regular and irregular numbering), menu layouts, keyboards,
// the direction fan and the eating skill's comments.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "game/art/layouttables.h"
#include "game/actor/skilltables.h"
#include "game/files/textkeytables.h"

namespace {

using namespace Orrin::Tables;

// Hashes the key text at run time, so that the expected keys can be written as readable texts
// while the tables hold numbers.
uint32_t Key(const std::string& text) { return HashFnv1String(text.c_str()); }

// Entry i must hold the hash of the prefix followed by firstKey + i. The snatch messages begin at
// 4, so their entry 0 has the key ending in _4. The two give-up tables share one prefix and differ
// in length, so the first two keys of both are the same.
TEST(TextKeyTablesTest, RegularTablesHoldPrefixPlusIndexAtTheirLength) {
  struct Case {
    const char* prefix;
    // A span lets tables of different lengths stand in one list of cases; it refers to the table
    // and copies nothing.
    std::span<const uint32_t> table;
    size_t length;
    uint32_t firstKey;
  };
  const Case cases[] = {
      {"const_g_pszConditionName_", g_pszConditionName, 60, 0},
      {"const_g_pszConditionMessages_", g_pszConditionMessages, 60, 0},
      {"const_g_pszConditionMessagesForArea_", g_pszConditionMessagesForArea, 60, 0},
      {"const_g_pszStarvationMessage_", g_pszStarvationMessage, 4, 0},
      {"const_g_pszLandformName_", g_pszLandformName, 31, 0},
      {"const_g_pszEquipMessage_", g_pszEquipMessage, 7, 0},
      {"const_g_pszUseMessage_", g_pszUseMessage, 21, 0},
      {"const_g_pszSnatchMessage_", g_pszSnatchMessage, 4, 4},
      {"const_g_pszUnidentifiedAmuletNames_", g_pszUnidentifiedAmuletNames, 74, 0},
      {"const_g_pszUnidentifiedDrugNames_", g_pszUnidentifiedDrugNames, 101, 0},
      {"const_g_pszUnidentifiedTagNames_", g_pszUnidentifiedTagNames, 25, 0},
      {"const_g_pszUnidentifiedSukimaNames_", g_pszUnidentifiedSukimaNames, 37, 0},
      {"quillamor_pszVoracityCommonName_", quillamor_pszVoracityCommonName, 38, 0},
      {"CutInTypes_kCutInName_", CutInTypes_kCutInName, 95, 0},
      {"ItemTypes_g_pszItemCommandText_", ItemTypes_g_pszItemCommandText, 21, 0},
      {"inventory_menu_s_pszEquipCommandText_", inventory_menu_s_pszEquipCommandText, 5, 0},
      {"cashbox_menu_kLiteralText_", cashbox_menu_kLiteralText, 8, 0},
      {"extra_route_menu_pszTextLiteral_", extra_route_menu_pszTextLiteral, 6, 0},
      {"giveup_window_pszItemText_", giveup_window_pszItemText, 2, 0},
      {"giveup_window_pszItemText_", story_giveup_window_pszItemText, 3, 0},
      {"name_input_kTabCaption_", name_input_kTabCaption, 3, 0},
      {"dwimblebox_menu_kLiteralText_", dwimblebox_menu_kLiteralText, 8, 0},
      {"pazzle_select_menu_pszTextLiteral_", pazzle_select_menu_pszTextLiteral, 2, 0},
      {"restore_computer_menu_pszRootSelectionString_", restore_computer_menu_pszRootSelectionString, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // Ends the test on a wrong length, because the loop below would read past the end of a table
    // that is too short.
    ASSERT_EQ(c.table.size(), c.length);
    for (size_t i = 0; i < c.length; ++i)
      EXPECT_EQ(c.table[i], Key(c.prefix + std::to_string(i + c.firstKey))) << "entry " << i;
  }
}

// In these tables the number in the key cannot be worked out from the index alone: some entries
// have no key, some share one, and some numbers are passed over.
TEST(TextKeyTablesTest, IrregularNumberingSharesAndSkipsKeys) {
  const auto skill = [](uint32_t n) { return Key("const_g_pszSkillName_" + std::to_string(n)); };
  ASSERT_EQ(g_pszSkillName.size(), 690u);
  for (size_t id : {0, 7, 12, 19, 127, 141}) EXPECT_EQ(g_pszSkillName[id], 0u) << "skill " << id;
  // A key of 0 means no name. Six zeros were found by id above, so a total of six leaves none
  // elsewhere.
  size_t unnamed = 0;
  for (uint32_t key : g_pszSkillName) unnamed += key == 0;
  EXPECT_EQ(unnamed, 6u) << "every other skill has a name";
  struct SkillCase {
    size_t id;
    uint32_t key;
  };
  // Unnamed skills use up no number, so the numbers fall behind the ids: 18 has 0, 7 and 12 before
  // it and gets 15, and 140 has five before it and gets 135. Others leave this count, such as 259
  // with 622, or share a key, such as 293 and 568 with 439.
  const SkillCase skills[] = {{1, 0},     {6, 5},     {8, 6},     {18, 15},   {126, 122}, {140, 135},
                              {259, 622}, {292, 285}, {293, 439}, {568, 439}, {294, 542}, {569, 542},
                              {426, 324}, {579, 23},  {684, 541}, {689, 657}};
  for (const SkillCase& c : skills) EXPECT_EQ(g_pszSkillName[c.id], skill(c.key)) << "skill " << c.id;

  const auto barrage = [](uint32_t n) { return Key("const_g_pszBarrageName_" + std::to_string(n)); };
  ASSERT_EQ(g_pszBarrageName.size(), 656u);
  struct BarrageCase {
    size_t type;
    uint32_t firstKey;
  };
  // A type owns four entries in a row from 4 * type, so 656 entries are 164 types; firstKey is the
  // number of its slot 0. Type 89 still has 4 x 89 = 356, type 90 is four ahead of that rule with
  // 364, and types 96, 97, 117 and 160 share the four numbers from 388.
  const BarrageCase types[] = {{0, 0},     {89, 356},  {90, 364},  {96, 388},  {97, 388},  {117, 388},
                               {118, 392}, {124, 396}, {161, 396}, {132, 400}, {163, 400}, {160, 388},
                               {162, 20}};
  for (const BarrageCase& c : types)
    for (size_t slot = 0; slot < 4; ++slot)
      EXPECT_EQ(g_pszBarrageName[4 * c.type + slot], barrage(c.firstKey + static_cast<uint32_t>(slot)))
          << "type " << c.type << " slot " << slot;
  // 648 is 4 x 162 and 20 is 4 x 5, so type 162 has the same four names as type 5.
  for (size_t slot = 0; slot < 4; ++slot) EXPECT_EQ(g_pszBarrageName[648 + slot], g_pszBarrageName[20 + slot]);

  ASSERT_EQ(stair_menu_s_pszConfirmDialogText.size(), 10u);
  // Entry 6 repeats the key of entry 5, so number 6 is not used; from entry 7 on, number and index
  // agree again.
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(stair_menu_s_pszConfirmDialogText[i],
              Key("stair_menu_s_pszConfirmDialogText_" + std::to_string(i == 6 ? 5 : i)));

  struct SceneTitleCase {
    size_t scene;
    const char* key;
  };
  ASSERT_EQ(SceneTypes_kSceneTitle.size(), 188u);
  // For the rows up to 175 the number is the scene plus one, with at least two digits: scene 8
  // gives 09 and scene 99 gives 100. After that the order is broken: 176 and 178 have 186 and 188,
  // while 179 goes back to 177 and 187 ends at 185.
  const SceneTitleCase sceneTitles[] = {{0, "SceneTitle_01"},   {8, "SceneTitle_09"},   {9, "SceneTitle_10"},
                                        {99, "SceneTitle_100"}, {175, "SceneTitle_176"}, {176, "SceneTitle_186"},
                                        {178, "SceneTitle_188"}, {179, "SceneTitle_177"}, {187, "SceneTitle_185"}};
  for (const SceneTitleCase& c : sceneTitles) EXPECT_EQ(SceneTypes_kSceneTitle[c.scene], Key(c.key)) << c.key;

  ASSERT_EQ(g_pszUnidentifiedSpellCardNames.size(), 75u);
  // Number 45 is passed over: entry 44 has 44, entry 45 has 46, and the last entry, 74, has 75.
  for (size_t i = 0; i < 75; ++i)
    EXPECT_EQ(g_pszUnidentifiedSpellCardNames[i],
              Key("const_g_pszUnidentifiedSpellCardNames_" + std::to_string(i < 45 ? i : i + 1)));
  for (uint32_t key : g_pszUnidentifiedSpellCardNames)
    EXPECT_NE(key, Key("const_g_pszUnidentifiedSpellCardNames_45"));
}

TEST(TextKeyTablesTest, FixedKeySetsAndSizes) {
  const std::string first[] = {"ItemTypes_g_pszItemCommandText_19", "multiple_item_kLiteralText_0",
                               "multiple_item_kLiteralText_1",      "HelpBar_StorageHelp1",
                               "storage_menu_171",                  "storage_menu_170"};
  const std::string second[] = {"ItemTypes_g_pszItemCommandText_20", "multiple_item_kLiteralText_2",
                                "multiple_item_kLiteralText_1",      "HelpBar_StorageHelp1",
                                "storage_menu_171",                  "storage_menu_170"};
  // The six keys come from several prefixes, so they are compared with written lists and not built
  // from the index.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(multiple_item_kTextSet[i], Key(first[i]));
    EXPECT_EQ(multiple_item_kTextSet2[i], Key(second[i]));
    EXPECT_EQ(multiple_item_kTextSet[i] == multiple_item_kTextSet2[i], i >= 2) << "the sets differ in 0 and 1 only";
  }
  EXPECT_EQ(HelpBar_kAdventureHelpText[0], Key("HelpBar_helpAdventureNoEnd"));
  EXPECT_EQ(HelpBar_kAdventureHelpText[1], Key("HelpBar_helpAdventure"));
  EXPECT_EQ(HelpBar_kAdventureHelpText[2], Key("HelpBar_helpAdventureMARU"));

  // The literal sizes fix the order of the pools; the lines below tie each one to the length of
  // its name table, so a table that grows without its pool size, or the other way round, fails
  // here.
  EXPECT_EQ(g_unidentifiedNamePoolSize, (std::array<int32_t, 5>{74, 101, 75, 25, 37}));
  EXPECT_EQ(g_unidentifiedNamePoolSize[0], static_cast<int32_t>(g_pszUnidentifiedAmuletNames.size()));
  EXPECT_EQ(g_unidentifiedNamePoolSize[1], static_cast<int32_t>(g_pszUnidentifiedDrugNames.size()));
  EXPECT_EQ(g_unidentifiedNamePoolSize[2], static_cast<int32_t>(g_pszUnidentifiedSpellCardNames.size()));
  EXPECT_EQ(g_unidentifiedNamePoolSize[3], static_cast<int32_t>(g_pszUnidentifiedTagNames.size()));
  EXPECT_EQ(g_unidentifiedNamePoolSize[4], static_cast<int32_t>(g_pszUnidentifiedSukimaNames.size()));

  namespace P = MapLayer_kPropertyKey;
  // These words go through the same hash as the text keys, but bare, without prefix or number.
  const std::pair<uint32_t, const char*> words[] = {{P::kBlendMode, "blend_mode"}, {P::kAdd, "add"},
                                                    {P::kAlpha, "alpha"},          {P::kScreen, "screen"},
                                                    {P::kPriority, "priority"},    {P::kAbove, "above"},
                                                    {P::kBelow, "below"}};
  for (const auto& [hash, word] : words) EXPECT_EQ(hash, Key(word)) << word;
}

TEST(LayoutTablesTest, TextPositionsKeepKeyAndPoint) {
  struct Case {
    // Binds to the record inside the table, so each row of the list checks the table itself.
    const TextPosition& record;
    const char* key;
    float x, y;
  };
  const Case cases[] = {
      {confirm_window_kTextPosition[0], "confirm_window_31", 231, 292},
      {confirm_window_kTextPosition[3], "confirm_window_34", 656, 398},
      {floor_select_menu_kTextPosition[0], "floor_select_menu_27", 702, 414},
      {inventory_menu_kTextPosition[2], "inventory_menu_160", 932, 55},
      {item_desc_window_kTextPosition[1], "item_desc_window_87", 832, 665},
      {sukima_list_window_kTextPosition[0], "sukima_list_window_43", 1200, 665},
      {item_name_input_kTextPosition[0], "item_name_input_37", 800, 107},
      {storage_menu_kTextPosition[0], "storage_menu_141", 932, 56},
      {storage_menu_kCountPosition[1], "storage_menu_171", 1210, 44},
      {game_setting_window_kTextPosition[9], "game_setting_window_62", 895, 0},
      {game_setting_window_kTextPosition[16], "game_setting_window_MiniMap_Disable", 900, 0},
      // The same keys with the minimap accent menu's own coordinates.
      {minimap_accent_menu_kRow0[3], "game_setting_window_MiniMap_Disable", 1055, 680},
      {minimap_accent_menu_kRow1[1], "game_setting_window_57", 960, 650},
      {minimap_accent_menu_kRow2[2], "game_setting_window_62", 1000, 620},
      {minimap_accent_menu_kRow3[0], "game_setting_window_65", 790, 590},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.record.key, Key(c.key));
    // The expected coordinates are whole numbers that a float holds exactly, so they need no
    // tolerance.
    EXPECT_EQ(c.record.x, c.x);
    EXPECT_EQ(c.record.y, c.y);
  }
  EXPECT_EQ(std::size(game_setting_window_kTextPosition), 17u);
  // Entries 0 to 15 have the numbers 53 to 68. Entry 16 is left out because its key ends in a
  // word, as the cases above check.
  for (size_t i = 0; i < 16; ++i)
    EXPECT_EQ(game_setting_window_kTextPosition[i].key, Key("game_setting_window_" + std::to_string(53 + i)));
}

TEST(LayoutTablesTest, BoxRowsHaveTheirKeysBoxesAndAlignment) {
  // Checks one box in full. The four numbers are edges, not a size, so callers add the width to
  // the left edge and the height to the top. Word wrap has to be off in all the boxes passed here.
  const auto expectBox = [](const TextBoxLayout& box, const std::string& key, float l, float t, float r, float b,
                            uint32_t alignment) {
    SCOPED_TRACE(key);
    EXPECT_EQ(box.key, Key(key));
    EXPECT_EQ(box.left, l);
    EXPECT_EQ(box.top, t);
    EXPECT_EQ(box.right, r);
    EXPECT_EQ(box.bottom, b);
    EXPECT_EQ(box.wordWrap, 0);
    EXPECT_EQ(box.alignment, alignment);
  };
  for (int k = 0; k < 11; ++k) {
    // Columns stand 63 apart, so column 10 starts at 47 + 630 = 677. The inventory boxes are 60
    // wide and leave 3 between neighbours; the merchandise and storage boxes are 65 wide and reach
    // 2 into the next column.
    const float left = 47.0f + 63.0f * static_cast<float>(k);
    expectBox(inventory_menu_kTopRowBox[k], "inventory_menu_" + std::to_string(164 + k), left, 64, left + 60, 94, 15);
    expectBox(merchandise_menu_kTopRowBox[k], "merchandise_menu_" + std::to_string(129 + k), left, 64, left + 65,
              94, 15);
    expectBox(storage_menu_kTopRowBox[k], "storage_menu_" + std::to_string(145 + k), left, 64, left + 65, 94, 15);
  }
  expectBox(inventory_menu_kTopRowBox[10], "inventory_menu_174", 677, 64, 737, 94, 15);
  // Box 11 has a key of its own but takes the place of column 0 again, which is why the loop stops
  // before it.
  expectBox(inventory_menu_kTopRowBox[11], "inventory_menu_175", 47, 64, 107, 94, 15);

  // Boxes 2 and 3 have the same top, 577, and so the same place; the other steps are 30. Each box
  // is 26 high, and those of the storage menu sit 3 lower.
  const float tops[5] = {517, 547, 577, 577, 607};
  for (int k = 0; k < 5; ++k) {
    expectBox(inventory_menu_kStackedBox[k], "inventory_menu_" + std::to_string(150 + k), 594, tops[k], 764,
              tops[k] + 26, 12);
    expectBox(merchandise_menu_kStackedBox[k], "merchandise_menu_" + std::to_string(121 + k), 594, tops[k], 764,
              tops[k] + 26, 12);
    expectBox(storage_menu_kStackedBox[k], "storage_menu_" + std::to_string(133 + k), 594, tops[k] + 3, 764,
              tops[k] + 29, 12);
  }
}

TEST(LayoutTablesTest, KeyboardCellsSitOnTheGridAndCopyTheirGlyphs) {
  ASSERT_EQ(g_nameKeyboardCells.size(), 270u);
  ASSERT_EQ(g_passwordKeyboardCells.size(), 90u);
  for (size_t i = 0; i < g_nameKeyboardCells.size(); ++i) {
    // The 270 name cells are three pages of six rows by 15 columns. The row is taken within the
    // page: for cell 195, 195 % 90 = 15 and 15 / 15 = 1, so it opens the second row of the third
    // page.
    const int c = static_cast<int>(i % 15), r = static_cast<int>(i % 90 / 15);
    // The integer division c / 5 counts the gaps of 40 between blocks of five columns. Column 4 is
    // at 220 + 208 = 428, and column 5 at 220 + 260 + 40 = 520.
    EXPECT_EQ(g_nameKeyboardCells[i].x, static_cast<float>(220 + 52 * c + 40 * (c / 5))) << i;
    EXPECT_EQ(g_nameKeyboardCells[i].y, static_cast<float>(355 + 52 * r)) << i;
    // For char pointers EXPECT_EQ compares addresses, so the cell has to hold the very pointer of
    // the glyph table and not just an equal text.
    EXPECT_EQ(g_nameKeyboardCells[i].glyph, g_nameKeyboardGlyphs[i]) << i;
    ASSERT_NE(g_nameKeyboardCells[i].glyph, nullptr) << "every name cell has a glyph: " << i;
    // The password keyboard is a single page, laid on the same grid as the first page of the name
    // keyboard.
    if (i < 90) {
      EXPECT_EQ(g_passwordKeyboardCells[i].x, g_nameKeyboardCells[i].x);
      EXPECT_EQ(g_passwordKeyboardCells[i].y, g_nameKeyboardCells[i].y);
      EXPECT_EQ(g_passwordKeyboardCells[i].glyph, g_passwordKeyboardGlyphs[i]);
    }
  }
  EXPECT_EQ(KeyboardCellX(4), 428);
  EXPECT_EQ(KeyboardCellX(5), 520);
  EXPECT_EQ(KeyboardCellX(14), 1028);
  EXPECT_EQ(KeyboardCellY(5), 615);

  struct GlyphCase {
    int record;
    const char* glyph;
  };
  // Blank places on the name keyboard hold a full-width space and not a null pointer, so they pass
  // the check for null above. EXPECT_STREQ compares the texts here, not the addresses.
  const GlyphCase nameGlyphs[] = {
      {0, "あ"},      {36, "\u3000"}, {38, "\u3000"}, {66, "\u3000"}, {68, "\u3000"}, {89, "。"},
      {90, "ア"},     {126, "\u3000"}, {179, "。"},   {180, "A"},     {195, "F"},     {209, "0"},
      {220, "「"},    {254, "※"},    {256, "…"},    {269, "。"},
  };
  for (const GlyphCase& c : nameGlyphs)
    EXPECT_STREQ(g_nameKeyboardCells[c.record].glyph, c.glyph) << "record " << c.record;

  std::string password;
  // Password cells may lack a glyph, unlike name cells. A dash takes the place of a null pointer,
  // which must not be appended to a std::string.
  for (const KeyboardCell& cell : g_passwordKeyboardCells) password += cell.glyph ? cell.glyph : "-";
  EXPECT_EQ(password,
            "ABCDEabcde12345"
            "FGHIJfghij67890"
            "KLMNOklmno-@@@@"
            "PQRSTpqrst----@"
            "UVWXYuvwxy[----"
            "Z----z----^////");
}

TEST(LayoutTablesTest, RectangleBlocksHaveTheirSizesAndDoNotOverlap) {
  ASSERT_EQ(g_menuRectBlocks.size(), 23u);
  std::multiset<int> sizes;
  std::set<const MenuRect*> seen;
  for (const MenuRectBlock& block : g_menuRectBlocks) {
    sizes.insert(block.count);
    ASSERT_NE(block.rects, nullptr);
    // The set holds addresses, so insert answers false when a rectangle was already met, in
    // another block or in the same one.
    for (int i = 0; i < block.count; ++i) EXPECT_TRUE(seen.insert(block.rects + i).second) << "shared rectangle";
  }
  // The four counts add up to 11 + 8 + 3 + 1 = 23, which is the number of blocks, so no other size
  // can occur.
  EXPECT_EQ(sizes.count(3), 11u);
  EXPECT_EQ(sizes.count(9), 8u);
  EXPECT_EQ(sizes.count(11), 3u);
  EXPECT_EQ(sizes.count(62), 1u);
  // Writable: the menus' layout initialiser fills them.
  g_menuRectBlocks[22].rects[61] = {1, 2, 3, 4};
  // Index 61 exists only in the block of 62 rectangles. The write goes to the global table and is
  // not undone when the test ends.
  EXPECT_EQ(g_menuRectBlocks[22].rects[61].bottom, 4);
}

TEST(SkillTablesTest, DirectionFanFacesThenNeighbours) {
  // Facing offsets of the eight directions, North clockwise.
  const CellOffset facing[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(d);
    const auto& row = g_directionFan[d];
    // Adding 7 steps one direction back without a negative remainder: for North, 7 % 8 = 7, which
    // is north-west.
    const CellOffset left = facing[(d + 7) % 8], right = facing[(d + 1) % 8];
    EXPECT_EQ(row[0].dx, facing[d].dx);
    EXPECT_EQ(row[0].dy, facing[d].dy);
    // The two neighbouring directions, in the row's own order.
    const std::set<std::pair<int, int>> neighbours = {{row[1].dx, row[1].dy}, {row[2].dx, row[2].dy}};
    // Comparing sets leaves the order of the two neighbours open; the checks after the loop settle
    // it for each direction.
    EXPECT_EQ(neighbours, (std::set<std::pair<int, int>>{{left.dx, left.dy}, {right.dx, right.dy}}));
    for (int i = 3; i < 5; ++i) {
      EXPECT_EQ(row[i].dx, 0);
      EXPECT_EQ(row[i].dy, 0);
    }
  }
  // Row order as listed: North visits NW before NE, NorthEast N before E.
  EXPECT_EQ(g_directionFan[0][1].dx, -1);
  // One coordinate is enough where the pair is already known: the neighbours of NorthEast are N
  // (0,-1) and E (1,0), so a dy of -1 means N. Rows 0 to 3 list the anticlockwise neighbour first.
  EXPECT_EQ(g_directionFan[1][1].dy, -1);
  EXPECT_EQ(g_directionFan[2][1].dy, -1);
  EXPECT_EQ(g_directionFan[3][1].dx, 1);
  EXPECT_EQ(g_directionFan[3][1].dy, 0);
  // From South on, the clockwise neighbour comes first: SW for South, W for SouthWest, NW for West
  // and N for NorthWest.
  EXPECT_EQ(g_directionFan[4][1].dx, -1);
  EXPECT_EQ(g_directionFan[5][1].dy, 0);
  EXPECT_EQ(g_directionFan[6][1].dy, -1);
  EXPECT_EQ(g_directionFan[7][1].dx, 0);
}

TEST(SkillTablesTest, VoracityCommentsMatchTheirActorTypes) {
  ASSERT_EQ(quillamor_kVoracityComment.size(), 56u);
  for (size_t k = 0; k < 56; ++k) {
    const VoracityComment& record = quillamor_kVoracityComment[k];
    // The 56 records have consecutive numbers, from quillamor_104 to quillamor_159.
    EXPECT_EQ(record.key, Key("quillamor_" + std::to_string(104 + k))) << k;
    // The count has to be within 1 to 7 before it is used as an index below. The types fill the
    // front of the array and zeros the rest.
    ASSERT_GE(record.count, 1) << k;
    ASSERT_LE(record.count, 7) << k;
    for (int i = record.count; i < 7; ++i) EXPECT_EQ(record.actorTypes[i], 0) << k;
  }
  // Keeps the order of the numbers it is given. The results are compared as vectors, so the
  // comments have to come in table order, without extras or repeats.
  const auto keys = [](std::initializer_list<int> numbers) {
    std::vector<uint32_t> out;
    for (int n : numbers) out.push_back(Key("quillamor_" + std::to_string(n)));
    return out;
  };
  EXPECT_EQ(VoracityCommentsFor(73), keys({137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147}));
  EXPECT_EQ(VoracityCommentsFor(18), keys({123, 124, 132}));
  EXPECT_EQ(VoracityCommentsFor(40), keys({113, 121, 122}));
  EXPECT_EQ(VoracityCommentsFor(32).size(), 12u);
  // Comment 132 also appears in the list for type 18: one comment can serve several actor types.
  EXPECT_EQ(VoracityCommentsFor(8), keys({132}));
  EXPECT_TRUE(VoracityCommentsFor(1).empty());
  // 0 is also what fills the free places, so a search that ignored count would match each record
  // with fewer than seven types.
  EXPECT_TRUE(VoracityCommentsFor(0).empty()) << "unused type slots never match";
}

}  // namespace

#include "game/state/startupcontainers.h"

namespace {

TEST(StartupContainersTest, StartEmptyWithTheirShape) {
  KeyConfigNameMaps& maps = Orrin::Tables::keyConfigNameMaps();
  // Compares addresses: both calls have to give the same object, or names stored through one would
  // be missing from the other.
  EXPECT_EQ(&maps, &Orrin::Tables::keyConfigNameMaps()) << "one set of maps for the process";
  // Pointers, so that the loop looks at the real maps; a copy need not have the same number of
  // buckets.
  for (const KeyConfigNameMaps::Map* map : {&maps.deviceKinds, &maps.actions, &maps.padButtons, &maps.keys}) {
    EXPECT_TRUE(map->empty());
    EXPECT_EQ(map->max_load_factor(), 1.0f);
    // A hash map may round a requested bucket count up, so the initial number is a lower bound.
    EXPECT_GE(map->bucket_count(), KeyConfigNameMaps::kInitialBuckets);
  }
  const ItemCaptionTables& captions = Orrin::Tables::itemCaptionTables();
  // The outer table has its 15 places from the start, so a category can be indexed before it has
  // any captions.
  EXPECT_EQ(captions.size(), 15u);
  for (const auto& category : captions) EXPECT_TRUE(category.empty());
  EXPECT_TRUE(Orrin::Tables::emptyStatusText().empty());
}

}  // namespace
