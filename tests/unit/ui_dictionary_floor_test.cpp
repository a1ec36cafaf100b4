// The encyclopedia's landform and trap pages over generated records: one
// page or two, no records at all (the tab keys still turn to page -1 and
// back), icons of -1 or outside their sheets, captions of eight and nine
// lines and with an empty line, empty danger, vanishing and seal texts, a
// trap type without an item text; and the live landform: made afresh for
// each selection, none without a floor or for a type outside the table,
// animated by the updates and drawn at the node's scale without keeping it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/item.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/startupcontainers.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/landformdictionary.h"
#include "game/ui/dictionary/trapdictionary.h"
#include "game/ui/helpbar.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/fake_texture_source.h"
#include "support/menu_services.h"
#include "support/recording_sprite_draw.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;
using namespace Orrin::UI::DictionaryUIObject;

// The default step of Frame; a test that needs a visible jump in an animation passes a longer one.
constexpr float kFloorFrame = 1.0f / 60.0f;

// Puts a bar after each line, so a label without lines gives "" while one holding a single empty
// line would give "|".
std::string FloorText(const TextLabel* label) {
  std::string text;
  for (const std::string& line : label->GetLines()) text += line + "|";
  return text;
}

// Serves both sides of the comparisons, so the decimals that to_string adds to a float do not
// matter.
std::string FloorRect(const UvRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
// The sheet rectangle a sprite shows.
std::string FloorFrameOf(const UISprite* sprite) {
  // A word that no rectangle's text can equal, so a sprite without a frame fails a comparison
  // instead of reading front() of an empty list.
  if (sprite->frames_.empty()) return "none";
  const SpriteFrame& f = sprite->frames_.front();
  return FloorRect(UvRect{f.left, f.top, f.right, f.bottom});
}

// Writes one record in script syntax. The caption goes between the quotes unescaped: a backslash
// and n in it become a line break when the script is read, and a quote would end the string early.
// The trailing comma lets rows be strung together.
std::string FloorLandformRow(int no, int type, const std::string& caption, int icon) {
  return "{ no = " + std::to_string(no) + ", type = " + std::to_string(type) + ", caption = \"" + caption +
         "\", icon = " + std::to_string(icon) + " },";
}

// The danger text goes under the key denger. The one-letter defaults give each label something to
// show in tests that are about other fields.
std::string FloorTrapRow(int no, int type, const std::string& caption, int icon, const std::string& danger = "D",
                         const std::string& vanish = "V", const std::string& orb = "O") {
  return "{ no = " + std::to_string(no) + ", type = " + std::to_string(type) + ", caption = \"" + caption +
         "\", denger = \"" + danger + "\", vanish = \"" + vanish + "\", orb = \"" + orb +
         "\", icon = " + std::to_string(icon) + " },";
}

// Runs the encyclopedia from script text to drawn page. A test loads records into the shared
// DictionaryDesc, calls Build for a new root, then Open to reach a page by key presses, and from
// there Play and Frame drive it. Records outlive the tree, so one load can serve several builds,
// but the tree has to be destroyed before the next Build. The landform in the pane stands on map_
// for as long as floor_ is true.
class DictionaryFloorTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    menu_.install();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    GameServices::getInstance().gameData = &game_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"DictionaryRoot_Trap", "Traps"},
        {"DictionaryRoot_Landform", "Landforms"},
        {"DictionaryRoot_565", "{0}/{1}"},
        {"const_g_pszLandformName_0", "Bog"},
        {"const_g_pszLandformName_2", "Fire"},
    }));
    // This is the game's shared table, so its contents are copied before being replaced and put
    // back in TearDown. Types 0 and 1 get a name, while type 2 exists without any text.
    auto& traps = Orrin::Tables::itemCaptionTables()[static_cast<size_t>(eItemCategory::Trap)];
    savedTraps_ = traps;
    traps.assign(3, {});
    traps[0] = {{"Blast Snare", "", "", ""}};
    traps[1] = {{"Hollow Snare", "", "", ""}};
    // Type 2 has no text record.
    source_.fileCounts[FileGroup::ObjectLandform] = 64;
    // The container gets its source before it is initialised, and the landform group is added only
    // after that. ActorServices learns of it last, when the group is ready to be used.
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(TextureGroup::ObjectLandform, FileGroup::ObjectLandform, false, 0));
    ActorServices::getInstance().textures = &container_;
    // floor_ is read at each call, so a test can take the floor away or give it back without
    // installing another source. The lambda holds this, which is why TearDown has to remove it.
    LandformRenderer::SetMapSource([this] { return floor_ ? &map_ : nullptr; });
  }
  // The tree is destroyed while the map source, the textures and the services its nodes may use
  // are still in place. The texture pointer is then cleared before the container is finalised, and
  // the shared tables are restored so that nothing leaks into the next test.
  void TearDown() override {
    tree_.Destroy();
    LandformRenderer::SetMapSource(nullptr);
    ActorServices::getInstance().textures = nullptr;
    container_.finalize();
    Orrin::Tables::itemCaptionTables()[static_cast<size_t>(eItemCategory::Trap)] = savedTraps_;
    DictionaryDesc::GetInstance().Clear();
    GameServices::getInstance().gameData = nullptr;
    menu_.remove();
    UITest::TearDown();
  }

  void LoadTables(const std::string& tables) {
    // One chunk per dictionary entry is expected; all the test tables go into the first and the
    // rest stay empty. A failed assertion here ends this helper only, not the test that called it.
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    chunks[0] = tables;
    ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  }
  // `count` landforms numbered from 1, of types 2 and 0 by turns, icons 1, 2, ...
  void LoadLandforms(int count, const std::string& extraRows = "") {
    std::string table = "landform_dictionary = {";
    // Odd numbers get type 2 and even ones type 0, so neighbouring records always differ in type.
    // Record 3, for example, has type 2, caption L3 and icon 3. The extra rows land after these,
    // inside the same table.
    for (int i = 1; i <= count; ++i) table += FloorLandformRow(i, i % 2 == 0 ? 0 : 2, "L" + std::to_string(i), i);
    LoadTables(table + extraRows + "}");
  }
  void LoadTraps(int count, const std::string& extraRows = "") {
    std::string table = "trap_dictionary = {";
    // Odd numbers get type 1 and even ones type 0, the two trap types that have a name.
    for (int i = 1; i <= count; ++i) table += FloorTrapRow(i, i % 2, "T" + std::to_string(i), i);
    LoadTables(table + extraRows + "}");
  }
  void Build() {
    // The test never deletes the root: it is released through the tree, and root_ must not be used
    // between tree_.Destroy() and the next Build. The frame run here, with no key held, starts the
    // nodes before the first press.
    root_ = new DictionaryRoot();
    tree_.SetRoot(root_);
    Frame();
  }
  void Frame(const std::set<int>& held = {}, float dt = kFloorFrame) {
    // The keys are set before the update, so the update sees this frame's presses, and drawing
    // comes last to show their result.
    menu_.keys.frame(held);
    tree_.Update(dt);
    tree_.Draw();
  }
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      Frame(held);
      // A press is held for two frames and a "-" is one frame with nothing held. "right -" thus
      // takes three frames, and the release makes the next press of the same key count as a new
      // one.
      if (!held.empty()) Frame(held);
    }
  }
  void Open(int category) {
    // The category number is also the count of steps down from the first row, so category 2 plays
    // "- down - down - ok -". This holds for a root just built, whose cursor has not been moved.
    std::string script = "-";
    for (int i = 0; i < category; ++i) script += " down -";
    Play(script + " ok -");
    ASSERT_TRUE(root_->IsPageOpen());
    ASSERT_TRUE(root_->GetPage(category)->IsActive());
  }
  // The cast is unchecked: it relies on the root keeping this type of page at this index, and on
  // Build having been called.
  LandformDictionary& Lands() { return *static_cast<LandformDictionary*>(root_->GetPage(LandformCategory)); }
  LandformInfo& LandInfo() { return *Lands().GetInfo(); }
  TrapDictionary& Traps() { return *static_cast<TrapDictionary*>(root_->GetPage(TrapCategory)); }
  TrapInfo& TrapPane() { return *Traps().GetInfo(); }
  // Counts the grid slots in use, which is how the tests tell the number of records on the page
  // shown.
  template <class Page>
  int Visible(Page& page) {
    int visible = 0;
    for (int k = 0; k < kDictGridEntries; ++k) visible += page.GetEntry(k)->IsVisible() ? 1 : 0;
    return visible;
  }
  // Gives the first slot that is both visible and selected, or -1. A hidden slot that is still
  // marked as selected is passed over.
  template <class Page>
  int Selected(Page& page) {
    for (int k = 0; k < kDictGridEntries; ++k) {
      if (page.GetEntry(k)->IsVisible() && page.GetEntry(k)->IsSelected()) return k;
    }
    return -1;
  }

  MenuTestServices menu_;
  ScopedConstTexts texts_;
  ScriptManager scripts_;
  PlayRecord play_;
  // Takes play_, so it must stay below it in the declaration order.
  GameData game_{play_, [] { return 1u; }};
  FakeTextureSource source_;
  CTextureContainer container_;
  CDungeonMap map_;
  bool floor_ = true;
  std::vector<std::vector<Orrin::Tables::ItemCaptionText>> savedTraps_;
  UITree tree_;
  DictionaryRoot* root_ = nullptr;
};

// ---- paging -----------------------------------------------------------------

TEST_F(DictionaryFloorTest, NineRecordsMakeOnePageAndTenMakeTwoOnBothPages) {
  struct Case {
    int category;
    int records;
    int pages;
    int lastPageEntries;
  };
  // Nine and ten stand on either side of a full grid: the tenth record alone fills the second
  // page.
  const Case cases[] = {
      {LandformCategory, 9, 1, 9}, {LandformCategory, 10, 2, 1}, {TrapCategory, 9, 1, 9}, {TrapCategory, 10, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + " with " + std::to_string(c.records));
    if (c.category == LandformCategory) {
      LoadLandforms(c.records);
    } else {
      LoadTraps(c.records);
    }
    Build();
    Open(c.category);
    const bool land = c.category == LandformCategory;
    EXPECT_EQ(land ? Lands().GetPageCount() : Traps().GetPageCount(), c.pages);
    EXPECT_EQ(FloorText(land ? Lands().GetPageLabel() : Traps().GetPageLabel()), "1/" + std::to_string(c.pages) + "|");
    // Forgets the sounds of opening the page, so that only the page turn is judged.
    menu_.sounds.played.clear();
    Play("tableft -");
    // Turning left from page 0 wraps to the last page: page 1 of two, or page 0 again when there
    // is just one.
    EXPECT_EQ(land ? Lands().GetCurrentPage() : Traps().GetCurrentPage(), c.pages - 1);
    EXPECT_EQ(land ? Visible(Lands()) : Visible(Traps()), c.lastPageEntries);
    EXPECT_EQ(land ? Selected(Lands()) : Selected(Traps()), 0);
    // One page: the tab keys turn to the page shown, silently.
    EXPECT_EQ(menu_.sounds.played.empty(), c.pages == 1);
    tree_.Destroy();
  }
}

TEST_F(DictionaryFloorTest, WithoutRecordsTheTabKeysTurnToPageMinusOneAndBackWithTheCursorSound) {
  for (int category : {LandformCategory, TrapCategory}) {
    SCOPED_TRACE(category);
    // Both tables exist but are empty, so the pages are built with a page count of 0.
    LoadTables("landform_dictionary = {} trap_dictionary = {}");
    Build();
    Open(category);
    const auto page = [&] {
      return category == LandformCategory ? Lands().GetCurrentPage() : Traps().GetCurrentPage();
    };
    EXPECT_EQ(category == LandformCategory ? Lands().GetPageCount() : Traps().GetPageCount(), 0);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(category == LandformCategory ? Visible(Lands()) : Visible(Traps()), 0);
    menu_.sounds.played.clear();
    Play("tableft -");
    // The wrap to the last page gives 0 - 1 = -1, and a turn to the right adds one and returns to
    // 0. The page number really changes both times, unlike with a single page, and so the cursor
    // sound is played twice.
    EXPECT_EQ(page(), -1);
    Play("tabright -");
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(menu_.sounds.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
    EXPECT_EQ(category == LandformCategory ? Visible(Lands()) : Visible(Traps()), 0);
    if (category == LandformCategory) {
      EXPECT_EQ(FloorText(Lands().GetPageLabel()), "") << "the page label keeps its empty text";
      // The pane is not blank without a record. Its name label holds this text rather than the
      // "Bog" set up for type 0, though the landform in the picture is of type 0.
      EXPECT_EQ(FloorText(LandInfo().GetNameLabel()), "つるべ落としの罠|");
      ASSERT_NE(LandInfo().GetPicture()->GetLandform(), nullptr) << "the pane's landform of type 0";
      EXPECT_EQ(LandInfo().GetPicture()->GetLandform()->GetLandformType(), 0);
    } else {
      // The trap pane likewise shows a danger text and the first icon although no record was
      // selected.
      EXPECT_EQ(FloorText(TrapPane().GetDangerLabel()), "低|");
      EXPECT_EQ(FloorFrameOf(TrapPane().GetPicture()), FloorRect(dictionaryart::kTrapIcons[0]));
    }
    tree_.Destroy();
  }
}

// ---- entries ----------------------------------------------------------------

TEST_F(DictionaryFloorTest, AnIconOfMinusOneOrOutsideItsSheetKeepsThePictureShownBefore) {
  // Records 1 to 9 fill page 1 with icons 1 to 9; page 2 holds one record
  // with the icon of the case, shown by the first entry and the pane.
  struct Case {
    int icon;
    bool kept;
  };
  // The last landform icon is 29, so 30 is the first one outside. The largest int checks that a
  // far-off index is refused as well.
  for (const Case& c : {Case{-1, true}, Case{30, true}, Case{29, false}, Case{2147483647, true}}) {
    SCOPED_TRACE(c.icon);
    LoadLandforms(9, FloorLandformRow(10, 0, "ten", c.icon));
    Build();
    Open(LandformCategory);
    Play("tabright -");
    const std::string shown = FloorFrameOf(Lands().GetEntry(0)->GetIcon());
    // The first slot showed icon 1 on page 1 and is used again for record 10. A refused icon
    // leaves that picture standing beside the new record.
    EXPECT_EQ(shown, c.kept ? FloorRect(dictionaryart::kLandformIcons[1]) : FloorRect(dictionaryart::kLandformIcons[29]));
    tree_.Destroy();
  }
  // The trap sheet ends at 28, one earlier than the landforms' sheet.
  for (const Case& c : {Case{-1, true}, Case{29, true}, Case{28, false}, Case{-2147483647, true}}) {
    SCOPED_TRACE("trap " + std::to_string(c.icon));
    LoadTraps(9, FloorTrapRow(10, 0, "ten", c.icon));
    Build();
    Open(TrapCategory);
    const std::string before = FloorFrameOf(TrapPane().GetPicture());
    EXPECT_EQ(before, FloorRect(dictionaryart::kTrapIcons[1])) << "the pane shows the first record's picture";
    // Moves the pane on to record 2 before the page is turned. The pane then holds icon 2 and the
    // first slot icon 1, so the checks below can show that each keeps its own last picture.
    Play("right -");
    EXPECT_EQ(FloorFrameOf(TrapPane().GetPicture()), FloorRect(dictionaryart::kTrapIcons[2]));
    Play("tabright -");
    const std::string expected = c.kept ? FloorRect(dictionaryart::kTrapIcons[2]) : FloorRect(dictionaryart::kTrapIcons[28]);
    EXPECT_EQ(FloorFrameOf(TrapPane().GetPicture()), expected) << "the pane keeps the last record's picture";
    EXPECT_EQ(FloorFrameOf(Traps().GetEntry(0)->GetIcon()),
              c.kept ? FloorRect(dictionaryart::kTrapIcons[1]) : FloorRect(dictionaryart::kTrapIcons[28]));
    tree_.Destroy();
  }
}

TEST_F(DictionaryFloorTest, NamesComeFromTheLandformNamesAndTheTrapItemTexts) {
  // Both tables are loaded in one go because a build of each page follows. Landform types 31 and
  // -1 lie outside the names; trap type 2 lies inside the item texts without having one, and 99
  // and -5 lie outside them.
  LoadTables("landform_dictionary = {" + FloorLandformRow(1, 2, "x", 0) + FloorLandformRow(2, 31, "y", 0) +
             FloorLandformRow(3, -1, "z", 0) + "} trap_dictionary = {" + FloorTrapRow(1, 1, "a", 0) +
             FloorTrapRow(2, 2, "b", 0) + FloorTrapRow(3, 99, "c", 0) + FloorTrapRow(4, -5, "d", 0) + "}");
  Build();
  Open(LandformCategory);
  EXPECT_EQ(FloorText(Lands().GetEntry(0)->GetNameLabel()), "Fire|");
  EXPECT_EQ(FloorText(LandInfo().GetNameLabel()), "Fire|");
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(FloorText(Lands().GetEntry(k)->GetNameLabel()), "") << "a type outside the table has no name";
  }
  tree_.Destroy();
  Build();
  Open(TrapCategory);
  EXPECT_EQ(FloorText(Traps().GetEntry(0)->GetNameLabel()), "Hollow Snare|");
  EXPECT_EQ(FloorText(TrapPane().GetNameLabel()), "Hollow Snare|");
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(FloorText(Traps().GetEntry(k)->GetNameLabel()), "") << "a type without an item text";
  }
  // Entries 1 and 2 in the pane, along the first row.
  for (const char* step : {"right -", "right -"}) {
    Play(step);
    // The pane came from a trap with a name, so the label has to be emptied here. A missing name
    // clears the old one, whereas a missing icon leaves the old picture.
    EXPECT_EQ(FloorText(TrapPane().GetNameLabel()), "");
  }
}

// ---- panes ------------------------------------------------------------------

TEST_F(DictionaryFloorTest, ADescriptionOfEightLinesFitsAndNineScrollOneStepOnBothPanes) {
  // The doubled backslash reaches the script as an escape, and the script turns it into the line
  // break.
  const std::string eight = "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8";
  const std::string nine = eight + "\\n9\\n";
  const std::string gap = "a\\n\\nc";
  LoadTables("landform_dictionary = {" + FloorLandformRow(1, 2, eight, 0) + FloorLandformRow(2, 0, nine, 0) +
             FloorLandformRow(3, 2, gap, 0) + "} trap_dictionary = {" + FloorTrapRow(1, 0, eight, 0) +
             FloorTrapRow(2, 1, nine, 0) + FloorTrapRow(3, 0, gap, 0) + "}");
  // Holds accessors rather than pointers, since the table is filled before either page is built.
  // Each call looks the pane up through the root that is alive at that moment.
  struct Pane {
    int category;
    std::function<const std::vector<std::string>&()> lines;
    std::function<int()> top;
    std::function<UISprite*()> up, down;
    std::function<HelpBar*()> help;
    std::function<TextLabel*()> text;
  };
  // The lambdas for the lines state a reference as their result. Returning the vector by value
  // would leave the function with a reference to a copy that is already gone.
  const Pane panes[] = {
      {LandformCategory, [&]() -> const auto& { return LandInfo().GetLines(); }, [&] { return LandInfo().GetTop(); },
       [&] { return LandInfo().GetUpArrow(); }, [&] { return LandInfo().GetDownArrow(); },
       [&] { return LandInfo().GetHelpBar(); }, [&] { return LandInfo().GetTextLabel(); }},
      {TrapCategory, [&]() -> const auto& { return TrapPane().GetLines(); }, [&] { return TrapPane().GetTop(); },
       [&] { return TrapPane().GetUpArrow(); }, [&] { return TrapPane().GetDownArrow(); },
       [&] { return TrapPane().GetHelpBar(); }, [&] { return TrapPane().GetTextLabel(); }},
  };
  for (const Pane& pane : panes) {
    SCOPED_TRACE(pane.category);
    Build();
    Open(pane.category);
    EXPECT_EQ(pane.lines().size(), 8u);
    EXPECT_FALSE(pane.up()->IsVisible());
    EXPECT_FALSE(pane.down()->IsVisible());
    EXPECT_FALSE(pane.help()->IsVisible());
    // With eight lines there is nothing left to scroll to, so the key must leave the top line at
    // 0.
    Play("scrolldown -");
    EXPECT_EQ(pane.top(), 0);
    Play("right -");
    EXPECT_EQ(pane.lines().size(), 9u) << "a trailing line break adds no line";
    EXPECT_TRUE(pane.help()->IsVisible());
    EXPECT_TRUE(pane.down()->IsVisible());
    EXPECT_FALSE(pane.up()->IsVisible());
    Play("f1 - scrolldown -");
    // Nine lines less the eight shown leave one step, so the top stops at 1. There the arrows
    // swap: up appears and down goes.
    EXPECT_EQ(pane.top(), 1) << "one step only";
    EXPECT_TRUE(pane.up()->IsVisible());
    EXPECT_FALSE(pane.down()->IsVisible());
    EXPECT_EQ(FloorText(pane.text()), "2|3|4|5|6|7|8|9|");
    Play("right -");
    EXPECT_EQ(pane.lines(), (std::vector<std::string>{"a", "", "c"})) << "the empty line counts";
    EXPECT_EQ(FloorText(pane.text()), "a|c|") << "but the label drops it";
    // The pane was scrolled to 1 on the record before; a new selection starts again from the first
    // line.
    EXPECT_EQ(pane.top(), 0);
    tree_.Destroy();
  }
}

TEST_F(DictionaryFloorTest, EmptyDangerVanishingAndSealTextsLeaveTheirLabelsEmptyUnderTheirHeaders) {
  // The record with texts comes first, so that the empty ones have something to clear.
  LoadTables("trap_dictionary = {" + FloorTrapRow(1, 0, "c", 0, "High", "Stays", "Seal") +
             FloorTrapRow(2, 1, "c", 0, "", "", "") + "}");
  Build();
  Open(TrapCategory);
  EXPECT_EQ(FloorText(TrapPane().GetDangerLabel()), "High|");
  EXPECT_EQ(FloorText(TrapPane().GetVanishLabel()), "Stays|");
  EXPECT_EQ(FloorText(TrapPane().GetOrbLabel()), "Seal|");
  Play("right -");
  for (const TextLabel* label : {TrapPane().GetDangerLabel(), TrapPane().GetVanishLabel(), TrapPane().GetOrbLabel()}) {
    // An empty result means that the label has no lines at all, not one blank line.
    EXPECT_EQ(FloorText(label), "");
  }
  for (const UISprite* header : TrapPane().GetHeaders()) EXPECT_TRUE(header->IsVisible());
}

// ---- the live landform --------------------------------------------------------

TEST_F(DictionaryFloorTest, EachSelectionSetsUpAFreshLandformThatTheUpdatesAnimate) {
  LoadLandforms(3);
  Build();
  Open(LandformCategory);
  // The picture node stays the same through the test while the landform it holds is replaced, so
  // the reference remains good but a landform pointer does not outlast a selection.
  LandformRenderer& picture = *LandInfo().GetPicture();
  CLandform* first = picture.GetLandform();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLandformType(), 2);
  EXPECT_EQ(first->GetMap(), &map_);
  ASSERT_TRUE(first->GetLayer(0).active);
  const float start = first->GetLayer(0).time;
  // A quarter of a second in one step, long enough for the layer's time to differ clearly.
  Frame({}, 0.25f);
  const float later = first->GetLayer(0).time;
  EXPECT_NE(later, start) << "the page's updates run the landform's animation";
  // Selects record 2 and comes back to record 1. From here on first may point to a destroyed
  // landform, which is why its time was copied into later beforehand.
  Play("right - left -");
  CLandform* again = picture.GetLandform();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetLandformType(), 2);
  // The exact start cannot be expected, as a few frames have already run since the selection. The
  // time must lie within one period and must not be the one reached before. The two addresses are
  // not compared, because a new landform may be given the old one's memory.
  EXPECT_LT(again->GetLayer(0).time, again->GetLayer(0).period) << "set up afresh, its own start";
  EXPECT_NE(again->GetLayer(0).time, later);
  Play("right -");
  ASSERT_NE(picture.GetLandform(), nullptr);
  EXPECT_EQ(picture.GetLandform()->GetLandformType(), 0);
  EXPECT_EQ(picture.GetLandformType(), 0);
}

// The floor's menus build the encyclopedia with every floor: its live
// landform must not move the run's generator, or a run's later draws (the
// unidentified names shuffled at its start among them) would depend on it.
TEST_F(DictionaryFloorTest, BuildingShowingAndAnimatingALandformLeaveTheGameGeneratorAsItWas) {
  LoadLandforms(3);
  GameRandom::Instance().setSeed(7);
  // Copies the whole engine, which draws nothing from it. Comparing two copies reveals even a
  // single draw, and where it was made does not matter.
  const std::mt19937 before = GameRandom::Instance().withEngine([](std::mt19937& engine) { return engine; });
  Build();
  Open(LandformCategory);
  // Without a landform the comparison at the end would hold for no good reason, so its presence is
  // checked here and again after the selections.
  ASSERT_NE(LandInfo().GetPicture()->GetLandform(), nullptr);
  Frame({}, 0.25f);
  Play("right - left -");
  ASSERT_NE(LandInfo().GetPicture()->GetLandform(), nullptr);
  const std::mt19937 after = GameRandom::Instance().withEngine([](std::mt19937& engine) { return engine; });
  EXPECT_TRUE(before == after);
}

TEST_F(DictionaryFloorTest, WithoutAFloorOrForATypeOutsideTheTableThereIsNoLandformAndNothingIsDrawn) {
  RecordingSpriteDraw sprites;
  renderer_.spriteDraw = &sprites;
  // The first two records have types outside the table, and the third is a valid one that is
  // selected once the floor is gone.
  LoadTables("landform_dictionary = {" + FloorLandformRow(1, 31, "x", 0) + FloorLandformRow(2, -1, "y", 0) +
             FloorLandformRow(3, 2, "z", 0) + "}");
  Build();
  Open(LandformCategory);
  LandformRenderer& picture = *LandInfo().GetPicture();
  // The empty script presses nothing, so the first pass looks at record 1 as Open left it, and the
  // second moves to record 2.
  for (const char* step : {"", "right -"}) {
    SCOPED_TRACE(step);
    Play(step);
    EXPECT_EQ(picture.GetLandform(), nullptr);
    sprites.calls.clear();
    Frame();
    // The whole frame is expected to record nothing, so the page's other pictures must not pass
    // through this recorder either.
    EXPECT_TRUE(sprites.calls.empty());
  }
  floor_ = false;
  Play("right -");
  // The type is kept even though no landform could be made for it, and the rebuild below depends
  // on that.
  EXPECT_EQ(picture.GetLandformType(), 2);
  EXPECT_EQ(picture.GetLandform(), nullptr) << "no floor to stand on";
  sprites.calls.clear();
  Frame();
  EXPECT_TRUE(sprites.calls.empty());
  floor_ = true;
  // Nothing is selected anew: the rebuild works from the type the picture already holds, now that
  // there is a floor again.
  picture.RebuildLandform();
  ASSERT_NE(picture.GetLandform(), nullptr);
  sprites.calls.clear();
  Frame();
  EXPECT_FALSE(sprites.calls.empty()) << "a fire draws its standing layer";
}

TEST_F(DictionaryFloorTest, TheLandformIsDrawnAtTheNodesScaleUnderItAndKeepsItsOwnScale) {
  RecordingSpriteDraw sprites;
  renderer_.spriteDraw = &sprites;
  LoadLandforms(1);
  Build();
  Open(LandformCategory);
  LandformRenderer& picture = *LandInfo().GetPicture();
  CLandform* fire = picture.GetLandform();
  ASSERT_NE(fire, nullptr);
  // Uneven factors, neither of them 1, show up swapped axes as well as a scale that is lost or
  // reset.
  fire->scaling_ = {0.5f, 2.0f};
  // No selection is made inside the loop, so fire stays valid and its own scale has to survive
  // both passes.
  for (float scale : {1.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    picture.SetScale(scale, scale);
    sprites.calls.clear();
    Frame();
    ASSERT_FALSE(sprites.calls.empty());
    const RecordingSpriteDraw::Call& drawn = sprites.calls.front();
    const LandformLayer& layer = fire->GetLayer(0);
    const float w = drawn.source.right - drawn.source.left;
    const float h = drawn.source.bottom - drawn.source.top;
    // The layer's size over the source's size gives the basic factor, which is multiplied by the
    // landform's own scale and then by the node's. At node scale 3 that is 1.5 times the basic
    // factor across and 6 times down.
    EXPECT_FLOAT_EQ(drawn.scaleX, layer.width / w * 0.5f * scale);
    EXPECT_FLOAT_EQ(drawn.scaleY, layer.height / h * 2.0f * scale);
    const auto [x, y] = picture.GetWorldPosition();
    // Only the horizontal place is moved back by half a cell. The layer's offsets are added as
    // they are, so they do not grow with the node's scale.
    EXPECT_FLOAT_EQ(drawn.x, x - LandformRenderer::kCellHalf + layer.offsetX);
    EXPECT_FLOAT_EQ(drawn.y, y + layer.offsetY);
    EXPECT_FLOAT_EQ(fire->scaling_.x, 0.5f) << "its own scale is back after drawing";
    EXPECT_FLOAT_EQ(fire->scaling_.y, 2.0f);
  }
}

TEST_F(DictionaryFloorTest, TheSheetsTablesStayInsideTheirSheetsWithoutOverlapping) {
  const auto check = [](const auto& table, dictionaryart::SheetSize size) {
    for (size_t i = 0; i < table.size(); ++i) {
      SCOPED_TRACE(i);
      const UvRect& r = table[i];
      EXPECT_GE(r.left, 0.0f);
      EXPECT_GE(r.top, 0.0f);
      EXPECT_LE(r.right, static_cast<float>(size.width));
      EXPECT_LE(r.bottom, static_cast<float>(size.height));
      EXPECT_LT(r.left, r.right);
      // Starting at i + 1 compares each pair once. Two rectangles may share an edge, since
      // touching counts as being apart.
      for (size_t j = i + 1; j < table.size(); ++j) {
        const UvRect& o = table[j];
        EXPECT_TRUE(r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top) << j;
      }
    }
  };
  check(dictionaryart::kLandformIcons, dictionaryart::kLandformIconSheetSize);
  check(dictionaryart::kTrapIcons, dictionaryart::kTrapIconSheetSize);
  // Rectangles that were all shifted alike could still pass the checks above; these two fixed
  // values tie the tables to their places on the sheets.
  EXPECT_EQ(dictionaryart::kLandformIcons[5].left, 419.0f);
  EXPECT_EQ(dictionaryart::kTrapIcons[8].bottom, 161.0f);
}

}  // namespace
}  // namespace orrin::test
