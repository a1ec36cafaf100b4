// Grathol's support and summoning skills: the three buffs of every enemy on
// the floor, the revival that raises the still form or heals the later ones
// and blows every foe south, and the calls of the ghosts and the minions.
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/grathol.h"
#include "game/anim/animcontainer.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int kSupportCutIn = 42;
// Seconds the camera takes to reach the user. The revival counts its show from this moment, and so
// do the buffs when no cut-in plays.
constexpr float kSupportArrive = 0.8f;
constexpr int kSupportSmooth = 1;
constexpr int kSummonRadius = 3;
constexpr const char* kCleansedKey = "const_g_pszHealMessage_7";

// The camera to the user, following it at the end.
void PushCameraToUser(CCommandController& sequence, const CActor& user) {
  sequence.Emplace<CCmdMoveCamera>(&user, user.pixelPos_, 0.0f, kSupportArrive, kSupportSmooth);
}

// The actor type alone decides, so an actor still in the list counts whatever its health or side.
// With no object manager the answer is 0, which leaves the summon its full number.
int CountGhosts() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  int n = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* actor = AsActor(obj);
    // The null test binds with the type test before the ?: is reached, so an entry that is not an
    // actor adds 0.
    n += actor != nullptr && actor->actorType_ == Grathol::kGhostType ? 1 : 0;
  }
  return n;
}

// Runs later, as a call queued by GratholBuff::Execute, which is why it takes the actor as an
// argument. Good conditions go as well as bad ones.
void ClearOthersConditions(CActor* actor) {
  if (actor == nullptr) return;
  actor->ClearGoodConditions();
  actor->ClearBadConditions();
}

}  // namespace

// Collects the floor cells that can be entered within three steps of the target, dx and dy added
// without their signs: a diamond of at most 25 cells, the target's own among them. They come out
// row by row, lowest y first, so callers shuffle before they cut the list short. Without a floor
// the list is empty.
std::vector<CCell*> GratholSummonCells(const CActor& user, const IGameObj& target) {
  std::vector<CCell*> out;
  const CDungeonMap* floor = user.floorMap_;
  if (floor == nullptr) return out;
  const Orrin::Primitive::QzPoint at = target.GetPoints();
  for (int dy = -kSummonRadius; dy <= kSummonRadius; ++dy) {
    // The row narrows away from the middle: dy = -3 leaves span 0 and one cell, dy = -1 leaves
    // span 2 and five, dy = 0 leaves span 3 and seven.
    const int span = kSummonRadius - (dy < 0 ? -dy : dy);
    for (int dx = -span; dx <= span; ++dx) {
      CCell* cell = floor->GetCell(at.x + dx, at.y + dy);
      // Entry is judged with the summoner as the mover, since the called actor does not exist yet.
      if (cell != nullptr && cell->IsFloor() && floor->CanEnter(cell, &user, false)) out.push_back(cell);
    }
  }
  return out;
}

// ---- the buffs ----

Ryujin::Ryujin(const SkillRow& row)
    : GratholBuff(row, {"const_g_pszPlorvikMessage_1", static_cast<int>(eAnim::Ryujin),
                        static_cast<int>(eConditionType::Strong), static_cast<int>(eConditionType::Strengthening)}) {}
// Like the other two buffs it only hands its base a message key, an animation set and a pair of
// conditions; the shared GratholBuff::Execute reads them from look_.
RapidStorm::RapidStorm(const SkillRow& row)
    : GratholBuff(row, {"const_g_pszPlorvikMessage_2", static_cast<int>(eAnim::RapidStorm),
                        static_cast<int>(eConditionType::Quick), static_cast<int>(eConditionType::Float)}) {}
MuFace::MuFace(const SkillRow& row)
    : GratholBuff(row, {"const_g_pszPlorvikMessage_3", static_cast<int>(eAnim::MuFace),
                        static_cast<int>(eConditionType::Hardening), static_cast<int>(eConditionType::Regenerate)}) {}

// Lays the show out on one time line: the set plays from a to e, and at e the other hostile actors
// are stripped and given the two conditions of look_.
void GratholBuff::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  PushLogMessage(FormatConstText(look_.key, {user->GetLogName()}), 0, 0.0f);
  PushCameraToUser(*sequence_, *user);
  float a = kSupportArrive;
  // The rank is tested first, so the draw in ShouldPlayCutIn is not made at other ranks. With the
  // cut-in the later steps count from 0: a set of 2.0 seconds ends at e = 2.0 instead of 2.8.
  if (user->rank_ == 2 && ShouldPlayCutIn(kSupportCutIn)) {
    sequence_->Emplace<CCmdPlayCutIn>(kSupportCutIn, kSupportArrive, true);
    a = 0.0f;
  }
  const float e = a + CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(look_.set));
  sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, a);
  sequence_->Emplace<CCmdIdleAnim>(user, e, true);
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, a);
  PushPlayAnimation(*sequence_, look_.set, a, nullptr);
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      // The caster gains nothing from its own buff. Neither reach nor sight is tested.
      if (other == nullptr || other == user || !other->IsHostileSide()) continue;
      PushLogMessage(FormatConstText(kCleansedKey, {other->GetLogName()}), 0, e);
      // Pushed ahead of the conditions for the same moment e. The other way round, the clearing
      // would wipe out what the buff has just given.
      PushCall(MakeDelegator(&ClearOthersConditions, other), e);
      for (int condition : {look_.first, look_.second}) {
        sequence_->PushApplyCondition(user, other, eAttackType::Skill, GetSkillId(), condition, -1, e, false, false,
                                      false, false);
      }
    }
  }
  PushGratholCameraHome(*sequence_, map_, user->pixelPos_, e);
}

// ---- ReviveGrathol ----

void ReviveGrathol::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  PushCameraToUser(*sequence_, *user);
  // The end of the show: a set of 3.0 seconds gives x = 3.8. kRise comes half a second after the
  // camera has arrived.
  const float x = kSupportArrive + GratholSetDuration(eAnim::Grathol_death_01);
  constexpr float kRise = 1.3f;
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, kSupportArrive);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::Grathol_death_01), kSupportArrive, user);
  // Only rank 1 is raised, and Revive moves it on to rank 2, so a later use by the same boss takes
  // the healing branch.
  if (user->rank_ == 1) {
    PushCall(MakeDelegator(&ReviveGrathol::Revive, user), kRise);
  } else {
    // The amount is worked out now, rounded down (a maximum of 301 gives 150), though the heal is
    // timed for x.
    sequence_->PushFixedHeal(user, user, eAttackType::Skill, GetSkillId(), user->maxHp_ / 2, x, false);
  }
  sequence_->Emplace<CCmdPlayAnim>(user, 29, false, kRise);
  sequence_->Emplace<CCmdIdleAnim>(user, x, true);
  PushGratholCameraHome(*sequence_, map_, user->pixelPos_, x);
  std::vector<IGameObj*> foes;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive() || !charsteps::AreFoes(*user, *other)) continue;
      // Foes are gathered while the show is being queued, not when the blow lands; inactive ones
      // are left out.
      if ((other->objFlags_ & GameObjFlags::Inactive) != 0) continue;
      foes.push_back(other);
    }
  }
  // The show and the heal or revival are already queued here, so having no foes costs only the
  // blow.
  if (foes.empty()) return;
  // The blow is an action of its own, not a step of the sequence. Its fields must be set before
  // the move, as the manager owns it afterwards.
  if (CActionManager* actions = CActionManager::GetInstance()) {
    auto blow = std::make_unique<CBlowOutAction>(user, foes, static_cast<int>(eDirectionType::South), true);
    blow->attackKind_ = attackKind_;
    blow->skillId_ = GetSkillId();
    blow->maxDistance_ = kBlowDistance;
    blow->wallDamage_ = false;
    actions->Add(std::move(blow));
  }
}

// Static in use: the boss comes as the argument of a queued call. Rank and level change first, so
// that whatever is rebuilt below sees the new rank.
void ReviveGrathol::Revive(CActor* boss) {
  if (boss == nullptr) return;
  boss->SetRank(boss->rank_ + 1);
  boss->SetLevel(0);
  boss->ClearGoodConditions();
  boss->InitFromStatus(*boss);
  boss->RecalcStatus();
  // Must follow the recalculation, or the boss would be filled up to its old maximum.
  boss->SetHp(boss->maxHp_);
  if (IActorImpl* behaviour = boss->GetBehaviour()) {
    // The old attack methods go before Setup adds its own; otherwise both lists would stand side
    // by side.
    behaviour->ClearAttackMethods();
    behaviour->Setup();
  }
  boss->SetTexture(boss->textureId_);
  if (const CDungeonMap* floor = boss->floorMap_) floor->AnnounceSpawn(boss->GetHandle());
}

// ---- the summons ----

bool GratholSummon::IsVisible() const {
  // Seen if the user is seen or if one of the chosen cells is. It reads cells_, so CanExecute must
  // have filled it first.
  const CActor* user = AsActor(user_);
  if (user != nullptr && IsSeenCell(user)) return true;
  const CDungeonMap* floor = user != nullptr ? user->floorMap_ : nullptr;
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  for (const CCell* cell : cells_) {
    // A viewer is only found through a floor, so testing the viewer covers the floor pointer too.
    if (viewer != nullptr && floor->IsVisible(cell->GetPoint(), nullptr)) return true;
  }
  return false;
}

// The gesture and the voice depend on shown_, but the spawns are queued either way, so an unseen
// summon still brings its actors.
void GratholSummon::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  user->PlayStandAnim(user->facing_);
  if (shown_ && sequence_ != nullptr) {
    PushNotifyPlayerStruck(target_, 0.0f);
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack + 1), true);
    if (SpeaksOwnLine()) {
      PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_voice_Scapegoat_002), 0.0f);
    } else {
      sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    }
  }
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  for (size_t i = 0; i < cells_.size(); ++i) {
    // One action for each cell. CalledType gets the position in the shuffled list, so the type may
    // differ from cell to cell.
    actions->Add(std::make_unique<CSpawnAction>(CalledType(i), static_cast<int>(eActorCategory::Enemy), 1, 0,
                                                cells_[i]->GetPoint(), true));
  }
}

// Refused at the full number of ghosts or when no cell around the target is open.
bool SummonGhost::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || target == nullptr || CountGhosts() >= static_cast<int>(kMostCalled)) return false;
  return !GratholSummonCells(*actor, *target).empty();
}

bool SummonGhost::CanExecute() {
  cells_.clear();
  const CActor* user = AsActor(user_);
  // Ghosts already present use up the allowance: each one on the floor means one cell fewer.
  const int wanted = static_cast<int>(kMostCalled) - CountGhosts();
  if (user == nullptr || wanted <= 0) return false;
  cells_ = GratholSummonCells(*user, target_ != nullptr ? *target_ : *user_);
  // Shuffled before the cut; without this the cells kept would be those of the lowest rows.
  ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  if (cells_.size() > static_cast<size_t>(wanted)) cells_.resize(static_cast<size_t>(wanted));
  // True even when no cell was found; Execute then plays the gesture and spawns nothing.
  return true;
}

bool SummonSmabbit::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  // Unlike the ghosts, which are topped up, these are called only once no minion is left alive.
  if (actor == nullptr || target == nullptr || GratholMinionsAlive()) return false;
  return !GratholSummonCells(*actor, *target).empty();
}

bool SummonSmabbit::CanExecute() {
  cells_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  cells_ = GratholSummonCells(*user, target_ != nullptr ? *target_ : *user_);
  ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  // The cap is the full kMostCalled with nothing taken off, as CanTarget has already turned down a
  // call while minions live.
  if (cells_.size() > kMostCalled) cells_.resize(kMostCalled);
  return true;
}
