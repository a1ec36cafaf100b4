#pragma once
// Item tests' shared set-up: a clean ItemServices and message log, a text
// pool of given texts, and a targeted test orb with a name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/item/item.h"
#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "game/state/startupcontainers.h"

namespace orrin::test {

// A targeted orb (types 0..3 and 6, 7 are anti orbs) with a name of its own.
class TargetOrb : public AntiOrb {
 public:
  TargetOrb(int16_t type, int32_t target, std::string name = {}) : AntiOrb(type), name_(std::move(name)) {
    SetTarget(target);
  }
  const char* GetNameText() const override { return name_.c_str(); }

 private:
  std::string name_;
};

class ItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemServices::getInstance() = ItemServices{};
    MessageLog::getInstance().Clear();
    // No item texts, whatever an earlier test of the process loaded.
    Orrin::Tables::itemCaptionTables() = {};
  }
  void TearDown() override {
    ItemServices::getInstance() = ItemServices{};
    MessageLog::getInstance().Clear();
    SetConstTextPool(nullptr);
  }

  void useTexts(const std::map<std::string, std::string>& texts) {
    std::vector<TextPoolLib::TextEntry> entries;
    for (const auto& [key, text] : texts) entries.push_back({key, {text}});
    const std::string bytes = TextPoolLib::packTextPool(entries);
    const auto hash = [](std::string_view k) { return HashFnv1(k.data(), k.size()); };
    ASSERT_TRUE(pool_.load(bytes.data(), bytes.size(), hash));
    SetConstTextPool(&pool_);
  }

  // A base item of the identity, Init'ed.
  static std::unique_ptr<IItemImpl> makeItem(eItemCategory category, int type) {
    auto item = std::make_unique<IItemImpl>();
    EXPECT_TRUE(item->Init(static_cast<int>(category), type));
    return item;
  }

  TextPoolLib::TextPool pool_;
};

}  // namespace orrin::test
