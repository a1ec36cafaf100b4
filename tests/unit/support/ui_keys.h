#pragma once
// Scripted menu keys for UI tests: virtual keys over a stand-in keyboard in
// which menu key k (24..38) is bound to key code k. Each frame() call is one
// update with exactly the given keys held; install() makes them the keys the
// UI root polls. A key script is a list of frames separated by spaces, each
// frame the held keys joined by "+", "-" for none: "- down down - ok".
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/virtualkey.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace orrin::test {

class ScriptedMenuKeys {
 public:
  ScriptedMenuKeys() {
    keys_.addDevice(keyboard_);
    for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::kLastMenuKey; ++k) keys_.bindKey(k, 0, k);
  }
  void install() { Orrin::UI::UIServices::getInstance().keys = &keys_; }
  void frame(std::set<int> held) {
    keyboard_->down = std::move(held);
    keys_.update();
  }
  Orrin::InputSystem::QzVirtualKey& keys() { return keys_; }

  // The frames of a key script; an unknown key name fails the test.
  static std::vector<std::set<int>> parse(const std::string& script) {
    using namespace Orrin::UI;
    static const std::map<std::string, int> names = {
        {"up", MenuCursorUp},     {"down", MenuCursorDown}, {"left", MenuCursorLeft}, {"right", MenuCursorRight},
        {"ok", MenuOk},           {"cancel", MenuCancel},   {"tableft", MenuTabLeft}, {"tabright", MenuTabRight},
        {"scrollup", MenuScrollUp}, {"scrolldown", MenuScrollDown}, {"f1", MenuFunction1},
        {"f2", MenuFunction2},    {"f3", MenuFunction3},    {"f4", MenuFunction4},    {"f5", MenuFunction5}};
    std::vector<std::set<int>> frames;
    std::istringstream words(script);
    for (std::string word; words >> word;) {
      std::set<int> held;
      std::istringstream keys(word);
      for (std::string key; std::getline(keys, key, '+');) {
        if (key == "-") continue;
        auto it = names.find(key);
        EXPECT_NE(it, names.end()) << "unknown key \"" << key << "\" in the script";
        if (it != names.end()) held.insert(it->second);
      }
      frames.push_back(held);
    }
    return frames;
  }

 private:
  class Keyboard final : public Orrin::InputSystem::IOrrinKeyBase {
   public:
    bool isDown(int code) const override { return down.count(code) != 0; }
    std::set<int> down;
  };
  std::shared_ptr<Keyboard> keyboard_ = std::make_shared<Keyboard>();
  Orrin::InputSystem::QzVirtualKey keys_;
};

}  // namespace orrin::test
