// The encyclopedia's list pages over a small item database and generated
// orb records: items once per rank of equipment, what an item not obtained
// hides (name, picture, orbs), the pictures of each group and one outside
// it, the list cursor's wraps and pages, the tab and cursor kept between
// visits, an empty tab, an expired entry; the orbs' equipment marks, their
// description window and the keys of one event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/itemdictionary.h"
#include "game/ui/dictionary/orbdictionary.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uigrid.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/menu_services.h"
#include "support/ui_font.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;
using namespace Orrin::UI::DictionaryUIObject;

// The time step that Frame passes to each tree update, so a script's length is counted in frames
// and not in real time.
constexpr float kListFrame = 1.0f / 60.0f;
// SetUp registers this text under the unknown-name key, so a masked row must match it exactly.
constexpr const char* kListUnknown = "???";

// Every line is closed with "|", which makes line breaks part of the comparison: a reading above a
// caption gives "stik|Rank zero|", one line gives "Stick|", and a label with no lines gives an
// empty string.
std::string ListText(const TextLabel* label) {
  std::string text;
  for (const std::string& line : label->GetLines()) text += line + "|";
  return text;
}

// The sample of the item database: weapon 0 in three ranks (pictures 3, 4
// and 99, which group 6 lacks), weapon 1 in one without a picture; `shields`
// shields of one rank each; amulet 0 with orb 3; every food, drug and other
// kind (food 0 with orbs 1 and 2); no materials' names.
std::vector<std::string> ListItemChunks(int shields, bool withAmulet) {
  // The scripts appended below only fill Desc and CaptionDesc, so they must follow the text
  // already in these chunks. Lua counts from 1 and the game from 0: Desc[1] is type 0, and
  // CaptionDesc[1][2] is category 0, type 1.
  std::vector<std::string> chunks = EmptyItemDescChunks();
  // Every type is emptied first, so the weapon tab holds only what is set here: three ranks of
  // type 0 and one of type 1, four rows together.
  chunks[0] += "for i = 1, #Desc do Desc[i] = {} end\n"
               "Desc[1] = { { order = 1, tex = 3 }, { order = 2, tex = 4 }, { order = 3, tex = 99 } }\n"
               "Desc[2] = { { order = 4 } }\n";
  // The order values rise with the type (101, 102 and so on), which keeps the shields listed by
  // type.
  chunks[1] += "for i = 1, #Desc do Desc[i] = {} end\nfor i = 1, " + std::to_string(shields) +
               " do Desc[i] = { { order = 100 + i, tex = 1 } } end\n";
  chunks[2] += "for i = 1, #Desc do Desc[i] = {} end\n";
  if (withAmulet) chunks[2] += "Desc[1] = { { order = 200, orbs = { 3 } } }\n";
  // Food has no ranks, so an entry is the record itself and not a list of records; its caption
  // below has the same flat shape.
  chunks[3] += "for i = 2, #Desc do Desc[i] = { order = 10 } end\nDesc[1] = { order = 1, orbs = { 1, 2 } }\n";
  // Only rank zero of the first weapon has a reading (yomi). The others show whether the
  // description does without that line.
  chunks[12] +=
      "CaptionDesc[1][1] = { { name = 'Stick', yomi = 'stik', caption = 'Rank zero' },"
      " { name = 'Stick+', caption = 'Rank one' }, { name = 'Stick++', caption = 'Rank two' } }\n"
      "CaptionDesc[1][2] = { { name = 'Club', caption = 'heavy knotted oak that swings slow and lands hard on "
      "whatever stands before it' } }\n"
      "CaptionDesc[3][1] = { { name = 'Charm', caption = 'Lucky' } }\n"
      "CaptionDesc[4][1] = { name = 'Bun', caption = 'Soft' }\n"
      "CaptionDesc[10][1] = { name = 'Coin', caption = 'Round' }\n";
  return chunks;
}

// An orb record of the generated table.
std::string ListOrbRow(int no, int flag, const std::string& caption) {
  // The caption goes unescaped into a quoted Lua string, so it must hold no quote and no real line
  // break. The comma at the end lets rows be joined and put between the braces by LoadOrbs.
  return "{ no = " + std::to_string(no) + ", type = 1, target = 0, flag = " + std::to_string(flag) + ", name = \"Orb" +
         std::to_string(no) + "\", caption = \"" + caption + "\" },";
}

// `n` lines "1" to "n", each ended by a line break.
std::string ListLines(int n) {
  std::string text;
  // A backslash and an "n" are written, not a line break, because the text ends up inside a quoted
  // Lua string, where the script turns the pair into a break.
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\\n";
  return text;
}

// Drives a whole dictionary tree through scripted keys. A test loads its tables, marks items as
// obtained, then calls Build, Open and Play in that order, and reads the result from the widgets.
// Services and DictionaryDesc are process-wide, so whatever SetUp and the loaders put there is
// taken out again in TearDown.
class DictionaryListsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    menu_.install();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    GameServices::getInstance().gameData = &game_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"DictionaryRoot_Item", "Items"},
        {"DictionaryRoot_Orb", "Orbs"},
        {"ObbertFusionNameLabel_kUnknownName_0", kListUnknown},
        {"ObbertFusionCombineTab_kCombineTabName_1", "Weapon"},
        {"ObbertFusionCombineTab_kCombineTabName_0", "Orb"},
    }));
    // Group 6's pictures 3 and 4 and group 7's 1; 99 is outside the group.
    store_.addresses[{6, 3}] = store_.entry(0);
    store_.addresses[{6, 4}] = store_.entry(1);
    store_.addresses[{7, 1}] = store_.entry(2);
    // This size is what the picture's frame is compared with later. Only entry 0 gets a texture;
    // entries 1 and 2 can be found by address but have none loaded.
    texture_.setSize(64, 48);
    store_.textures[store_.entry(0)] = &texture_;
  }
  void TearDown() override {
    // The tree goes first, while the tables, items and services its pages use still exist. The
    // game data pointer is cleared because it points at a member of this fixture.
    tree_.Destroy();
    DictionaryDesc::GetInstance().Clear();
    items_.reset();
    GameServices::getInstance().gameData = nullptr;
    menu_.remove();
    UITest::TearDown();
  }

  // The item database, then the dictionary over it (which lists its items).
  void LoadItems(int shields = 2, bool withAmulet = true, const std::string& tables = "") {
    // A test may load twice, so the earlier database is dropped before the new one is read.
    items_.reset();
    ASSERT_TRUE(items_.load(ListItemChunks(shields, withAmulet), 0));
    // One chunk for each dictionary table, all empty but the first, which takes the optional black
    // list.
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    chunks[0] = tables;
    ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  }
  void LoadOrbs(const std::string& rows) {
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    // An empty `rows` still defines the table, as one without entries.
    chunks[5] = "orb_dictionary = {" + rows + "}";
    ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  }
  // Call this before the page is opened, or reopen it afterwards: the rows take up the change on
  // the next visit. Categories without an equipment record ignore `bestRank`. For equipment it is
  // the highest known rank, so 0 leaves ranks 1 and 2 unknown.
  void Obtain(int category, int type, int bestRank = 0) {
    game_.SetItemFlag(category, type);
    if (EquipmentProgress* record = game_.GetItemRecord(category, type)) record->bestRank = static_cast<uint32_t>(bestRank);
  }
  // The fixture never deletes root_ itself. After tree_.Destroy() the pointer must not be used
  // until another Build has set it.
  void Build() {
    root_ = new DictionaryRoot();
    tree_.SetRoot(root_);
    // One frame without keys lets the tree update and draw before the first input arrives.
    Frame();
  }
  void Frame(const std::set<int>& held = {}) {
    // The keys are set before the update, so the tree reacts to them in this same frame.
    menu_.keys.frame(held);
    tree_.Update(kListFrame);
    tree_.Draw();
  }
  // A script is a row of held-key sets, where "-" holds nothing and "+" joins keys held together.
  // A set with keys lasts two frames, so "down -" takes three. The second frame shows that holding
  // a key does not repeat it, and the "-" releases it so that the same key can be pressed anew.
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      Frame(held);
      if (!held.empty()) Frame(held);
    }
  }
  // Counts down from the root's first entry, so it is meant for a root just built. For category 2
  // it plays "- down - down - ok -".
  void Open(int category) {
    std::string script = "-";
    for (int i = 0; i < category; ++i) script += " down -";
    Play(script + " ok -");
    ASSERT_TRUE(root_->IsPageOpen());
  }
  // The root's cursor stays on the entry that was left, so "ok" alone opens the same page again.
  void Reopen() {
    Play("cancel -");
    ASSERT_FALSE(root_->IsPageOpen());
    Play("ok -");
    ASSERT_TRUE(root_->IsPageOpen());
  }
  // The cast is unchecked and relies on the root holding this page type under the category. Build
  // must have run.
  ItemDictionary& Items() { return *static_cast<ItemDictionary*>(root_->GetPage(ItemCategory)); }
  // Looks up the current tab on every call, so the result changes after a tab key; a reference
  // kept from before would still mean the old tab.
  ItemTab& Tab() { return *Items().GetTab(Items().GetCurrentTab()); }
  ItemInfo& Pane() { return *Items().GetInfo(); }
  OrbDictionary& Orbs() { return *static_cast<OrbDictionary*>(root_->GetPage(OrbCategory)); }
  OrbInfo& OrbPane() { return *Orbs().GetInfo(); }
  // The shown rows' names, "*" before the one under the cursor.
  template <class T>
  std::vector<std::string> Rows(T& tab) {
    std::vector<std::string> names;
    for (int i = 0; i < kDictListRows; ++i) {
      const DictListRow* row = tab.GetRow(i);
      // Rows beyond the end of a short list are inactive and left out, so the size of the result
      // is the number of rows shown. Index 0 is the entry at the tab's top, not the list's first.
      if (!row->IsActive()) continue;
      names.push_back((row->GetCursorBar()->GetAlpha() == 1.0f ? "*" : "") + ListText(row->GetNameLabel()));
    }
    return names;
  }

  MenuTestServices menu_;
  ScopedConstTexts texts_;
  ScriptManager scripts_;
  LoadedItemDatabase items_;
  PlayRecord play_;
  // Built from play_, which therefore has to be declared before it.
  GameData game_{play_, [] { return 1u; }};
  vx::null::NullTexture texture_{1};
  UITree tree_;
  DictionaryRoot* root_ = nullptr;
};

// ---- items -----------------------------------------------------------------

TEST_F(DictionaryListsTest, AWeaponShowsEachRankAndTheRanksNotRecordedAreUnknownInRowAndPane) {
  LoadItems();
  Obtain(0, 0, 0);
  Build();
  Open(ItemCategory);
  EXPECT_EQ(Items().GetCurrentTab(), 0);
  EXPECT_EQ(Tab().GetLabel()->GetLines(), std::vector<std::string>{"Weapon"});
  // Three ranks of weapon 0, then weapon 1. The club has a name in the tables, but it was not
  // obtained and is masked too.
  EXPECT_EQ(Rows(Tab()), (std::vector<std::string>{"*Stick|", "???|", "???|", "???|"}));
  struct Step {
    const char* keys;
    const char* name;
    const char* description;
    TextureEntry* picture;  // held by the pane
    float shade;            // of the picture: white obtained, black not
  };
  // The steps build on each other: each starts where the previous one left the cursor.
  const Step steps[] = {
      {"-", "Stick|", "stik|Rank zero|", store_.entry(0), 1.0f},
      {"down", "???|", "???|", store_.entry(1), 0.0f},
      // Picture 99 is outside group 6: the previous one stays.
      {"down", "???|", "???|", store_.entry(1), 0.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    Play(std::string(step.keys) + " -");
    EXPECT_EQ(ListText(Pane().GetNameLabel()), step.name);
    EXPECT_EQ(ListText(Pane().GetDescriptionLabel()), step.description);
    EXPECT_EQ(Pane().GetPictureTexture(), step.picture);
    EXPECT_TRUE(Pane().GetPicture()->IsVisible());
    EXPECT_EQ(Pane().GetPicture()->GetColorR(), step.shade);
    // The plate lies lowest when a picture is shown above it. Without a picture it moves up, to
    // 160 below an orb row and to 120 with nothing above.
    EXPECT_EQ(Pane().GetDescriptionPlate()->GetLocalY(), 370.0f);
  }
  // The last step asked for picture 99 although it has no address, so that request is the newest
  // one in the store.
  EXPECT_EQ(store_.requests.back(), "6,99,1") << "the pictures are queued loads of group 6 + category";
  // The first picture covers its whole texture.
  Play("up - up -");
  // Two steps up lead back to rank zero, whose picture is the one entry with a loaded texture, 64
  // by 48.
  ASSERT_EQ(Pane().GetPicture()->frames_.size(), 1u);
  EXPECT_EQ(Pane().GetPicture()->frames_[0].right, 64.0f);
  EXPECT_EQ(Pane().GetPicture()->frames_[0].bottom, 48.0f);
  // Rank 1 recorded: known from the next visit.
  Obtain(0, 0, 1);
  Reopen();
  EXPECT_EQ(Rows(Tab()), (std::vector<std::string>{"*Stick|", "Stick+|", "???|", "???|"}));
  Play("down -");
  EXPECT_EQ(ListText(Pane().GetDescriptionLabel()), "Rank one|") << "no reading: the caption alone";
}

// A caption longer than the plate is wide goes on over more lines, each
// within the plate (the label's box), broken between words.
TEST_F(DictionaryListsTest, ALongDescriptionWrapsWithinItsPlate) {
  // Wrapping measures the text: the labels take a font of known widths.
  orrin::test::UITestFont font;
  ASSERT_NO_FATAL_FAILURE(font.load());
  // Copies the shared font slots and puts them back in its destructor, which also runs when an
  // ASSERT leaves the test early. It is declared after `font` and so destroyed before it, which
  // means the slots never outlive the font they point to.
  struct KeptFonts {
    decltype(UIServices::getInstance().fonts) fonts = UIServices::getInstance().fonts;
    ~KeptFonts() { UIServices::getInstance().fonts = fonts; }
  } kept;
  // Done before Build, so that the labels are created with this font.
  for (auto& slot : UIServices::getInstance().fonts) slot = &font.font;
  LoadItems();
  Obtain(0, 1);
  Build();
  Open(ItemCategory);
  Play("up -");  // the club, the tab's last entry
  const TextLabel& label = *Pane().GetDescriptionLabel();
  // With a single line the checks below would hold without any wrapping.
  ASSERT_GE(label.GetLines().size(), 2u) << ListText(&label);
  // Two comparisons form a chain: the text fits the label's box, and the box is no wider than the
  // plate's description area.
  const float box = label.LocalRect().maxX - label.LocalRect().minX;
  EXPECT_LE(label.GetTextRect().maxX, box);
  EXPECT_LE(box, dictionaryart::kDicDescription.right - dictionaryart::kDicDescription.left);
  // Joining the lines with single spaces must give back the caption, which shows that no word was
  // split, lost or repeated at a break.
  std::string joined;
  for (const std::string& line : label.GetLines()) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "heavy knotted oak that swings slow and lands hard on whatever stands before it");
  tree_.Destroy();  // before the font goes
}

TEST_F(DictionaryListsTest, TheOrbsOfAKindAreMaskedUntilItIsObtainedAndThePlateFollowsThePicture) {
  LoadItems();
  // Only the food is obtained, so the amulet's orb must be masked while the food's two are shown
  // in full.
  Obtain(3, 0);
  Build();
  Open(ItemCategory);
  struct Case {
    const char* keys;  // from the weapon tab
    std::string name;
    size_t orbs;  // shown orb icons; none: the orb row hidden
    bool masked;
    float plateY;
  };
  // Tab numbers are not category numbers: food is category 3 but lies six tabs to the right. Two
  // tabs to the left of tab 0 is tab 8, by way of the last tab, 9.
  const Case cases[] = {
      {"tabright - tabright", kListUnknown, 1, true, 160.0f},  // amulet 0, not obtained
      {"tabright - tabright - tabright - tabright - tabright - tabright", "Bun", 2, false, 160.0f},  // food 0
      {"tableft - tableft", std::string(kListUnknown), 0, false, 120.0f},  // other 0: no orbs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The page remembers its tab between visits, so reopening alone does not lead back to the
    // weapons; the loop below turns the tabs until it is there.
    Play("cancel - ok -");
    while (Items().GetCurrentTab() != 0) Play("tabright -");
    Play(std::string(c.keys) + " -");
    EXPECT_EQ(ListText(Pane().GetNameLabel()), c.name + "|");
    EXPECT_FALSE(Pane().GetPicture()->IsVisible());
    EXPECT_EQ(Pane().GetDescriptionPlate()->GetLocalY(), c.plateY);
    ObbertFusionOrbRow& row = *Pane().GetOrbTable()->GetOrbSlots();
    EXPECT_FALSE(Pane().GetOrbTable()->GetAbilities()->IsActive()) << "no item of its own";
    // Fatal, because the icons are only worth checking if the row's own state is right.
    ASSERT_EQ(row.IsActive(), c.orbs > 0);
    for (int i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
      ObbertFusionOrb& orb = *row.GetIcon(i);
      ASSERT_EQ(orb.IsActive(), static_cast<size_t>(i) < c.orbs) << i;
      if (!orb.IsActive()) continue;
      // A masked orb keeps its icon, drawn black, and loses only its text, so the number of orbs
      // can still be seen.
      EXPECT_EQ(orb.GetText()->IsActive(), !c.masked);
      EXPECT_EQ(orb.GetIcon()->GetColorR(), c.masked ? 0.0f : 1.0f);
    }
  }
  EXPECT_EQ(Items().GetCurrentTab(), 8) << "other items are on tab 8, the orbs having their own page";
}

TEST_F(DictionaryListsTest, TheCursorWrapsBothWaysAndPagesByTen) {
  LoadItems(25);
  Build();
  Open(ItemCategory);
  Play("tabright -");
  ASSERT_EQ(Tab().count, 25);
  // Ten of the 25 entries are visible: 10 / 25 = 0.4.
  EXPECT_FLOAT_EQ(Tab().GetScrollBar()->GetThumbRatio(), 0.4f);
  struct Step {
    const char* keys;
    int top;
    int cursor;
  };
  // Paging moves the top and the cursor by ten, each held within its own range. From 10/10,
  // "right" would give 20/20, but the top stops at 25 - 10 = 15; the next one stops the cursor at
  // 24. Going back, 15/24 becomes 5/14, then 0/4, then 0/0. Single steps scroll only when the
  // cursor leaves the window: the tenth "down" puts it on 10 and the top on 1.
  const Step steps[] = {
      {"right", 10, 10}, {"right", 15, 20}, {"right", 15, 24}, {"right", 15, 24},  // page down
      {"down", 0, 0},                                                               // wraps to the top
      {"up", 15, 24},                                                               // and to the last page
      {"left", 5, 14},   {"left", 0, 4},    {"left", 0, 0},                         // page up
      {"down - down - down - down - down - down - down - down - down - down", 1, 10},
      {"up - up - up - up - up - up - up - up - up - up", 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    // Cleared for each step, so that the sound found below belongs to this step.
    menu_.sounds.played.clear();
    Play(std::string(step.keys) + " -");
    EXPECT_EQ(Tab().top, step.top);
    EXPECT_EQ(Tab().cursor, step.cursor);
    EXPECT_EQ(menu_.sounds.played.back(), SoundCursor) << "also when nothing moved";
    const std::vector<std::string> rows = Rows(Tab());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[static_cast<size_t>(step.cursor - step.top)][0], '*');
    // The top can go no further than 15, so the position runs from 0 to 1: a top of 5 gives one
    // third.
    EXPECT_FLOAT_EQ(Tab().GetScrollBar()->GetScrollPosition(), static_cast<float>(step.top) / 15.0f);
  }
}

TEST_F(DictionaryListsTest, ReopeningKeepsTheTabAndCursorUnlessTheListGrewShorter) {
  LoadItems(25);
  Build();
  Open(ItemCategory);
  // One tab to the shields, then two pages down: cursor 10, then 20, with the top held at 15.
  Play("tabright - right - right -");
  ASSERT_EQ(Tab().cursor, 20);
  Reopen();
  EXPECT_EQ(Items().GetCurrentTab(), 1);
  EXPECT_EQ(Tab().cursor, 20);
  EXPECT_EQ(Tab().top, 15);
  EXPECT_EQ(Tab().GetState(), DictListTab::Selected);
  EXPECT_EQ(Items().GetTab(0)->GetState(), DictListTab::NotSelected);
  EXPECT_FALSE(Items().GetTab(0)->GetListGrid()->IsActive());
  // Shields 11 to 25 black-listed: ten left, the cursor back to the first.
  std::string blackList = "item_black_list_dictionary = {";
  // Types count from 0 here, so 10 to 24 are the last fifteen shields. The table is left open,
  // since it is closed in two different ways below.
  for (int type = 10; type < 25; ++type) blackList += "{ category = 1, type = " + std::to_string(type) + " },";
  // The old tree is taken down before its item database is replaced. The new one starts with fresh
  // cursors.
  tree_.Destroy();
  LoadItems(25, true, blackList + "}");
  Build();
  Open(ItemCategory);
  Play("tabright -");
  // The first press goes from 0 to the last entry, 9, and the second has nowhere further to go.
  Play("right - right -");
  EXPECT_EQ(Tab().cursor, 9) << "a list that fits: page down goes to its last entry";
  DictionaryDesc::GetInstance().Clear();
  std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
  // Takes out one more shield while the page is open. Nine are left, with indexes 0 to 8, so the
  // remembered cursor 9 no longer fits.
  chunks[0] = blackList + "{ category = 1, type = 5 } }";
  ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  Reopen();
  EXPECT_EQ(Tab().count, 9);
  EXPECT_EQ(Tab().cursor, 0);
  EXPECT_EQ(Tab().top, 0);
}

TEST_F(DictionaryListsTest, AnEmptyTabShowsNoRowsAFullThumbAndNoPaneAndItsCursorKeysAreSilent) {
  // Without the amulet its category has no entries at all, which makes tab 2 the empty one.
  LoadItems(2, false);
  Build();
  Open(ItemCategory);
  menu_.sounds.played.clear();
  Play("tabright - tabright -");
  ASSERT_EQ(Items().GetCurrentTab(), 2);
  // One sound for each tab change, also for the one that arrives at the empty tab.
  EXPECT_EQ(menu_.sounds.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
  EXPECT_EQ(Tab().count, 0);
  EXPECT_TRUE(Rows(Tab()).empty());
  EXPECT_EQ(Tab().GetScrollBar()->GetThumbRatio(), 1.0f);
  EXPECT_FALSE(Pane().IsActive());
  menu_.sounds.played.clear();
  Play("down - up - left - right -");
  EXPECT_TRUE(menu_.sounds.played.empty());
  // Left from the first tab wraps to the last.
  Play("tableft - tableft - tableft -");
  EXPECT_EQ(Items().GetCurrentTab(), 9);
}

TEST_F(DictionaryListsTest, AnExpiredEntryHidesThePaneAndLeavesItsRowAlone) {
  LoadItems();
  Obtain(0, 0, 0);
  Build();
  Open(ItemCategory);
  ASSERT_TRUE(Pane().IsActive());
  // Empties the tables under an open page, so the entry that the next "down" moves to can no
  // longer be found.
  DictionaryDesc::GetInstance().Clear();
  Play("down -");
  EXPECT_FALSE(Pane().IsActive());
  EXPECT_EQ(Rows(Tab()), (std::vector<std::string>{"*Stick|", "???|", "???|", "???|"}))
      << "the rows keep what they showed";
  Play("cancel -");
  EXPECT_EQ(Pane().GetPictureTexture(), nullptr) << "leaving the page lets the picture go";
}

// ---- orbs ------------------------------------------------------------------

TEST_F(DictionaryListsTest, AnOrbsFlagMarksTheEquipmentKindsThatTakeIt) {
  std::string rows;
  // Flags 0 to 7 are all combinations of three bits, and the orb's number is its flag plus one.
  // Orb6 has flag 5, binary 101: bits 0 and 2 show the set mark and bit 1 the clear mark.
  for (int flag = 0; flag < 8; ++flag) rows += ListOrbRow(flag + 1, flag, "x");
  LoadOrbs(rows);
  Build();
  Open(OrbCategory);
  EXPECT_EQ(Orbs().GetTab()->GetState(), DictListTab::Selected);
  for (int flag = 0; flag < 8; ++flag) {
    SCOPED_TRACE(flag);
    EXPECT_EQ(ListText(OrbPane().GetNameLabel()), "Orb" + std::to_string(flag + 1) + "|");
    for (int bit = 0; bit < OrbInfo::kEquipKinds; ++bit) {
      const bool takes = (flag & (1 << bit)) != 0;
      EXPECT_EQ(OrbPane().GetSetMark(bit)->IsVisible(), takes) << bit;
      EXPECT_EQ(OrbPane().GetClearMark(bit)->IsVisible(), !takes) << bit;
    }
    Play("down -");
  }
}

TEST_F(DictionaryListsTest, AnOrbDescriptionShowsFourteenLinesAndScrollsOnlyWithoutACursorKey) {
  // The three captions cover the window's limits: 14 lines just fit, 15 need a single scroll step,
  // and one line is shorter than the window.
  LoadOrbs(ListOrbRow(1, 5, ListLines(14)) + ListOrbRow(2, 0, ListLines(15)) + ListOrbRow(3, 0, "a"));
  Build();
  Open(OrbCategory);
  EXPECT_EQ(OrbPane().GetLines().size(), 14u);
  EXPECT_FALSE(OrbPane().GetUpArrow()->IsVisible());
  EXPECT_FALSE(OrbPane().GetDownArrow()->IsVisible());
  EXPECT_FALSE(OrbPane().GetHelpBar()->IsVisible());
  Play("down -");
  EXPECT_TRUE(OrbPane().GetDownArrow()->IsVisible());
  EXPECT_TRUE(OrbPane().GetHelpBar()->IsVisible());
  menu_.sounds.played.clear();
  Play("scrolldown - f1 -");
  EXPECT_EQ(OrbPane().GetTop(), 1) << "one step for fifteen lines";
  EXPECT_FALSE(OrbPane().GetDownArrow()->IsVisible());
  EXPECT_TRUE(OrbPane().GetUpArrow()->IsVisible());
  EXPECT_EQ(ListText(OrbPane().GetDescriptionLabel()), "2|3|4|5|6|7|8|9|10|11|12|13|14|15|");
  EXPECT_TRUE(menu_.sounds.played.empty()) << "scrolling is silent";
  // A cursor key with a scroll key in one event: the cursor moves, the scroll is dropped.
  Play("up+scrollup -");
  EXPECT_EQ(Orbs().GetTab()->cursor, 0);
  Play("down+scrolldown -");
  EXPECT_EQ(Orbs().GetTab()->cursor, 1);
  // This orb has fifteen lines and could scroll by one, so a top of 0 also proves that the scroll
  // key in the same event had no effect.
  EXPECT_EQ(OrbPane().GetTop(), 0) << "the new orb's description from its top";
  // The tab keys only refresh, with the cursor sound.
  menu_.sounds.played.clear();
  Play("tableft - tabright -");
  EXPECT_EQ(Orbs().GetTab()->cursor, 1);
  EXPECT_EQ(menu_.sounds.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
  // The cursor survives a visit.
  Play("down -");
  Reopen();
  EXPECT_EQ(Orbs().GetTab()->cursor, 2);
  EXPECT_EQ(Rows(*Orbs().GetTab()), (std::vector<std::string>{"Orb1|", "Orb2|", "*Orb3|"}));
}

// The up arrow lies on the description plate: it is drawn after it (the
// tree draws a node's children in the order they are walked).
TEST_F(DictionaryListsTest, TheOrbPanesArrowsAreDrawnOverItsDescriptionPlate) {
  LoadOrbs(ListOrbRow(1, 0, ListLines(15)));
  Build();
  Open(OrbCategory);
  // Collects everything below the pane in walking order. GetNextSkipChildren gives the first node
  // after the pane's whole subtree, which is where the walk has to end.
  std::vector<const UIObject*> order;
  const UIObject& pane = OrbPane();
  for (const UIObject* node = pane.GetFirstChild(); node != nullptr && node != pane.GetNextSkipChildren();
       node = node->GetNext()) {
    order.push_back(node);
  }
  const auto at = [&](const UIObject* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
  // A node that is not found gets the index order.size(), so this makes sure that the plate really
  // is in the walk before the arrows are compared with it.
  ASSERT_LT(at(OrbPane().GetDescriptionPlate()), static_cast<std::ptrdiff_t>(order.size()));
  EXPECT_GT(at(OrbPane().GetUpArrow()), at(OrbPane().GetDescriptionPlate()));
  EXPECT_GT(at(OrbPane().GetDownArrow()), at(OrbPane().GetDescriptionPlate()));
}

TEST_F(DictionaryListsTest, AnEmptyOrbTableShowsNothingAndItsKeysAreSilent) {
  LoadOrbs("");
  Build();
  Open(OrbCategory);
  EXPECT_TRUE(Rows(*Orbs().GetTab()).empty());
  EXPECT_EQ(Orbs().GetTab()->GetScrollBar()->GetThumbRatio(), 1.0f);
  EXPECT_FALSE(OrbPane().IsActive());
  menu_.sounds.played.clear();
  // All four cursor keys and a scroll key are tried, since none of them has an entry to act on.
  Play("down - up - left - right - scrolldown -");
  EXPECT_TRUE(menu_.sounds.played.empty());
  // Having no entries must not keep the page from being left.
  Play("cancel -");
  EXPECT_FALSE(root_->IsPageOpen());
}

}  // namespace
}  // namespace orrin::test
