// The UI harness: toolkit screens built on the sample archives of the run
// folder (the common UI atlas, the first font) and driven by key scripts,
// drawn through the engine renderer on software GL. The choice dialog asks
// with No and Yes, the script moves down and decides; a frame in the middle
// of the bar's slide is compared with its golden picture. The option list
// moves its selection round and confirms. One page per node kind draws the
// archives' digit atlas and scroll pieces: a grouped 1234567 in each digit
// set, a 2.5-tile strip, a scrolled background under a scroll bar, and a
// slanted bar; the HUD's floor and money frames (a secret floor count, a
// grouped 1234567) and its direction arrows with two red. The title
// screen's tree runs on the sample texts and the title atlas: the slot
// window over one filled and one empty slot, the overwrite warning half
// open, the copy question and the please-wait window are compared with their
// golden pictures, and scripted keys answer them.
// The HUD's status frames over a sample party (a poisoned player at a
// quarter of its HP, a partner in attack mode) on the main character's skin
// atlas are compared with their golden pictures, before and after one step
// of the barrage wheel.
// The character select over the sample pictures, two players and three
// partners: the script picks the second player and the first partner
// offered and confirms; the partner view and the confirmation are compared
// with their golden pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorstatus.h"
#include "game/app/keyglyphs.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/filesystem.h"
#include "game/resource/bmpfont.h"
#include "game/files/textpool.h"
#include "game/resource/fileid.h"
#include "game/save/keyconfig.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"
#include "game/title/barlabel.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/messagewindows.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleroot.h"
#include "game/title/titlewidgets.h"
#include "game/title/titlewindow.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/directionarrows.h"
#include "game/ui/hud/floorframe.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/moneyframe.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/hud/playerstatusframe.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "game/ui/skewsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitextures.h"
#include "game/ui/uievent.h"
#include "game/ui/uitree.h"
#include "game/ui/uisprite.h"
#include "support/golden_image.h"
#include "support/run_folder_fonts.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::Rgba;
using orrin::test::ScriptedMenuKeys;

constexpr float kFrame = 1.0f / 60.0f;

// The owner of an option list: a root that keeps the chosen index.
class OptionScreen : public UIRoot {
 public:
  explicit OptionScreen(ConfigurationSelectWindow* window) : UIRoot(0), window_(window) {}
  void Build() override { AddChild(window_); }
  void OnTreeBuilt() override {
    const char* texts[] = {"Text speed", "Sound volume", "Window mode"};
    for (int i = 0; i < 3; ++i) window_->SetOptionText(i, texts[i]);
  }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    if (event->GetTypeId() != EvtSelectOptionMsg::kTypeId) return false;
    chosen = static_cast<const EvtSelectOptionMsg&>(*event).value;
    return true;
  }
  int32_t chosen = -1;

 private:
  ConfigurationSelectWindow* window_;
};

class UIHarness : public orrin::test::RunFolderFontsGLTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderFontsGLTest::SetUp());
    ASSERT_EQ(container_.getEntryCount(kMenuTextureGroup, kCommonUiTexture), 1);
    store_ = std::make_unique<UIContainerTextureStore>(container_);
    UIServices& ui = UIServices::getInstance();
    ui.renderer = renderer_;
    ui.textures = store_.get();
    ui.fonts[0] = &fonts_[0];
    keys_.install();
    // The key guides' glyphs as the game gives them to its fonts: the
    // default keyboard bindings' pictures on the common icon sheet.
    iconSheet_ = container_.getTexture(kMenuTextureGroup, kCommonIconSheetEntry, kAtlasLoadFlags);
    ASSERT_NE(iconSheet_, nullptr);
    RegisterExtendedCharacters(BuildKeyGlyphs(GameKeyConfigSetting{}, false, {}), container_.resolveTexture(iconSheet_),
                               fonts_);
  }
  void TearDown() override {
    tree_.Destroy();
    UIServices::getInstance() = {};
    if (iconSheet_ != nullptr) container_.releaseTexture(iconSheet_);
    RunFolderFontsGLTest::TearDown();
  }
  // Runs the script's frames; `each` sees the frame number from 1.
  void run(const std::string& script, const std::function<void(int)>& each = {}) {
    int n = 0;
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      tree_.Update(kFrame);
      if (each) each(++n);
    }
  }
  std::unique_ptr<UIContainerTextureStore> store_;
  TextureEntry* iconSheet_ = nullptr;
  ScriptedMenuKeys keys_;
  UITree tree_;
};

// A page of one node kind: a plain root whose nodes are added before it
// joins the tree (which builds them), drawn on a full frame after a few
// updates.
class UINodePage : public UIHarness {
 protected:
  UIObject* page() { return new UIObject(0, true); }
  void draw(UIObject* root, const char* golden) {
    tree_.SetRoot(root);
    for (int i = 0; i < 3; ++i) tree_.Update(kFrame);
    auto target = makeTarget(kPageW, kPageH);
    frame(*target, [&] { tree_.Draw(); });
    orrin::test::ExpectMatchesGolden(pixels_, kPageW, kPageH, golden);
  }
  // How many pixels of the rectangle are lit (any channel above 40).
  int lit(int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const Rgba p = at(i, j);
        if (p.r > 40 || p.g > 40 || p.b > 40) ++n;
      }
    }
    return n;
  }
  static constexpr int kPageW = 1280;
  static constexpr int kPageH = 720;
};

TEST_F(UINodePage, NumberLabelsGroup1234567InEachDigitSet) {
  UIObject* root = page();
  const ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);
  ASSERT_NE(digits.get(), nullptr);
  const int32_t sets[] = {NumberLabel::kDigitsLarge, NumberLabel::kDigitsMedium, NumberLabel::kDigitsSmall};
  NumberLabel* labels[3] = {};
  for (int i = 0; i < 3; ++i) {
    UITextureHandle handle = digits.Share();
    labels[i] = new NumberLabel(0, handle, sets[i], 9, true);
    labels[i]->SetPosition(40, 40 + 100 * i);
    labels[i]->SetValue(1234567);
    root->AddChild(labels[i]);
  }
  draw(root, "ui_page_number.png");
  // The large set's box is 166 wide: lit inside, dark past its end and
  // between the rows.
  EXPECT_GT(lit(40, 40, 166, 41), 400);
  EXPECT_EQ(lit(40 + 170, 40, 60, 41), 0);
  EXPECT_EQ(lit(0, 90, kPageW, 40), 0);
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(lit(40, 40 + 100 * i, 150, 32), 200);
  }
}

TEST_F(UINodePage, HudFloorMoneyFramesAndDirectionArrows) {
  UIServices::getInstance().fonts[1] = &fonts_[1];
  UIObject* root = page();
  // A node added later is drawn earlier: the arrows over the frames.
  auto* arrows = new DirectionArrows(0, nullptr);
  arrows->SetPosition(640, 360);
  root->AddChild(arrows);
  auto* money = new MoneyFrame(nullptr);
  root->AddChild(money);
  auto* floor = new FloorFrame(nullptr);
  root->AddChild(floor);
  tree_.SetRoot(root);
  tree_.Update(kFrame);
  RouteDesc route;
  route.name = "Lantern Caves";
  route.secretFloorCount = true;
  floor->ApplyRoute(&route);
  floor->ApplyFloor(0, "", &route);
  money->SetValues(1234567, 250);
  // Shown with an enemy to the north-east and one to the south.
  arrows->Show();
  ArrowPattern pattern;
  pattern.arrowsShown = true;
  pattern.shown = 0xFF;
  pattern.red = (1u << 1) | (1u << 4);
  arrows->ApplyPattern(pattern);
  for (int i = 0; i < 2; ++i) tree_.Update(kFrame);
  auto target = makeTarget(kPageW, kPageH);
  frame(*target, [&] { tree_.Draw(); });
  orrin::test::ExpectMatchesGolden(pixels_, kPageW, kPageH, "ui_page_hud_frames.png");
  // The north-east arrow is red, the east one white.
  const Rgba ne = at(640 + 71, 360 - 71);
  EXPECT_GT(ne.r, 150);
  EXPECT_LT(ne.g, 60);
  const Rgba east = at(640 + 100, 360);
  EXPECT_GT(east.g, 150);
  // The money's digits stand left of x 211 on the frame's row.
  EXPECT_GT(lit(100, 677, 110, 30), 100);
}

TEST_F(UINodePage, TiledStripCutsItsThirdTileAtHalf) {
  static constexpr UvRect kTile{kScrollBackgroundRect.left, kScrollBackgroundRect.top,
                                kScrollBackgroundRect.left + 128.0f, kScrollBackgroundRect.top + 128.0f};
  UIObject* root = page();
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* strip = new TiledSprite(0, handle, 320, 128, SpriteFrameDef{&kTile, 0, 0, 0});
  strip->SetPosition(40, 100);
  root->AddChild(strip);
  draw(root, "ui_page_tiled.png");
  // Each tile's ring shows at the same place in the first two tiles and in
  // the cut third one, which ends at 2.5 tiles.
  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    expectNear(at(40 + 128 * tile + 36, 164), at(40 + 36, 164), 2);
  }
  EXPECT_GT(lit(40 + 256, 100, 64, 128), 0);
  EXPECT_EQ(lit(40 + 322, 100, 40, 128), 0);
}

TEST_F(UINodePage, ScrolledBackgroundUnderAScrollBar) {
  UIObject* root = page();
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // A node added later is drawn earlier (it becomes the first child): the
  // bar goes in before the background, the thumb before the track.
  auto* bar = new UIScrollBar();
  UITextureHandle h1 = atlas.Share();
  bar->SetThumb(new SlicedSprite(0, h1, kScrollThumbRect, kScrollPieceBorders, 24.0f, 48.0f, 0));
  UITextureHandle h2 = atlas.Share();
  bar->SetTrack(new SlicedSprite(0, h2, kScrollTrackRect, kScrollPieceBorders, 24.0f, 200.0f, 0));
  bar->SetThumbRatio(0.25f);
  bar->SetScrollPosition(1.0f);
  bar->SetPosition(1200, 80);
  root->AddChild(bar);
  UITextureHandle h0 = atlas.Share();
  auto* background = new UIScrollableTiledSprite(0, h0, 1280, 720, kScrollBackgroundRect);
  root->AddChild(background);
  // Half a tile across and a quarter down.
  background->SetTextureOffset(0.5f, 0.25f);
  draw(root, "ui_page_scroll.png");
  // The background fills the page; its pattern repeats every tile (128).
  EXPECT_EQ(lit(0, 0, 1160, 720), 1160 * 720);
  expectNear(at(30, 50), at(30 + 128, 50 + 128), 2);
  expectNear(at(30, 50), at(30 + 256, 50), 2);
  // The thumb (light gold, centred on x 1200) sits at the track's end: ratio
  // 0.25 of the 184-texel inner track is 46 long, its box 62 with the borders.
  const Rgba thumb = at(1200, 80 + 200 - 20);
  EXPECT_GT(int(thumb.r), 150);
  const Rgba trackTop = at(1200, 80 + 20);
  EXPECT_LT(int(trackTop.r), 120);
}

TEST_F(UINodePage, SlantedBarLeansRight) {
  static constexpr UvRect kBar{kSelectionBarRect.left, kSelectionBarRect.top, kSelectionBarRect.right,
                               kSelectionBarRect.bottom};
  UIObject* root = page();
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* bar = new SkewSprite(0, handle, 26.565052f);
  bar->frames_.push_back(SpriteFrame::From({&kBar, 0, 0, 0}));
  bar->SetPosition(200, 140);
  root->AddChild(bar);
  draw(root, "ui_page_slanted.png");
  // A shear of -0.5 over 71 rows: the top row starts at 200, the bottom one
  // about 35 pixels further left.
  EXPECT_GT(lit(200, 141, 4, 1), 0);
  EXPECT_EQ(lit(190, 141, 6, 1), 0);
  EXPECT_GT(lit(168, 208, 4, 1), 0);
  EXPECT_EQ(lit(200 + 204 - 30, 208, 20, 1), 0);
}

TEST_F(UIHarness, ChoiceDialogNoAndYesDownThenOk) {
  auto target = makeTarget(1280, 720);
  auto* dialog = new CommonSelectRoot(true, true);
  tree_.SetRoot(dialog);
  dialog->ClearOptions();
  dialog->SetMessage("Leave this floor?");
  dialog->AddOption(1, "No");
  dialog->AddOption(0, "Yes");
  dialog->Layout(40, 40);
  dialog->Show();

  // Down is held two frames (it repeats on the second), then the bar slides
  // from frame 3 for six frames; frame 5 is half way.
  bool shot = false;
  run("- down down - - - - - - - ok", [&](int n) {
    if (n == 5) {
      frame(*target, [&] { tree_.Draw(); });
      shot = true;
    }
  });
  ASSERT_TRUE(shot);
  std::printf("result %d\n", dialog->result);
  EXPECT_EQ(dialog->decided, 1);
  EXPECT_EQ(dialog->result, 1);
  orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, "ui_choice_midslide.png");
  // The shade darkens the corners; the frame is drawn around the centre.
  const Rgba corner = at(5, 5);
  EXPECT_EQ(corner.r, 0);
  const Rgba inFrame = at(640, 300);
  EXPECT_GT(int(inFrame.b), 0) << "the frame's panel";
}

TEST_F(UIHarness, OptionListMovesRoundAndConfirms) {
  auto target = makeTarget(1280, 720);
  auto* window = new ConfigurationSelectWindow(3);
  auto* screen = new OptionScreen(window);
  tree_.SetRoot(screen);
  run("- up up - down down - - ok");
  std::printf("option %d\n", screen->chosen);
  // Up wraps from the first to the last, down goes back round to the first.
  EXPECT_EQ(screen->chosen, 0);
  EXPECT_EQ(window->GetOption(1)->GetLabel()->GetLines(), std::vector<std::string>{"Sound volume"});
  run("- up up - ok");
  EXPECT_EQ(screen->chosen, 2);
  frame(*target, [&] { tree_.Draw(); });
  // The selected bar (yellow, half alpha) behind the third option, none behind the first.
  const int rowY = int(141 + 40 + 54 * 2 + 5);
  const Rgba selected = at(300, rowY);
  const Rgba plain = at(300, int(141 + 40 + 5));
  EXPECT_GT(int(selected.r) + int(selected.g), int(plain.r) + int(plain.g) + 100);
}

// The title tree over the sample archives' texts, with both UI fonts and
// slot 2 holding a game.
class TitleHarness : public UIHarness {
 protected:
  class Slots final : public TitleUIObject::ISaveSlotStatus {
   public:
    bool IsFilePresent(int32_t kind) const override { return kind == TitleUIObject::FirstSlotKind; }
  };
  void SetUp() override {
    UIHarness::SetUp();
    if (HasFatalFailure()) return;
    UIServices::getInstance().fonts[1] = &fonts_[0];
    pool_ = TextPoolLib::createTextPool();
    ASSERT_NE(pool_, nullptr);
    SetConstTextPool(pool_.get());
    TitleUIObject::TitleServices services;
    services.saves = &slots_;
    title_ = TitleUIObject::CreateTitleUITree(services);
    target_ = makeTarget(1280, 720);
  }
  void TearDown() override {
    title_.reset();
    SetConstTextPool(nullptr);
    UIHarness::TearDown();
  }
  TitleUIObject::TitleRoot& root() { return title_->Root(); }
  void frames(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      title_->Update(kFrame);
    }
  }
  void idle(int count) {
    for (int i = 0; i < count; ++i) frames("-");
  }
  void shoot(const char* golden) {
    frame(*target_, [&] { title_->Draw(); });
    orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, golden);
  }
  std::shared_ptr<TextPoolLib::TextPool> pool_;
  Slots slots_;
  std::unique_ptr<TitleUIObject::TitleUI> title_;
  std::shared_ptr<vx::RenderTarget> target_;
};

TEST_F(TitleHarness, SlotWindowWithOneFilledAndOneEmptySlot) {
  using namespace TitleUIObject;
  SelectSaveSlotWindow& w = *root().saveSlots;
  root().backGround->Show();
  w.Show();
  w.SetSlotVisible(2, true);
  w.SetSlotInfo(2, 13'300'000'000'000'000, 45296, 1234, 56, "Misty Forest 12F");
  w.SetSlotVisible(3, false);
  w.SetSlotInfo(3, 0, 0, 0, 0, "");
  w.SelectSlot(3);
  idle(20);
  shoot("title_slots.png");
  // The grey backdrop over the dim layer; the filled slot's date in white text.
  EXPECT_GT(int(at(5, 5).r), 20);
  // Copy on the empty slot is refused; back to the filled slot and copy it.
  frames("f1 - left left f1");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetCommand(), SelectSaveSlotWindow::Copy);
  EXPECT_EQ(w.GetChosenSlot(), 0);
  EXPECT_EQ(w.GetTargetSlot(), 1);
}

TEST_F(TitleHarness, OverwriteWarningHalfOpen) {
  using namespace TitleUIObject;
  SaveDataWarningWindow& w = *root().saveDataWarning;
  root().backGround->Show();
  w.SetMode(SaveDataWarningWindow::OverwriteWarning);
  w.Show();
  // Seven frames open the band: after four it is part way.
  idle(4);
  ASSERT_GT(w.GetBand()->GetOpenProgress(), 0.3f);
  ASSERT_LT(w.GetBand()->GetOpenProgress(), 1.0f);
  shoot("title_overwrite_warning.png");
  frames("left left ok");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), 1);
}

TEST_F(TitleHarness, CopyQuestion) {
  using namespace TitleUIObject;
  CommonConfirmWindow& w = *root().confirm;
  root().backGround->Show();
  w.Show();
  w.SetQuestion(FormatConstText("TitleScene_Copy_Body", {1, 2}).c_str(), GetConstText("TitleScene_Copy_Delete_Body_OK"),
                GetConstText("TitleScene_Copy_Delete_Body_Cancel"), true, false);
  w.SelectOption(2);
  w.SetIcon(CommonConfirmWindow::CopyIcon);
  idle(12);
  shoot("title_copy_question.png");
  frames("ok");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::SecondOption);
}

TEST_F(TitleHarness, PleaseWaitWindow) {
  using namespace TitleUIObject;
  ProcessingWindow& w = *root().processing;
  w.Show();
  w.SetTexts(GetConstText("TitleScene_TakeOver_Processing_Title"), GetConstText("TitleScene_TakeOver_Processing_Body"));
  // Half a second: the ring has turned by an eighth.
  idle(30);
  shoot("title_please_wait.png");
  // It takes no keys.
  frames("ok - cancel");
  EXPECT_TRUE(w.IsVisible());
}

// The HUD's standard status frames over a sample party on the sample texts.
class HudHarness : public UINodePage {
 protected:
  void SetUp() override {
    UIHarness::SetUp();
    if (HasFatalFailure()) return;
    UIServices::getInstance().fonts[1] = &fonts_[0];
    pool_ = TextPoolLib::createTextPool();
    ASSERT_NE(pool_, nullptr);
    SetConstTextPool(pool_.get());
    GameServices::getInstance().gameData = &game_;
    state_.map = &map_;
    state_.game = &game_;
    Member(player_, eActorCategory::Player, 45, 25, 100, 7);
    player_.satiety_ = 80;
    player_.effPower_ = 6;
    player_.effMaxPower_ = 8;
    player_.SetBehaviour(std::make_unique<StandInBehaviour>(&player_, ""));
    player_.conditions_.Add(static_cast<int>(eConditionType::Poisoning), 20, true);
    Member(partner_, eActorCategory::Friend, 46, 540, 700, 5);
    partner_.partnerTactics_ = 1;  // attack
    map_.SetViewer(&player_);
    map_.GetFriends().push_back(&partner_);
    game_.barrageKind = 0;
    game_.SetPower(12);

    auto* root = new UIObject(0, true);
    auto* player = new PlayerStatusFrame(&state_);
    auto* partner = new PartnerStatusFrame(0, 0, &state_);
    barrage_ = new BulletHellFrame(&state_);
    auto* barrageGroup = new UIObject(0, true);
    barrageGroup->AddChild(barrage_);
    barrageGroup->SetPosition(162, 95);  // below the player's panel
    root->AddChild(barrageGroup);
    root->AddChild(partner);
    root->AddChild(player);
    tree_.SetRoot(root);
    root->BroadcastEvent(std::make_shared<EvtChangeActor>(45));
    target_ = makeTarget(1280, 720);
  }
  void TearDown() override {
    UIHarness::TearDown();
    GameServices::getInstance().gameData = nullptr;
    SetConstTextPool(nullptr);
  }
  static void Member(CActor& actor, eActorCategory category, int type, int32_t hp, int32_t maxHp, int32_t level) {
    actor.category_ = category;
    actor.actorType_ = static_cast<uint16_t>(type);
    actor.hp_ = hp;
    actor.maxHp_ = maxHp;
    actor.level_ = level;
  }
  void idle(int count) {
    for (int i = 0; i < count; ++i) tree_.Update(kFrame);
  }
  void shoot(const char* golden) {
    frame(*target_, [&] { tree_.Draw(); });
    orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, golden);
  }
  std::shared_ptr<TextPoolLib::TextPool> pool_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CDungeonMap map_;
  CActor player_;
  CActor partner_;
  HudState state_;
  BulletHellFrame* barrage_ = nullptr;
  std::shared_ptr<vx::RenderTarget> target_;
};

TEST_F(HudHarness, PoisonedPlayerAtAQuarterWithAPartnerInAttackMode) {
  idle(10);
  shoot("hud_status_frames.png");
  // The player's plate on the main character's skin and the poisoned bubble.
  EXPECT_GT(lit(300, 40, 100, 30), 1000);
  EXPECT_GT(lit(140, 5, 60, 40), 100);
}

TEST_F(HudHarness, AfterOneBarrageStep) {
  idle(10);
  game_.barrageKind = 1;
  barrage_->StartRotation(1, false);
  idle(20);
  shoot("hud_status_frames_barrage_step.png");
}

class SelectHarness : public UIHarness {
 protected:
  void SetUp() override {
    UIHarness::SetUp();
    if (HasFatalFailure()) return;
    UIServices::getInstance().fonts[1] = &fonts_[1];
    pool_ = TextPoolLib::createTextPool();
    ASSERT_NE(pool_, nullptr);
    SetConstTextPool(pool_.get());
    // The name plates read the characters' full names from the actor data,
    // loaded as the game loads it at start-up.
    ASSERT_TRUE(actorScripts_.Initialize());
    actorScripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(LoadActorStatusTable(actorScripts_));
    GameServices::getInstance().gameData = &game_;
    target_ = makeTarget(1280, 720);
  }
  void TearDown() override {
    UIHarness::TearDown();
    for (size_t i = 0; i < game_.CharacterEquipmentCount(); ++i) game_.GetCharacterEquipmentAt(i)->DestroyItems();
    GameServices::getInstance().gameData = nullptr;
    SetConstTextPool(nullptr);
    ActorStatusTable::Instance().Clear();
  }
  void shoot(const char* golden) {
    frame(*target_, [&] { tree_.Draw(); });
    orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, golden);
  }
  static std::string idle(int frames) {
    std::string script;
    for (int i = 0; i < frames; ++i) script += "- ";
    return script;
  }
  std::shared_ptr<TextPoolLib::TextPool> pool_;
  ScriptManager actorScripts_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  std::shared_ptr<vx::RenderTarget> target_;
};

TEST_F(SelectHarness, PicksTheSecondPlayerAndTheFirstPartnerOffered) {
  auto* root = new CharacterSelectRoot();
  std::vector<bool> shown;
  root->SetShownCallback([&](bool on) { shown.push_back(on); });
  root->SetOpenEquipCallback([](int32_t, int32_t) {});
  tree_.SetRoot(root);
  CharacterSelectMenu* menu = root->GetMenu();
  menu->playerCandidates = {45, 52};
  menu->partnerCandidates = {52, 45, 68};
  menu->Reset(false);
  root->Show();
  // Right moves to the second player; OK chooses after the half-second
  // animation; the first partner offered (52 is the player) is 45.
  run("- right right - ok " + idle(40));
  ASSERT_EQ(menu->GetState(), CharacterSelectMenu::StatePartner);
  run(idle(20));
  shoot("ui_select_partner.png");
  run("ok " + idle(40));
  ASSERT_EQ(menu->GetState(), CharacterSelectMenu::StateConfirm);
  run(idle(20));
  shoot("ui_select_confirm.png");
  run("ok -");
  std::printf("pair %d %d\n", menu->player, menu->partner);
  EXPECT_TRUE(menu->finished);
  EXPECT_EQ(menu->player, 52);
  EXPECT_EQ(menu->partner, 45);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

}  // namespace
