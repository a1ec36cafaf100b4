#pragma once
// For tests of the title screen's tree: the UI services of a UI test (a
// recording renderer and texture store, the test font as the first and
// second UI font, recorded sounds, scripted menu keys), the pool texts the
// windows show, a stand-in for the save slots' status, and the title tree
// built over them. frames() runs a key script of whole frames.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/title/titleroot.h"
#include "game/title/titleservices.h"
#include "game/ui/uitextures.h"
#include "const_texts.h"
#include "ui_fixture.h"
#include "ui_font.h"
#include "ui_keys.h"

namespace orrin::test {

// Which slots hold a game.
class FakeSlotStatus final : public TitleUIObject::ISaveSlotStatus {
 public:
  bool IsFilePresent(int32_t kind) const override { return present.count(kind) != 0; }
  std::set<int32_t> present;
};

class TitleTreeTest : public UITest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    auto& ui = Orrin::UI::UIServices::getInstance();
    ui.fonts[0] = &font_.font;
    ui.fonts[1] = &font_.font;
    ui.sounds = &sounds_;
    keys_.install();
    store_.addresses[{Orrin::UI::kMenuTextureGroup, Orrin::UI::kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{Orrin::UI::kMenuTextureGroup, 8}] = store_.entry(2);
    store_.addresses[{Orrin::UI::kMenuTextureGroup, 24}] = store_.entry(3);
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts()));
  }
  void TearDown() override {
    ui_.reset();
    UITest::TearDown();
  }
  // The texts of the pool; tests may add their own before build().
  virtual std::map<std::string, std::string> texts() const {
    return {{"HelpBar_title_help1", "OK Back"},
            {"HelpBar_title_help1_side", "Left Right OK Back"},
            {"HelpBar_SaveSlotSelect", "OK Copy Delete"},
            {"TitleScene_ChoiceSaveSlot", "Choose a slot"},
            {"TitleScene_ChoiceSaveSlot_NewGame", "A slot for the new game"},
            {"TitleScene_ChoiceSaveSlot_Continue", "The save to continue"},
            {"TitleRoot_SlotEmpty", "Empty"},
            {"TitleRoot_1251", "{0}/{1:02}/{2:02} {3:02}:{4:02}"},
            {"TitleRoot_1257", "Turns {0}"},
            {"TitleRoot_1258", "Runs {0}"},
            {"cross_menu_pszPlayStatus_0", "{0}h{1:02}m{2:02}s"},
            {"TitleRoot_kHelpText_1", "Page one"},
            {"TitleRoot_kHelpText_2", "Page two"},
            {"TitleRoot_kWarningText_0", "Overwrite"},
            {"TitleRoot_kConfirmText_2", "Yes"},
            {"TitleRoot_kFaildText_1", "Back"}};
  }
  TitleUIObject::TitleRoot& build() {
    services_.saves = &slots_;
    ui_ = TitleUIObject::CreateTitleUITree(services_);
    return ui_->Root();
  }
  // One update per frame of the key script ("- ok - cancel").
  void frames(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      ui_->Update(kFrame);
    }
  }
  void idle(int count) {
    for (int i = 0; i < count; ++i) frames("-");
  }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  FakeSlotStatus slots_;
  TitleUIObject::TitleServices services_;
  std::unique_ptr<TitleUIObject::TitleUI> ui_;
};

}  // namespace orrin::test
