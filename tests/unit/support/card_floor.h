#pragma once
// Card tests' set-up, over the drug floor (the dark room seen from the
// player at (2, 2), the open ground east of column 8 unseen): the card
// descriptions (type 0 costs 300 and sells for 150 with one orb of type 12;
// type 22 has no orbs), a spell-card table that the card items reach through
// the item services, and the card texts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/attack/spellcardmethod.h"
#include "game/dungeon/floorpopulation.h"
#include "game/item/cardimpl.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemservices.h"
#include "command_steps.h"
#include "drug_floor.h"

namespace orrin::test {

// A card whose value per target is set by the test (10 by default), whose
// presentation lasts a second, and which records its hooks.
class RecordingSpellCard : public CAttackSpellMethod {
 public:
  RecordingSpellCard() { ApplySpellCardRow(*this, 0); }
  int16_t GetSkillId() const override { return 700; }
  bool CanExecute() override { return CAttackSpellMethod::CanExecute() && !refuse; }
  int ComputeEffect(CActor* target) override {
    const auto found = values.find(target);
    return found != values.end() ? found->second : 10;
  }
  float PushCardPresentation(CCommandController& /*sequence*/, float time) override {
    presentedAt.push_back(time);
    return time + 1.0f;
  }
  void OnCast(CCommandController& /*sequence*/, float time, bool animated, bool several) override {
    casts.push_back({time, animated, several});
  }
  void ApplyToTarget(CCommandController& /*sequence*/, CActor* target, float /*time*/, bool /*animated*/,
                     bool /*several*/) override {
    applied.push_back(target);
  }

  struct Cast {
    float time;
    bool animated;
    bool several;
  };
  std::map<const CActor*, int> values;
  std::vector<float> presentedAt;
  std::vector<Cast> casts;
  std::vector<CActor*> applied;
  bool refuse = false;
};

// The numbers that end the lines starting with `prefix`, in order.
inline std::vector<int> LineAmounts(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<int> out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(line.find_last_of(' ') + 1)));
  }
  return out;
}

// How many lines start with `prefix`.
inline int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

class CardFloorTest : public DrugFloorTest {
 protected:
  void SetUp() override {
    DrugFloorTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[5] += "Desc[1] = { order = 4, buy = 300, sell = 150, orbs = { 12 } }\n"
                 "Desc[23] = { order = 9, buy = 500, sell = 251 }\n";
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    // Weapons 0 and 1 and shield 0 with augment limits of 10, 250 and 10.
    chunks[0] += "Desc[1] = { { max_aug = 10 } }\nDesc[2] = { { max_aug = 250 } }\n";
    chunks[1] += "Desc[1] = { { max_aug = 10 } }\n";
    ASSERT_TRUE(cardDatabase_.load(chunks));
    FreshFloorPopulation(false);
    ItemServices::getInstance().spellCard = [this](int32_t index) { return spellCards_.Get(index); };
    ASSERT_NO_FATAL_FAILURE(texts_.set(CardTexts()));
  }
  void TearDown() override {
    ItemServices::getInstance().spellCard = nullptr;
    spellCards_.DestroySpellCardTable();
    CActionManager::DestroyInstance();
    // The floor goes first: its map items hand their items back to the manager.
    objects_->ReleaseAll(false);
    DestroyDungeonItemManager();
    DrugFloorTest::TearDown();
  }

  // Short test texts of the keys the cards write.
  static std::map<std::string, std::string> CardTexts() {
    return {
        {"const_g_pszUnidentifiedSpellCardNames_0", "scribbled"},
        {"const_g_pszUnidentifiedItemYomi_0", "?yomi"},
        {"const_g_pszUnidentifiedItemCaption_0", "?caption"},
        {"const_g_pszNoEffectMessage_0", "nothing"},
        {"const_g_pszAttackActionMessage_2", "average {0}"},
        {"const_g_pszDamageMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszConditionMessages_0", "confused {0}"},
        {"const_g_pszConditionMessages_2", "quick {0}"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_6", "trip {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
        {"const_g_pszConditionMessages_14", "berserk {0}"},
        {"const_g_pszConditionMessages_28", "silenced {0}"},
        {"const_g_pszConditionMessagesForArea_0", "all confused"},
        {"const_g_pszConditionMessagesForArea_2", "all quick"},
        {"const_g_pszConditionMessagesForArea_4", "all slow"},
        {"const_g_pszConditionMessagesForArea_7", "all asleep"},
        {"const_g_pszConditionMessagesForArea_14", "all berserk"},
        {"const_g_pszEchigoShortMessage_0", "cake {0} {1}"},
        {"const_g_pszEchigoShortMessage_1", "shortcake {0} {1}"},
        {"const_g_pszColonelSalvageMessage_0", "uncursed"},
        {"const_g_pszColonelSalvageMessage_1", "curse lifted"},
        {"const_g_pszGoogleMessage_0", "known {0} {1}"},
        {"const_g_pszGoogleMessage_1", "all known"},
        {"const_g_pszBuildUpMessage_0", "clean {0}"},
        {"const_g_pszBuildUpMessage_1", "stronger {0}"},
        {"ItemCard_AugmentAtMaximum", "at most {0}"},
        {"const_g_pszSardineHeadMessage_0", "blessed {0}"},
        {"const_g_pszPlanetMavekMessage_0", "gravity"},
        {"const_g_pszDeadSpaceMessage_0", "dead space"},
        {"const_g_pszBookOfLightMessage_0", "mapped"},
        {"const_g_pszNeuralyzerMessage_0", "forgot {0}"},
        {"const_g_pszNeuralyzerMessage_1", "kept {0}"},
        {"const_g_pszGiantRollerMessage", "flattened"},
        {"const_g_pszTrapCancellationMessage", "disarmed"},
    };
  }
  // Installs a recording card as the entry and answers it.
  RecordingSpellCard& install(int entry = 0) {
    auto method = std::make_unique<RecordingSpellCard>();
    RecordingSpellCard* raw = method.get();
    EXPECT_TRUE(spellCards_.Set(entry, std::move(method)));
    return *raw;
  }
  // A new card of the type, made by the factory.
  std::unique_ptr<CCardImpl> card(int type) {
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(eItemCategory::Card), type);
    auto* made = dynamic_cast<CCardImpl*>(item.get());
    EXPECT_NE(made, nullptr) << "card type " << type;
    if (made == nullptr) return nullptr;
    item.release();
    return std::unique_ptr<CCardImpl>(made);
  }
  std::unique_ptr<CCardImpl> card(eCardType type) { return card(static_cast<int>(type)); }
  // A new item of the floor's item manager.
  static IItemImpl* item(eItemCategory category, int type) {
    return CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
  }
  // Uses the card (on the chosen item) at 0.5 s and plays what it queued;
  // the steps it queued are kept in queued_.
  void use(CCardImpl& item, CActor& user, IItemImpl* chosen = nullptr) {
    CCommandController sequence;
    item.Use(sequence, &user, chosen, 0.5f);
    queued_ = steps(sequence);
    play(sequence);
  }

  // Casts the card for the user from 0.5 s on the sequence (queued when
  // shown, applied at once otherwise).
  void castInto(CAttackSpellMethod& card, CActor& user, bool shown, CCommandController& sequence) {
    card.Prepare(&user, nullptr, &sequence);
    ASSERT_TRUE(card.CanExecute());
    card.shown_ = shown;
    card.ExecuteFrom(0.5f);
  }
  // The same, played to its end.
  void castAndPlay(CAttackSpellMethod& card, CActor& user, bool shown) {
    CCommandController sequence;
    castInto(card, user, shown, sequence);
    play(sequence);
  }
  // The actor takes no damage.
  static void untouchable(CActor& actor) {
    actor.conditions_.Add(static_cast<int>(eConditionType::Invincible), 50, true);
  }
  // Releases the actors, with the turn's death records that may name them.
  void clearActors(const std::vector<CActor*>& actors) {
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
    for (CActor* actor : actors) objects_->Release(actor);
    objects_->DestroyReleased(nullptr);
  }

  LoadedItemDatabase cardDatabase_;
  SpellCardTable spellCards_;
  std::vector<std::string> queued_;
};

}  // namespace orrin::test
