/*
 * Runs a stationary boss whose own turns go to calling helpers and whose death plays as a camera
 * scene. Setup fills the method list and later code picks from it by fixed index, so row order and
 * index constants must agree. OnTurnAI and ConfirmDeath execute no skill themselves: they queue a
 * CAttackAction. For the summons, CanExecute picks the cells and stores them in cells_, which
 * IsVisible and Execute then read, so it has to run before both.
 */
#include "game/actor/chars/bossbramvelle.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/darkmatter.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Row position is the method index: row 0 answers to kKafrizzIndex, row 5 to kDeathIndex. The
// death row has no skill id of its own, so it is reached by index.
constexpr SkillRow kBramvelleMethods[] = {
    SkillRowOf<Kafrizz>(eSkillId::Kafrizz, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10, 0),
    SkillRowOf<CaloricFeather>(eSkillId::CaloricFeather, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::SameRoom, 1, 10),
    SkillRowOf<MeltRay>(eSkillId::MeltRay, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom, 1, 10),
    SkillRowOf<CreateDarkmatter>(eSkillId::CreateDarkmatter, eAttackType::Skill, eDamageFormula::Normal,
                                 eReachShape::SameRoom, 1, 0),
    SkillRowOf<WingSwing>(eSkillId::WingSwing, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                          10),
    SkillRowOf<BossBramvelleDeath>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                                   1, 0),
};
// MeltRay and the death are fetched by index too, so moving any row means changing the constants
// in the header with it.
static_assert(kBramvelleMethods[BossBramvelle::kCreateDarkmatterIndex].id == eSkillId::CreateDarkmatter &&
                  kBramvelleMethods[BossBramvelle::kWingSwingIndex].id == eSkillId::WingSwing,
              "the hooks address the list by index");
constexpr float kBramvelleMeltPower = 0.5f;
constexpr float kBramvelleWingPower = 2.0f;

constexpr int kBramvelleKeptPictures[] = {
    static_cast<int>(eEffectTex::BossBramvelleWing_under),    static_cast<int>(eEffectTex::BossBramvelleBody),
    static_cast<int>(eEffectTex::BossBramvelleParts),         static_cast<int>(eEffectTex::BossBramvelleWing_top),
    static_cast<int>(eEffectTex::BossBramvelleWingAttack_top), static_cast<int>(eEffectTex::BossBramvelleWingAttack_Under),
    static_cast<int>(eEffectTex::BramvelleDeathExplode),      static_cast<int>(eEffectTex::BossBramvelleDamage),
    static_cast<int>(eEffectTex::color_poly),
};
constexpr const char* kBramvelleCallKey = "const_g_pszBossBramvelleMessage_2";

}  // namespace

void BossBramvelle::Setup() {
  // Cleared first: a second set-up must not stack a second list.
  ClearAttackMethods();
  AddSkills(*this, kBramvelleMethods);
  // The power can be set only once AddSkills has made the methods; the pointer is used unchecked
  // because the list above always holds this row.
  GetAttackMethod(kMeltRayIndex)->power_ = kBramvelleMeltPower;
  GetAttackMethod(kWingSwingIndex)->power_ = kBramvelleWingPower;
  StartBody();
  GetActor()->KeepEffectPictures(kBramvelleKeptPictures);
}

// Counted afresh from the actor list on each call, so no tally has to be kept when a caster
// appears or dies.
int LiveDarkmatterCount() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  int count = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && other->IsAlive() && other->actorType_ == Darkmatter::kActorType) ++count;
  }
  return count;
}

bool BossBramvelle::HasDarkmatter() const { return LiveDarkmatterCount() > 0; }

void BossBramvelle::OnTurnAI() {
  const bool attended = HasDarkmatter();
  // The roll lies in 0 to 99 and must be below the chance: with no caster alive 0 to 29 pass (30
  // percent), with one or more only 0 to 4 (5 percent).
  const unsigned roll = GameRandom::Instance().nextUInt32() % 100;
  if (roll >= (attended ? kSummonChanceAttended : kSummonChanceAlone)) return;
  CDungeonMap* floor = Floor();
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  // The viewer is the target, so the casters gather around the player's side of the fight. With no
  // floor the target is null, and CreateDarkmatter centres on its user instead.
  actions->Add(std::make_unique<CAttackAction>(GetActor(), floor != nullptr ? floor->GetViewer() : nullptr,
                                               GetAttackMethod(kCreateDarkmatterIndex)));
}

// The death skill refuses CanUse, so it is queued here directly. The trophy callback may be unset
// and is tested first; neither a missing manager nor a missing callback stops the death.
bool BossBramvelle::ConfirmDeath(const DeadInfo& /*info*/) {
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(kDeathIndex)));
  }
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(kTrophy);
  return true;
}

// ---- CreateDarkmatter ----

namespace {

// The cells a caster may come to: within the diamond around the centre,
// floor the user could enter, in scan order.
std::vector<CCell*> DarkmatterCells(const CDungeonMap& floor, const IGameObj* user, Orrin::Primitive::QzPoint centre,
                                    bool firstOnly) {
  std::vector<CCell*> cells;
  const int r = CreateDarkmatter::kRadius;
  for (int dy = -r; dy <= r; ++dy) {
    // The span shrinks as the row leaves the centre: with radius 6, row 0 covers dx -6 to 6 (13
    // cells) and row 6 only dx 0, 85 cells in all.
    const int span = r - std::abs(dy);
    for (int dx = -span; dx <= span; ++dx) {
      CCell* cell = floor.GetCell(centre.x + dx, centre.y + dy);
      if (cell == nullptr || !cell->IsFloor() || !floor.CanEnter(cell, user, false)) continue;
      cells.push_back(cell);
      // CanTarget needs only to know that a cell exists, so it stops the scan at the first hit.
      if (firstOnly) return cells;
    }
  }
  return cells;
}

}  // namespace

bool CreateDarkmatter::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || target == nullptr || actor->floorMap_ == nullptr) return false;
  return !DarkmatterCells(*actor->floorMap_, user, target->GetPoints(), true).empty();
}

// Returns true even when no cell was found: the skill still goes ahead, and Execute then gives its
// message and spawns nothing.
bool CreateDarkmatter::CanExecute() {
  cells_.clear();
  if (map_ == nullptr) return true;
  const IGameObj* centre = target_ != nullptr ? target_ : user_;
  if (centre == nullptr) return true;
  cells_ = DarkmatterCells(*map_, user_, centre->GetPoints(), false);
  // The scan order runs from the top row down, so cutting the list unshuffled would always favour
  // the upper cells. With 10 cells and a draw of 2, the first two of the shuffled list stay; a
  // list no longer than the draw is kept whole.
  if (!cells_.empty()) ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  const size_t n = static_cast<size_t>(GameRandom::Range(1, kMostCalled));
  if (cells_.size() > n) cells_.resize(n);
  return true;
}

// Seeing either the caster or one of the chosen cells is enough.
bool CreateDarkmatter::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  if (map_ == nullptr) return false;
  for (const CCell* cell : cells_) {
    if (map_->IsVisible(cell->GetPoint(), user_)) return true;
  }
  return false;
}

void CreateDarkmatter::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kBramvelleCallKey, {user->GetLogName()});
  // With a presentation running, the message joins the sequence to keep its place among the other
  // commands; otherwise it goes straight to the log.
  if (shown_ && sequence_ != nullptr) {
    PushLogMessage(line, 0, 0.0f);
    PushNotifyPlayerStruck(target_, 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(line);
  }
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  for (const CCell* cell : cells_) {
    // A caster that finds no place is simply not made.
    actions->Add(std::make_unique<CSpawnAction>(Darkmatter::kActorType, static_cast<int>(eActorCategory::Enemy),
                                                user->rank_, user->level_, cell->GetPoint(), true));
  }
}

// ---- BossBramvelleDeath ----

void BossBramvelleDeath::Execute() {
  // Purely a presentation: without a sequence there is nothing to do.
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  constexpr int kSmooth = 1;
  sequence_->Emplace<CCmdMoveCamera>(nullptr, user->pixelPos_, 0.0f, 0.8f, kSmooth);
  PushStopScreenAnimation(*sequence_, static_cast<int>(eAnim::BossBramvelleWait), 0.83f);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::BossBramvelleDeath), 0.8f, nullptr);
  // The wait must stand between the death animation and the FollowViewer call, or the camera would
  // leave the boss before its fall has been seen.
  sequence_->Emplace<CCmdWait>(kWatch, true);
  sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowViewer, map_), 0.0f);
}
