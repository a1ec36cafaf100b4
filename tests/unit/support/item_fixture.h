#pragma once
// Item tests' shared set-up: a clean ItemServices and message log, a text
// pool of given texts, and a test orb kind with a target and a name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/dungeon/item.h"
#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/state/binaryio.h"
#include "game/state/consttext.h"

namespace orrin::test {

// An orb with a target and a name, saved as head + i32 target.
class TargetOrb : public OrbData {
 public:
  TargetOrb(int16_t type, int32_t target, std::string name = {})
      : OrbData(type), target_(target), name_(std::move(name)) {}
  int32_t GetTarget() const override { return target_; }
  std::string GetName() const override { return name_; }
  bool Equals(const OrbData& other) const override {
    return OrbData::Equals(other) && other.GetTarget() == target_;
  }
  std::unique_ptr<OrbData> Clone() const override {
    auto copy = std::make_unique<TargetOrb>(type_, target_, name_);
    copy->SetFlags(flags_);
    return copy;
  }
  void Save(BinaryWriter& writer) const override {
    OrbData::Save(writer);
    writer.WriteI32(target_);
  }

 private:
  int32_t target_;
  std::string name_;
};

class ItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemServices::Get() = ItemServices{};
    MessageLog::GetInstance().Clear();
  }
  void TearDown() override {
    ItemServices::Get() = ItemServices{};
    MessageLog::GetInstance().Clear();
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
