// The UI harness: toolkit screens built on the sample archives of the run
// folder (the common UI atlas, the first font) and driven by key scripts,
// drawn through the engine renderer on software GL. The choice dialog asks
// with No and Yes, the script moves down and decides; a frame in the middle
// of the bar's slide is compared with its golden picture. The option list
// moves its selection round and confirms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/bmpfont.h"
#include "game/resource/fileid.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"
#include "support/ui_keys.h"
#include "vx/archive/archivesystem.h"

namespace {

using namespace Orrin::UI;
using orrin::test::Rgba;
using orrin::test::ScriptedMenuKeys;

constexpr float kFrame = 1.0f / 60.0f;
// The game's container groups in their order: group 13 holds the menu
// textures, group 16 the fonts.
constexpr int32_t kGroupFiles[] = {10, 1, 2, 3, 6, 7, 8, 9, 11, 12, 13, 5, 14, 15, 16, 17, 0};
constexpr int32_t kFontGroup = 16;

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

class UIHarness : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(ORRIN_RUN_DIR);
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    container_.setSource(source_.get());
    ASSERT_TRUE(container_.initialize());
    for (int32_t file : kGroupFiles) {
      const bool subgroups = file == 10 || file == 2 || file == 3 || file == 0;
      ASSERT_TRUE(container_.addGroup(file, subgroups, file == 10 ? 1 : 0)) << file;
    }
    ASSERT_EQ(container_.getEntryCount(kMenuTextureGroup, kCommonUiTexture), 1);
    font_.setRenderer(renderer_);
    ASSERT_TRUE(font_.load(kFontGroup, FileGroup::Font, 0));
    font_.setScale(0.5f);
    store_ = std::make_unique<UIContainerTextureStore>(container_);
    UIServices& ui = UIServices::get();
    ui.renderer = renderer_;
    ui.textures = store_.get();
    ui.fonts[0] = &font_;
    keys_.install();
  }
  void TearDown() override {
    tree_.Destroy();
    UIServices::get() = {};
    font_.clear();
    container_.finalize();
    vx::ArchiveSystem::destroy();
    FileSystem::Instance().finalize();
    std::filesystem::current_path(previous_);
    EngineGLTest::TearDown();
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
  std::filesystem::path previous_;
  std::unique_ptr<ArchiveTextureSource> source_;
  CTextureContainer container_;
  Orrin::FontLib::CBmpFont font_{&container_};
  std::unique_ptr<UIContainerTextureStore> store_;
  ScriptedMenuKeys keys_;
  UITree tree_;
};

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

}  // namespace
