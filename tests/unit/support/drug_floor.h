#pragma once
// Drug tests' set-up, over the condition floor: the floor is dark and the
// player at (2, 2) is the viewer, so the room (1,1)-(7,5) and its edge are
// seen and the open ground east of column 8 is not. A turn manager takes the
// registered deaths, an action manager the level changes, the game data the
// floor status; the drug and condition texts are short test texts. The item
// database allows every orb on equipment, and the first drug type (GreenTea,
// a drug of the base) costs 101 and sells for 51 with one orb of type 12.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/levelupaction.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/drugimpl.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemfactory.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/item/orbdata.h"
#include "condition_floor.h"
#include "const_texts.h"
#include "item_database_chunks.h"

namespace orrin::test {

// What a drink leaves on the drinker: HP, maximum and base maximum HP, power
// and its maximum, level, satiety, and each condition.
using DrinkerState = std::tuple<int, int, int, int, int, int, int, std::vector<bool>>;
inline DrinkerState DrinkerStateOf(const CActor& actor) {
  std::vector<bool> conditions;
  for (int type = 0; type < ConditionTypeCount; ++type) conditions.push_back(actor.conditions_.IsActive(type));
  return {actor.hp_, actor.maxHp_, actor.baseMaxHp_, actor.power_, actor.maxPower_, actor.level_, actor.satiety_,
          conditions};
}

class DrugFloorTest : public ConditionFloorTest {
 protected:
  void SetUp() override {
    ConditionFloorTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[4] += "Desc[1] = { order = 7, buy = 101, sell = 51, orbs = { 12 } }\n";
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    ASSERT_TRUE(database_.load(chunks));
    GameServices::getInstance().gameData = &game_;
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
    CActionManager::DestroyInstance();
    map_.SetDark(true);
    player_ = &Put(eActorCategory::Player, 2, 2);
    map_.SetViewer(player_);
    MessageLog::getInstance().Clear();
    ASSERT_NO_FATAL_FAILURE(texts_.set(DrugTexts()));
  }
  // The short test texts of the drug and condition lines.
  static std::map<std::string, std::string> DrugTexts() {
    return {
        {"const_g_pszUnidentifiedDrugNames_0", "murky"},
        {"const_g_pszUnidentifiedItemYomi_0", "?yomi"},
        {"const_g_pszUnidentifiedItemCaption_0", "?caption"},
        {"const_g_pszHealMessage_0", "heal {0} {1}"},
        {"const_g_pszHealMessage_1", "maxhp {0} {1}"},
        {"const_g_pszHealMessage_3", "maxfull {0} {1}"},
        {"const_g_pszHealMessage_4", "power {0} {1}"},
        {"const_g_pszHealMessage_5", "maxpower {0} {1}"},
        {"const_g_pszHealMessage_6", "powerfull {0}"},
        {"const_g_pszDamageMessage_4", "powerdown {0} {1}"},
        {"const_g_pszAntidoteMessage_0", "weakened {0}"},
        {"const_g_pszAntidoteMessage_1", "melted {0}"},
        {"const_g_pszBookOfLightMessage_0", "mapped"},
        {"const_g_pszNoEffectMessage_0", "nothing"},
        {"const_g_pszItemBreakMessage_1", "broke {0}"},
        {"const_g_pszConditionMessages_0", "confused {0}"},
        {"const_g_pszConditionMessages_1", "drunk {0}"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_6", "trip {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
        {"const_g_pszConditionMessages_10", "debility {0}"},
        {"const_g_pszConditionMessages_11", "strong {0}"},
        {"const_g_pszConditionMessages_14", "berserk {0}"},
        {"const_g_pszConditionMessages_47", "bloodfeeding {0}"},
        {"const_g_pszConditionMessages_50", "poisoned {0}"},
        {"const_g_pszConditionMessages_51", "regenerate {0}"},
        {"const_g_pszConditionMessagesForArea_0", "all confused"},
        {"const_g_pszConditionMessagesForArea_7", "all asleep"},
    };
  }
  void TearDown() override {
    // The worn stand-ins are the fixture's, not the actors'.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (CActor* actor = AsActor(obj)) actor->equipment_ = {};
    }
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    MessageLog::getInstance().Clear();
    GameServices::getInstance().gameData = nullptr;
    ConditionFloorTest::TearDown();
  }

  // The floor makes its items through a fresh item manager (which installs
  // its item hooks: an earlier test may have cleared them) and, with
  // `landforms`, its landforms through the object list.
  void FreshFloorPopulation(bool landforms) {
    DestroyDungeonItemManager();
    FloorPopulation population;
    population.objects = objects_;
    population.items = CDungeonItemManager::GetInstance();
    if (landforms) population.makeLandform = [this](int32_t type) { return objects_->CreateLandform(type); };
    map_.SetPopulation(population);
  }

  // A new drug of the type, made by the factory.
  std::unique_ptr<CDrugImpl> drug(eDrugType type) { return drug(static_cast<int>(type)); }
  std::unique_ptr<CDrugImpl> drug(int type) {
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(eItemCategory::Drug), type);
    auto* made = dynamic_cast<CDrugImpl*>(item.get());
    EXPECT_NE(made, nullptr) << "drug type " << type;
    if (made == nullptr) return nullptr;
    item.release();
    return std::unique_ptr<CDrugImpl>(made);
  }

  // A stand-in item of the slot's category worn in the slot.
  IItemImpl& wear(CActor& actor, eEquipSlot slot) {
    static constexpr eItemCategory kCategory[] = {eItemCategory::Weapon, eItemCategory::Shield,
                                                  eItemCategory::Amulet};
    kept_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *kept_.back();
    EXPECT_TRUE(item.Init(static_cast<int>(kCategory[static_cast<int>(slot)]), 0));
    actor.equipment_[static_cast<size_t>(slot)] = &item;
    return item;
  }
  // An orb of the type on the item; the kind's class for its fields.
  template <class Kind = OrbData>
  static Kind& orb(IItemImpl& item, eOrbType type) {
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
    auto* kind = dynamic_cast<Kind*>(made.get());
    EXPECT_NE(kind, nullptr) << "orb type " << static_cast<int>(type);
    item.AppendOrb(std::move(made));
    return *kind;
  }

  // Plays the sequence to its end.
  static void play(CCommandController& sequence) {
    sequence.Start();
    for (int frame = 0; frame < 1000 && !sequence.IsFinished(); ++frame) sequence.Update(0.1f);
    EXPECT_TRUE(sequence.IsFinished());
  }
  // Drinks (or, with a thrower, throws) the drug and plays what it queued.
  void drink(CDrugImpl& item, CActor& drinker) {
    CCommandController sequence;
    item.Use(sequence, &drinker, nullptr, 0.5f);
    play(sequence);
  }
  void hit(CDrugImpl& item, CActor* thrower, CActor& target) {
    CCommandController sequence;
    item.OnThrowHit(sequence, thrower, &target, 0, 0.5f);
    play(sequence);
  }

  // The pushed steps by kind: "call", "log <text>", "effect", "sound <id>", "voice", "hurt", "stand".
  static std::vector<std::string> steps(const CCommandController& sequence) {
    std::vector<std::string> out;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      const ICommand* step = sequence.GetStep(i);
      switch (step->GetType()) {
        case eCommandType::CallFunction: out.push_back("call"); break;
        case eCommandType::LogMessage:
          out.push_back("log " + static_cast<const CCmdLogMessage*>(step)->GetText());
          break;
        case eCommandType::PlayOneShotEffect: out.push_back("effect"); break;
        case eCommandType::PlaySound:
          out.push_back("sound " + std::to_string(static_cast<const CCmdPlaySE*>(step)->GetId()));
          break;
        case eCommandType::SystemVoice: out.push_back("voice"); break;
        case eCommandType::DamageAnim: out.push_back("hurt"); break;
        case eCommandType::IdleAnim: out.push_back("stand"); break;
        default: out.push_back("other"); break;
      }
    }
    return out;
  }
  // The screen log's lines (backlog-only lines included, marked "~").
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back((line.backlogOnly ? "~" : "") + line.text);
    return out;
  }
  // The level steps of the queued level-up actions, in queue order.
  static std::vector<int> queuedLevelSteps() {
    std::vector<int> out;
    CActionManager* actions = CActionManager::FindInstance();
    for (size_t i = 0; actions != nullptr && i < actions->GetQueueSize(); ++i) {
      if (const auto* change = dynamic_cast<const CLevelUpAction*>(actions->GetQueued(i))) {
        out.push_back(change->GetCount());
      }
    }
    return out;
  }

  LoadedItemDatabase database_;
  // Items the fixture owns: worn stand-ins, traps lying on the floor.
  std::vector<std::unique_ptr<IItemImpl>> kept_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  TurnManager* turns_ = nullptr;
  CActor* player_ = nullptr;
  ScopedConstTexts texts_;
};

}  // namespace orrin::test
