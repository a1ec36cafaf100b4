#pragma once
// Tag tests' set-up, over the trap floor (the dark room (1,1)-(7,5) seen from
// the player at (2, 2), the open ground east of column 8 unseen; the floor
// knows the run's item manager): tag descriptions (type t costs 10 + t per
// use to buy and 5 + t to sell), fires made by the object manager, short
// texts of the tag lines, and tags made by the factory with their uses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/item/tagkinds.h"
#include "trap_floor.h"

namespace orrin::test {

class TagFloorTest : public TrapFloorTest {
 protected:
  void SetUp() override {
    TrapFloorTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[6] += "for i = 1, 20 do Desc[i] = { order = 100 + i, buy = 9 + i, sell = 4 + i } end\n";
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    ASSERT_TRUE(tagDatabase_.load(chunks));
    FreshFloorPopulation(true);
    std::map<std::string, std::string> texts = trapTexts();
    for (const auto& [key, text] : TagTexts()) texts[key] = text;
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }

  static std::map<std::string, std::string> TagTexts() {
    return {
        {"const_g_pszShopMessage_WarningAttack", "warning"},
        {"const_g_pszItemguardTagMessage_0", "guarded {0}"},
        {"const_g_pszThunderBoltTagMessage_0", "bolt {0} {1} {2}"},
        {"const_g_pszMetamorphoseMessage_0", "changed {0}"},
        {"const_g_pszUniversalRemedyTagMessage_0", "crumbled {0}"},
        {"const_g_pszMagicalTagMessage_0", "vanished {0}"},
        {"const_g_pszMagicalTagMessage_2", "turned {0} {1}"},
        {"const_g_pszMagicalTagMessage_3", "fizzled {0}"},
        {"const_g_pszItemDropTagMessage_0", "dropped {0} {1}"},
        {"const_g_pszItemDropTagMessage_1", "scattered {0}"},
        {"const_g_pszHealMessage_6", "powerfull {0}"},
        {"const_g_pszHealMessage_7", "cleansed {0}"},
        {"const_g_pszConditionMessages_2", "quick {0}"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_13", "decoy {0}"},
        {"const_g_pszConditionMessages_30", "grudge {0}"},
        {"const_g_pszConditionMessages_31", "mirror {0}"},
        {"const_g_pszConditionMessages_44", "pygmy {0}"},
    };
  }

  // A new tag of the type with the uses, made by the factory (not owned by the manager).
  std::unique_ptr<CTagImpl> tag(eTagType type, int uses = 1) {
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(eItemCategory::Tag), static_cast<int>(type));
    auto* made = AsTag(item.get());
    EXPECT_NE(made, nullptr) << "tag type " << static_cast<int>(type);
    if (made == nullptr) return nullptr;
    item.release();
    made->AddUses(uses);
    return std::unique_ptr<CTagImpl>(made);
  }
  // The tag read by the user (power 1 on the first actor met), then thrown
  // at the target (power = uses): what each queued is played, and the
  // actions queued behind it too.
  void read(CTagImpl& item, CActor& user) {
    CCommandController sequence;
    item.Use(sequence, &user, nullptr, 0.0f);
    queued_ = steps(sequence);
    play(sequence);
  }
  void hit(CTagImpl& item, CActor* thrower, CActor& target, uint8_t direction = 0) {
    CCommandController sequence;
    item.OnThrowHit(sequence, thrower, &target, direction, 0.5f);
    queued_ = steps(sequence);
    play(sequence);
  }
  // The tag's effect on the target with the power, played.
  void apply(CTagImpl& item, CActor* user, CActor& target, int power) {
    CCommandController sequence;
    item.ApplyToActor(sequence, user, &target, power, 0.5f);
    queued_ = steps(sequence);
    play(sequence);
  }

  LoadedItemDatabase tagDatabase_;
  std::vector<std::string> queued_;
};

}  // namespace orrin::test
