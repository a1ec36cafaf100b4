#pragma once
// For tests of the character-select screens: the UI fixture with a test font
// for both label fonts, a sound player that records effects and voices, the
// select and common UI atlases at known entries, the screens' texts, and a
// root that keeps what the screen sends up (close requests, focus requests,
// character changes) and lets a test send keys down.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "const_texts.h"
#include "game/ui/select/selectart.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "ui_fixture.h"
#include "ui_font.h"

namespace orrin::test {

// A root over one node (added at Build) that records the messages reaching it.
class SelectProbeRoot : public Orrin::UI::UIRoot {
 public:
  explicit SelectProbeRoot(Orrin::UI::UIObject* child) : UIRoot(0), child_(child) {}
  void Build() override { AddChild(child_); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override {
    using namespace Orrin::UI;
    const uint32_t type = event->GetTypeId();
    if (type == EvtCloseRequestMsg::kTypeId) {
      const auto& close = static_cast<const EvtCloseRequestMsg&>(*event);
      closes.push_back({close.senderId, close.result});
      return true;
    }
    if (type == EvtSetFocusMsg::kTypeId) {
      const auto& focus = static_cast<const EvtSetFocusMsg&>(*event);
      requests.push_back(static_cast<uint32_t>(focus.requestId));
      return true;
    }
    if (type == EvtChangeActor::kTypeId) changes.push_back(static_cast<const EvtChangeActor&>(*event).actorType);
    return false;
  }
  std::vector<std::pair<int32_t, int32_t>> closes;  // sender id, result
  std::vector<uint32_t> requests;
  std::vector<int32_t> changes;

 private:
  Orrin::UI::UIObject* child_;
};

class SelectScreenTest : public UITest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kSelectEntry = 1;
  static constexpr int kCommonEntry = 2;

  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
    ui.fonts[0] = &font_.font;
    ui.fonts[1] = &font_.font;
    ui.sounds = &sounds_;
    store_.addresses[{Orrin::UI::kMenuTextureGroup, Orrin::UI::selectart::kSelectTexture}] = store_.entry(kSelectEntry);
    store_.addresses[{Orrin::UI::kMenuTextureGroup, Orrin::UI::kCommonUiTexture}] = store_.entry(kCommonEntry);
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"CharacterSelect_Player", "Player"},
                                        {"CharacterSelect_Partner", "Partner"},
                                        {"CharacterSelectConfirmTitle", "Ready"},
                                        {"CharacterSelectRoot_CharacterSetting", "Character"},
                                        {"StatusRoot_270", "none"}}));
  }
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }

  // Builds the node under a probe root and runs one update.
  template <class Node>
  Node* build(Node* node) {
    probe_ = new SelectProbeRoot(node);
    tree_.SetRoot(probe_);
    tree_.Update(kFrame);
    return node;
  }
  // One key event of the kind broadcast from the root.
  template <class Event>
  void send(std::vector<int32_t> keys) {
    probe_->BroadcastEvent(std::make_shared<Event>(&keys));
  }
  // A key-down frame: the keys, then the frame's update (a view shown by the
  // keys takes keys from the next frame on, as in the game).
  void keyDown(std::vector<int32_t> keys) {
    send<Orrin::UI::EvtVKeyDown>(std::move(keys));
    tree_.Update(kFrame);
  }
  void keyRepeat(std::vector<int32_t> keys) { send<Orrin::UI::EvtVKeyRepeat>(std::move(keys)); }
  // Updates for about `seconds` (at least one frame).
  void run(float seconds) {
    for (float t = 0.0f; t < seconds || t == 0.0f; t += kFrame) tree_.Update(kFrame);
  }
  // Every texture reference taken has been given back.
  void expectNoTextureHeld() const {
    for (const auto& [entry, count] : store_.references) EXPECT_EQ(count, 0);
  }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  ScopedConstTexts texts_;
  Orrin::UI::UITree tree_;
  SelectProbeRoot* probe_ = nullptr;
};

}  // namespace orrin::test
