/*
 * Runs a stationary fruit actor whose one usable action calls monsters onto cells of its room.
 * Setup installs two attack rows and restarts the flowering count, and PerformAttack lets only the
 * flowering row through. The flowering then runs in order: CanUse checks how crowded the floor is,
 * CanExecute picks the cells and keeps them in cells_, and Execute raises the count and spawns one
 * monster per kept cell. The count lives on the fruit's behaviour, not on the skill, and both
 * CanExecute and Execute read it to tell a plain flowering from the special one.
 */
#include "game/actor/chars/forbiddenfruits.h"

#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/deviltreant.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Row order matters: the flowering must stay at position 1, where kFloweringIndex points. The
// strike in front of it is listed although PerformAttack refuses to carry it out.
constexpr SkillRow kFruitMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<FruitsFlowering>(eSkillId::FruitsFlowering, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::SameRoom, 1, 15),
};
static_assert(kFruitMethods[ForbiddenFruits::kFloweringIndex].id == eSkillId::FruitsFlowering,
              "the fruit addresses its flowering by index");

constexpr int kFruitTerrainClass = 4;
constexpr const char* kFloweringKey = "const_g_pszFruitsFlowering_0";
constexpr const char* kSpecialKey = "const_g_pszFruitsFlowering_1";
constexpr int kSpecialType = ActorTypeOf(eActorType::Palvorth);
constexpr int kSpecialRank = 5;
constexpr int kSpecialLevel = 9999;
constexpr eConditionType kSpecialConditions[] = {eConditionType::Quick2, eConditionType::Strengthening,
                                                 eConditionType::Strong, eConditionType::Giant};

}  // namespace

void ForbiddenFruits::Setup() {
  ClearAttackMethods();
  AddSkills(*this, kFruitMethods);
  GetActor()->SetTerrainValue(kFruitTerrainClass, 1);
  // Each Setup restarts the run of plain flowerings, so the special one is again 100 flowerings
  // away.
  floweringCount_ = 0;
  charsteps::ReportMissingLooks(*GetActor(), "ForbiddenFruits", kActorType);
}

void ForbiddenFruits::OnDetach() {
  CActor* self = GetActor();
  self->SetVisibleShadow(false);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  // The first tree in the actor list takes the fruit and the search ends. A tree must therefore be
  // in the list before this runs, since nothing here tries again later.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    if (DevilTreant* tree = DevilTreantOf(obj)) {
      tree->RegisterFruit(*self);
      return;
    }
  }
}

bool ForbiddenFruits::PerformAttack() {
  const CAttackMethod* chosen = GetChosenMethod();
  if (chosen == nullptr || chosen->GetSkillId() != SkillIdOf(eSkillId::FruitsFlowering)) return false;
  return IActorImpl::PerformAttack();
}

// ---- FruitsFlowering ----

int FruitsFlowering::CountedActors() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  int count = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* actor = AsActor(obj);
    if (actor != nullptr && actor->IsAlive() && actor->IsAllyOf(*actor)) ++count;
  }
  return count;
}

bool FruitsFlowering::CanUse(IGameObj* user) const {
  // The limit is tested before the flowers open, so it can be passed: with 20 counted actors the
  // skill is still usable, and two flowers may bring the floor to 22.
  return AsActor(user) != nullptr && CountedActors() <= kMostCounted;
}

bool FruitsFlowering::CanExecute() {
  cells_.clear();
  const CActor* actor = AsActor(user_);
  if (map_ == nullptr || actor == nullptr) return false;
  size_t wanted = static_cast<size_t>(GameRandom::Range(1, 2));
  const auto* fruit = dynamic_cast<const ForbiddenFruits*>(actor->GetBehaviour());
  // Execute has not raised the count yet, hence >= here and > there. At 99 a plain flowering is
  // drawn and Execute makes it 100; at 100 one cell is drawn, and Execute makes it 101 and calls
  // the special monster.
  if (fruit != nullptr && fruit->floweringCount_ >= kPlainFlowerings) wanted = 1;
  const Orrin::Primitive::QzPoint own = user_->GetPoints();
  // The fruit's own cell is ruled out, so no monster is called onto it.
  charsteps::DrawRoomCells(*map_, user_, wanted, cells_, [own](CCell& cell) { return cell.GetPoint() != own; });
  ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  return !cells_.empty();
}

void FruitsFlowering::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  bool special = false;
  if (auto* fruit = dynamic_cast<ForbiddenFruits*>(user->GetBehaviour())) {
    // The count rises before anything is spawned, so a flowering that finds no candidate or no
    // free place still counts towards the special one.
    ++fruit->floweringCount_;
    special = fruit->floweringCount_ > kPlainFlowerings;
  }
  const std::string line = FormatConstText(special ? kSpecialKey : kFloweringKey, {user->GetLogName()});
  const bool seen = shown_ && sequence_ != nullptr;
  if (seen) {
    PushLogMessage(line, 0, 0.0f);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(line);
  }
  const std::vector<FloorActorEntry> candidates =
      special ? std::vector<FloorActorEntry>{} : charsteps::FloorCallCandidates(*map_);
  // Leaving here keeps the weighted pick below from running on an empty list. The special
  // flowering has an empty list by design and goes on.
  if (!special && candidates.empty()) return;
  for (const CCell* cell : cells_) {
    CActor* monster = nullptr;
    if (special) {
      monster = AsActor(map_->SpawnEnemy(kSpecialType, kSpecialRank, kSpecialLevel, cell->GetPoint()));
      if (monster != nullptr) FortifyCalled(*monster, kSpecialConditions);
    } else {
      const int picked = PickWeightedIndex(candidates.data(), static_cast<int>(candidates.size()));
      const FloorActorEntry& entry = candidates[static_cast<size_t>(picked)];
      monster = AsActor(map_->SpawnEnemy(entry.actorType, entry.rank, entry.level, cell->GetPoint()));
    }
    // A flower where nothing could come stays empty.
    if (monster == nullptr) continue;
    monster->stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidLevelChange);
    if (seen) charsteps::PushSmokeArrival(*sequence_, *monster, 0.0f);
  }
}
