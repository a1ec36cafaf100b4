#pragma once
// Character tests' set-up, over the trap floor: the dark 14 x 7 floor whose
// room (1,1)-(7,5) the player at (2,2) sees (columns 9 on are out of sight),
// the run's item manager behind the floor's population (spawns, curses,
// turned amulets), the turn runner's reactions and death records, and the
// game generator as the one source of every draw (the battle rules' too).
//
// cast() puts an actor of a type, category and rank on a cell with its
// character's behaviour from the factory. use() runs one of its methods
// through an attack action, then settle() plays every queued action and
// replies to every queued reaction as the turn's resolution does, until
// nothing is left; queuedReactions() shows what waits before that.
// The HUD hook is recorded: hudActorChanges() holds every actor type a
// character handed the HUD since the floor was made, oldest first.
// SkillRun() plays one scene twice from one seed, seen and unseen, and hands
// back both reports: HP, conditions, cells, items, death records and log
// lines (backlog-only lines marked "~"); ExpectSeenAndUnseenAlike compares
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/actor/attackmethod.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/orbdata.h"
#include "item_database_chunks.h"
#include "trap_floor.h"

namespace orrin::test {

// The classes of a behaviour's methods, in list order, against a list of types.
template <class... M>
std::vector<std::type_index> SkillClasses() {
  return {std::type_index(typeid(M))...};
}
inline std::vector<std::type_index> SkillClassesOf(const IActorImpl& behaviour) {
  std::vector<std::type_index> out;
  for (int i = 0; i < behaviour.GetAttackMethodCount(); ++i) out.emplace_back(typeid(*behaviour.GetAttackMethod(i)));
  return out;
}

// The class names of an actor's methods, in list order.
inline std::vector<std::string> MethodClassNamesOf(const CActor& actor) {
  std::vector<std::string> out;
  const IActorImpl& b = *actor.GetBehaviour();
  for (int i = 0; i < b.GetAttackMethodCount(); ++i) out.push_back(typeid(*b.GetAttackMethod(i)).name());
  return out;
}

// The same lines in any order: a seen form writes them as its steps come.
inline std::vector<std::string> SortedLines(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What a scene leaves behind.
struct CharFloorReport {
  std::string actors;  // one line per actor: type, category, cell or gone, HP, conditions, items
  std::string deaths;  // victim type, attack kind and skill id per record
  std::vector<std::string> lines;
};

// Whether ExpectSeenAndUnseenAlike compares the death records too.
enum class DeathsCompared { Yes, No };

// The seen and the unseen run of one scene (SkillRun) ended alike: the same
// actors, the same lines in any order and, unless told not to, the same death
// records. `note` names the case in a failure.
inline void ExpectSeenAndUnseenAlike(const std::pair<CharFloorReport, CharFloorReport>& both,
                                     const std::string& note = {}, DeathsCompared deaths = DeathsCompared::Yes) {
  EXPECT_EQ(both.first.actors, both.second.actors) << note;
  EXPECT_EQ(SortedLines(both.first.lines), SortedLines(both.second.lines)) << note;
  if (deaths == DeathsCompared::Yes) {
    EXPECT_EQ(both.first.deaths, both.second.deaths) << note;
  }
}

// Stands in for a method the hooks choose or queue: notes its uses and plays
// nothing; refused by CanUse when told so.
class MethodSpy final : public CAttackMethod {
 public:
  explicit MethodSpy(int16_t skillId = 0, int8_t weight = 0, bool usable = true)
      : skillId_(skillId), usable_(usable) {
    weight_ = weight;
  }
  int16_t GetSkillId() const override { return skillId_; }
  bool CanUse(IGameObj* user) const override { return usable_ && CAttackMethod::CanUse(user); }
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override {
    CAttackMethod::Prepare(user, target, sequence);
    ++uses;
  }
  bool CanExecute() override { return true; }
  void Execute() override {}

  int uses = 0;

 private:
  int16_t skillId_;
  bool usable_;
};

class CharFloorTest : public TrapFloorTest {
 protected:
  void SetUp() override {
    TrapFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(setAllTexts());
    GameRandom::Instance().setSeed(17);
    hudActorChanges_.clear();
    ActorServices::getInstance().changeHudActor = [this](int32_t actorType) { hudActorChanges_.push_back(actorType); };
  }
  void TearDown() override {
    ActorServices::getInstance().changeHudActor = nullptr;
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().ClearReactions();
    TrapFloorTest::TearDown();
  }

  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // A stand-in item of the slot's category worn in the slot, with one orb of the type (a value
  // orb holding `value`).
  IItemImpl& wearWithOrb(CActor& wearer, eEquipSlot slot, eOrbType orbType, uint16_t value = 1) {
    IItemImpl& item = wear(wearer, slot);
    if (auto* valued = dynamic_cast<ValueOrb*>(&orb(item, orbType))) valued->value = value;
    return item;
  }

  // The reactions queued and not yet replied to, oldest first.
  static std::vector<ReactionRecord> queuedReactions() {
    const auto& queued = TurnManager::getInstance()->GetRunner().GetReactions();
    return {queued.begin(), queued.end()};
  }

  const std::vector<int32_t>& hudActorChanges() const { return hudActorChanges_; }

  // The turn runner's death records so far, one line each: victim type
  // (-1 for none), attack kind and skill id, with " killer" after each that
  // has a killer when `markKillers`.
  static std::string deathsNow(bool markKillers = false) {
    std::ostringstream out;
    for (const DeadInfo& info : TurnManager::getInstance()->GetRunner().GetDeaths()) {
      out << (info.victim ? info.victim->actorType_ : -1) << ":" << static_cast<int>(info.attackType) << ":"
          << info.skillId << (markKillers && info.killer ? " killer" : "") << "\n";
    }
    return out.str();
  }

  // A character's own texts beside the shared ones, kept for every fresh floor.
  void addTexts(const std::map<std::string, std::string>& more) {
    for (const auto& [key, text] : more) extraTexts_[key] = text;
    ASSERT_NO_FATAL_FAILURE(setAllTexts());
  }

  // A table's next case, or a scene's second run, starts on a fresh floor.
  // The item descriptions stay loaded when the floor's set-up asks for the
  // ones it had.
  void freshFloor() {
    TearDown();
    scripts_.Shutdown();
    database_.keepForNextLoad();
    SetUp();
  }

  static std::map<std::string, std::string> charTexts() {
    return {
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackActionMessage_2", "{0} on average"},
        {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"},
        {"const_g_pszHoichiTheEarlessMessage", "{0} plays the earless tale"},
        {"const_g_pszJoururiWorldMessage", "{0} and {1} perform"},
        {"const_g_pszItemCurseMessage_2", "unblessed {0}"},
        {"const_g_pszConditionMessages_5", "blind {0}"},
        {"const_g_pszConditionMessagesForArea_5", "all blind"},
        {"const_g_pszConditionMessages_55", "flower {0}"},
        {"const_g_pszConditionMessages_11", "strong {0}"},
        {"const_g_pszConditionMessagesForArea_11", "all strong"},
        {"const_g_pszConditionMessagesForArea_45", "all active"},
        {"const_g_pszConditionMessages_2", "quick {0}"},
        {"const_g_pszConditionMessages_35", "mighty {0}"},
        {"const_g_pszConditionMessages_36", "hard {0}"},
        {"const_g_pszConditionMessages_39", "revival {0}"},
        {"const_g_pszConditionMessages_45", "active {0}"},
        {"const_g_pszConditionMessages_56", "keen {0}"},
        {"const_g_pszConditionMessagesForArea_2", "all quick"},
        {"const_g_pszConditionMessagesForArea_35", "all mighty"},
        {"const_g_pszConditionMessagesForArea_36", "all hard"},
        {"const_g_pszConditionMessagesForArea_39", "all revived"},
        {"const_g_pszConditionMessagesForArea_51", "all regenerating"},
        {"const_g_pszConditionMessagesForArea_56", "all keen"},
        {"const_g_pszConditionMessages_38", "afloat {0}"},
        {"const_g_pszBarrageMessage_0", "{0} fires"},
        {"const_g_pszSpreadAmuletMessage", "{0} spreads amulets"},
        {"const_g_pszDoubleSanctuaryMethodMessage_0", "{0} raises the barrier"},
        {"const_g_pszFantasyNatureMethodMessage", "{0} floats free"},
    };
  }

  // An actor of the type, category and rank on (col, row), its behaviour made
  // by the factory, with the HP as its HP and maximum.
  CActor& cast(int type, eActorCategory category, int rank, int col, int row, int32_t hp = 100) {
    CActor* actor = objects_->CreateActor(static_cast<int>(category), type, rank, 1, 0);
    EXPECT_TRUE(map_.SetGameObjCell(col, row, actor)) << "type " << type << " at " << col << "," << row;
    actor->hp_ = actor->maxHp_ = actor->baseMaxHp_ = hp;
    return *actor;
  }
  template <class Behaviour>
  static Behaviour& behaviourOf(CActor& actor) {
    auto* made = dynamic_cast<Behaviour*>(actor.GetBehaviour());
    EXPECT_NE(made, nullptr) << "type " << actor.actorType_;
    return *made;
  }
  template <class Method>
  static Method* methodAt(CActor& actor, int index) {
    return dynamic_cast<Method*>(actor.GetBehaviour()->GetAttackMethod(index));
  }

  // The actor uses the method at the index on the target (may be null), as
  // the attack action does; then everything settles. What the action's
  // Add answered.
  ActionAdded use(CActor& user, int index, IGameObj* target = nullptr) {
    CAttackMethod* method = user.GetBehaviour()->GetAttackMethod(index);
    EXPECT_NE(method, nullptr) << "method " << index << " of type " << user.actorType_;
    const ActionAdded added = CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(&user, target, method));
    settle();
    return added;
  }
  // Plays the queued actions, then the queued reactions one by one, each
  // with what it queued, until nothing is left; fails when it does not end.
  void settle() {
    TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
    for (int round = 0; round < 1000; ++round) {
      runQueued();
      if (runner.GetReactions().empty()) return;
      const ReactionRecord record = runner.GetReactions().front();
      std::deque<ReactionRecord> rest(runner.GetReactions().begin() + 1, runner.GetReactions().end());
      runner.ClearReactions();
      for (const ReactionRecord& later : rest) runner.QueueReaction(later);
      if (record.actor != nullptr) record.actor->RunReaction(record);
    }
    ADD_FAILURE() << "the reactions did not end";
  }

  // The watched actors (gone when they left the floor) and, by type and
  // cell, every other actor on the floor but the player.
  CharFloorReport report(const std::vector<CActor*>& watched) const {
    CharFloorReport out;
    std::ostringstream actors;
    for (CActor* actor : watched) {
      bool onFloor = false;
      for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) onFloor = onFloor || obj == actor;
      actors << actor->actorType_ << "/" << static_cast<int>(actor->category_);
      if (!onFloor) {
        actors << " gone\n";
        continue;
      }
      actors << " @" << actor->GetPoints().x << "," << actor->GetPoints().y << " hp " << actor->hp_ << "/"
             << actor->maxHp_ << " cond";
      for (int type = 0; type < ConditionTypeCount; ++type) {
        if (actor->conditions_.IsActive(type)) actors << " " << type;
      }
      if (actor->inventory_ != nullptr) {
        actors << " items";
        for (IItemImpl* item : actor->inventory_->Items()) actors << " " << item->category_ << ":" << item->type_ << "/" << item->flags_;
      }
      actors << "\n";
    }
    // Actors that appeared during the scene (copies), by type and cell.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      bool known = actor == player_;
      for (CActor* w : watched) known = known || w == actor;
      if (!known) actors << "new " << actor->actorType_ << " @" << actor->GetPoints().x << "," << actor->GetPoints().y << "\n";
    }
    out.actors = actors.str();
    out.deaths = deathsNow();
    out.lines = lines();
    return out;
  }

  // One scene played seen (the player watches from (2,2)) and unseen (no
  // viewer) from the same seed, each on a fresh floor: `scene` casts the
  // actors it watches, acts and hands them back. The two reports, seen first.
  // Weapon types for the gear tests: 0 plain one-handed, 3 two-handed,
  // 4 two-handed thrust, 5 one-handed thrust (loaded by loadWeaponKinds()).
  static constexpr int kPlainWeapon = 0;
  static constexpr int kTwoHanded = 3;
  static constexpr int kTwoHandedThrust = 4;
  static constexpr int kThrust = 5;
  void loadWeaponKinds() {
    database_.reset();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[0] += "Desc[4] = { { flags = 8 } } Desc[5] = { { flags = 10 } } Desc[6] = { { flags = 2 } }\n";
    ASSERT_TRUE(database_.load(chunks));
  }
  // A landform of the type on the cell; the floor makes landforms from now on
  // (with a fresh item manager: lay landforms before items).
  CLandform* putLandform(eLandformType type, int col, int row) {
    FreshFloorPopulation(true);
    CLandform* landform = map_.CreateLandform(static_cast<int>(type), {col, row}, PlaceExact);
    EXPECT_NE(landform, nullptr) << "landform " << static_cast<int>(type) << " at " << col << "," << row;
    return landform;
  }
  // A new item of the category and type with the flags, carried in the actor's bag.
  IItemImpl* carry(CActor& actor, eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr) << static_cast<int>(category) << ":" << type;
    if (item == nullptr) return nullptr;
    item->flags_ |= flags;
    actor.inventory_->Append(item);
    return item;
  }
  // An item of the category and type, kept by the fixture.
  IItemImpl* keptItem(eItemCategory category, int type) {
    kept_.push_back(CreateInitializedItem(static_cast<int>(category), type));
    return kept_.back().get();
  }

  std::pair<CharFloorReport, CharFloorReport> SkillRun(uint32_t seed,
                                                       const std::function<std::vector<CActor*>()>& scene) {
    std::pair<CharFloorReport, CharFloorReport> both;
    for (int pass = 0; pass < 2; ++pass) {
      freshFloor();
      if (pass == 1) hideEverything();
      GameRandom::Instance().setSeed(seed);
      std::vector<CActor*> watched = scene();
      settle();
      (pass == 0 ? both.first : both.second) = report(watched);
    }
    return both;
  }

 private:
  void setAllTexts() {
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    for (const auto& [key, text] : extraTexts_) texts[key] = text;
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }

  std::vector<int32_t> hudActorChanges_;
  std::map<std::string, std::string> extraTexts_;
};

}  // namespace orrin::test
