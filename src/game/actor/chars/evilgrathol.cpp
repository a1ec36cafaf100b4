/*
 * Registers the hall boss's skill rows, runs its turn schedule and lays out its fall. Setup turns
 * the row table into attack methods, and the hooks then pick them by fixed index, so the table and
 * the index constants have to agree. OnTurnAI queues the scheduled rays and keeps the byte
 * counters that skills such as the fists test before they may be used. Queued attacks carry no
 * target, because the rays gather their own when they execute. ConfirmDeath queues the death row,
 * whose Execute builds one timed sequence of camera, body and explosion.
 */
#include "game/actor/chars/evilgrathol.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"

namespace {

// The order is a contract: row n has to match the k...Index constant of value n in the class. The
// last column is the weight.
constexpr SkillRow kGratholMethods[] = {
    SkillRowOf<ApostropheRay>(eSkillId::ApostropheRay, eAttackType::Skill, eDamageFormula::Skill,
                              eReachShape::SameRoom, 3, 0),
    SkillRowOf<ApostropheRayRoom>(eSkillId::ApostropheRay, eAttackType::Skill, eDamageFormula::Skill,
                                  eReachShape::SameRoom, 3, 0),
    SkillRowOf<ProtonBeam>(eSkillId::ProtonBeam, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom, 1,
                           0),
    SkillRowOf<FistStrike>(eSkillId::FistStrike, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Square, 2,
                           90),
    SkillRowOf<EvilGratholAentacle>(eSkillId::EvilGratholAentacle, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::Adjacent, 1, 10),
    SkillRowOf<EvilGratholInvader>(eSkillId::EvilGratholInvader, eAttackType::Skill, eDamageFormula::Normal,
                                   eReachShape::SameRoom, 1, 100),
    SkillRowOf<DreamMagic>(eSkillId::DreamMagic, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                           1),
    SkillRowOf<EvilBossDeath>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                              1, 0),
};
// Both ray rows carry the same id, so this check cannot tell them apart; the fan ray has to stay
// first and the room ray second.
static_assert(kGratholMethods[EvilGrathol::kProtonBeamIndex].id == eSkillId::ProtonBeam &&
                  kGratholMethods[EvilGrathol::kRoomRayIndex].id == eSkillId::ApostropheRay &&
                  kGratholMethods[EvilGrathol::kDeathIndex].weight == 0,
              "the hooks address the list by index");

// Loaded with the body so the skills find them ready.
constexpr int kGratholKeptPictures[] = {
    static_cast<int>(eEffectTex::EvilBoss_Bartolk),           static_cast<int>(eEffectTex::EvilBoss_Body_Loop),
    static_cast<int>(eEffectTex::EvilBoss_Wing),              static_cast<int>(eEffectTex::EvilBoss_Body_Attack_short),
    static_cast<int>(eEffectTex::EvilBoss_Body_Attack_long),  static_cast<int>(eEffectTex::EvilBoss_Body_Morphing),
    static_cast<int>(eEffectTex::EvilBoss_Bartolk_Liquid),    static_cast<int>(eEffectTex::EvilBoss_Body_Death),
    static_cast<int>(eEffectTex::EvilBoss_Bartolk_Death),
};

// The fall's timeline, seconds.
constexpr float kGratholFallArrive = 0.8f;
// Camera and falling set both move from 0.8 to this moment, about 1.83 s.
constexpr float kGratholFallSink = 2.6333334f;
// Just after the fall set starts at 0.8, so the two overlap for 0.03 s and the boss never blinks
// out.
constexpr float kGratholBodyOff = 0.83f;
constexpr float kGratholExplosion = 3.3666666f;
constexpr float kGratholFallLift = 350.0f;
// Used with opposite signs: the camera goes down by this much while the fall set goes up by it,
// which keeps the set in place over the floor.
constexpr float kGratholFallDrop = 100.0f;
constexpr int kGratholSmooth = 1;

}  // namespace

void KeepEvilBossPictures(CActor& actor) { actor.KeepEffectPictures(kGratholKeptPictures); }

// The type is compared before the cast, and an actor of the right type with some other behaviour,
// or with none, still gives null.
EvilGrathol* EvilGratholOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != EvilGrathol::kActorType) return nullptr;
  return dynamic_cast<EvilGrathol*>(actor->GetBehaviour());
}

// The viewer's position is read while the sequence is being built, not when the move plays. With
// `at` = 3.0 the camera travels from 3.0 to 3.8.
void PushGratholCameraHome(CCommandController& sequence, CDungeonMap* floor, FloatPoint from, float at) {
  constexpr float kArrive = 0.8f;
  CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  if (viewer == nullptr) return;
  sequence.Emplace<CCmdMoveCamera>(viewer, from, viewer->pixelPos_, at, at + kArrive, kGratholSmooth);
}

GratholCellGuard::GratholCellGuard(CDungeonMap& floor, const CActor* user)
    : cell_(user != nullptr ? floor.GetCellAt(user->GetPoints()) : nullptr) {
  if (cell_ == nullptr) return;
  // Has to be read before the mark is set; afterwards it would be true for any cell and the
  // destructor would never clear the mark. It also lets guards nest on one cell: the inner one
  // finds the mark and leaves it to the outer.
  kept_ = (cell_->workFlags_ & WorkReserved) != 0;
  cell_->workFlags_ |= WorkReserved;
}

GratholCellGuard::~GratholCellGuard() {
  if (cell_ != nullptr && !kept_) cell_->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
}

// The two conditions outrank alliance, so an allied berserker is a target here.
// HasHostileNeighbour asks IsHostileTo alone, so that same berserker does not raise adjacency_.
bool IsGratholFoe(const CActor& user, const CActor& other) {
  return other.HasCondition(eConditionType::Scapegoat) || other.HasCondition(eConditionType::Berserk) ||
         user.IsHostileTo(other);
}

// Both rays' CanUse rest on this list, one needing it filled and the other empty. A user without a
// floor gets an empty list. With the boss at (10, 5) the offset {-2, 1} reads cell (8, 6); cells
// off the map are skipped.
std::vector<CActor*> ApostropheFanFoes(const CActor& user) {
  std::vector<CActor*> out;
  const CDungeonMap* floor = user.floorMap_;
  if (floor == nullptr) return out;
  const Orrin::Primitive::QzPoint at = user.GetPoints();
  for (const Orrin::Primitive::QzPoint& offset : kApostropheFan) {
    const CCell* cell = floor->GetCell(at.x + offset.x, at.y + offset.y);
    CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other != &user && other->IsAlive() && IsGratholFoe(user, *other)) out.push_back(other);
  }
  return out;
}

void EvilGrathol::Setup() {
  GetActor()->SetVisibleShadow(false);
  // Cleared first: a second set-up must not stack a second list.
  ClearAttackMethods();
  AddSkills(*this, kGratholMethods);
  StartBody();
  KeepEvilBossPictures(*GetActor());
}

// Looks at the eight surrounding cells, diagonals included.
bool EvilGrathol::HasHostileNeighbour() const {
  const CActor* self = GetActor();
  const CDungeonMap* floor = self->floorMap_;
  if (floor == nullptr || floor->GetCellAt(self->GetPoints()) == nullptr) return false;
  const Orrin::Primitive::QzPoint at = self->GetPoints();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const CCell* cell = floor->GetCell(at.x + dx, at.y + dy);
      const CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      if (other != nullptr && other->IsAlive() && self->IsHostileTo(*other)) return true;
    }
  }
  return false;
}

bool EvilGrathol::HasLivingAlly() const {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // Without an object manager the boss counts as alone, so alone_ goes up.
  if (objects == nullptr) return false;
  const CActor* self = GetActor();
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && other != self && other->IsAlive() && self->IsAllyOf(*other)) return true;
  }
  return false;
}

void EvilGrathol::OnTurnAI() {
  CActionManager* actions = CActionManager::GetInstance();
  // Counted before the tests, so the first turn is 1 and the cycle runs from 1 to 20.
  ++turn_;
  if (actions != nullptr) {
    // The beam is queued without asking CanUse. Its turn cannot clash with a ray turn, since 5 % 5
    // is 0 and the rays need 1.
    if (turn_ == kProtonBeamTurn) {
      actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(kProtonBeamIndex)));
    } else if (turn_ % 5 == 1 && GetAttackMethod(kRoomRayIndex)->CanUse(GetActor())) {
      actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(kRoomRayIndex)));
    }
  }
  // Turn 20 becomes 0 after its tests, so the next call counts as turn 1 again.
  if (turn_ >= kCycle) turn_ = 0;
  if (HasHostileNeighbour()) {
    ++adjacency_;
  } else {
    // Stops at 0 instead of wrapping below it: 5 goes to 3, then 1, then 0.
    adjacency_ = adjacency_ > kAdjacencyDecay ? static_cast<uint8_t>(adjacency_ - kAdjacencyDecay) : 0;
  }
  // An ally pauses this count but does not clear it.
  if (!HasLivingAlly()) ++alone_;
}

// Without an action manager the presentation is skipped, yet the trophy call is still made and the
// death still confirmed.
bool EvilGrathol::ConfirmDeath(const DeadInfo& /*info*/) {
  if (CActionManager* actions = CActionManager::GetInstance()) {
    // EvilBossDeath::CanUse is always false, so the row is queued directly instead of being chosen
    // like a normal skill.
    actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(kDeathIndex)));
  }
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(kTrophy);
  return true;
}

// ---- EvilBossDeath ----

void EvilBossDeath::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  PushNotifyPlayerStruck(target_, 0.0f);
  // Screen y grows downward, so subtracting lifts the view. With the boss at y 1000 the camera
  // arrives at 650 and then sinks to 750.
  const FloatPoint p{user->pixelPos_.x, user->pixelPos_.y - kGratholFallLift};
  const FloatPoint q{p.x, p.y + kGratholFallDrop};
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kGratholFallArrive, kGratholSmooth);
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, q, kGratholFallArrive, kGratholFallSink, kGratholSmooth);
  PushStopScreenAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_Idle), kGratholBodyOff);
  const int fall = static_cast<int>(eAnim::EvilBoss_Death);
  PushPlayAnimation(*sequence_, fall, kGratholFallArrive, nullptr);
  sequence_->Emplace<CCmdMoveAnimation>(static_cast<unsigned>(fall), FloatPoint{0.0f, 0.0f},
                                        FloatPoint{0.0f, -kGratholFallDrop}, kGratholFallArrive, kGratholFallSink,
                                        kGratholSmooth);
  const int explosion = static_cast<int>(eAnim::EvilBoss_DeathExplosion);
  PushPlayAnimation(*sequence_, explosion, kGratholExplosion, nullptr);
  // Taken from the loaded set, so the wait below follows the explosion's real length: a 1.0 s
  // blast waits until about 4.27 s.
  const float blast = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(explosion));
  // The camera goes back only once the explosion has played.
  sequence_->Emplace<CCmdWait>(blast + kGratholExplosion - 0.1f, true);
  // The time counts from the end of the wait, so 0 means as soon as it is over.
  sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowViewer, map_), 0.0f);
}
