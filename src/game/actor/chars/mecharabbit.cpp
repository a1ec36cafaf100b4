// The rabbits: the mecha rabbit's leap, the strike after it and its burst;
// the lunarabbit's lists and the boss rabbit's beam.
#include "game/actor/chars/mecharabbit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kMechaLeapMessageKey = "const_g_pszMegaLightingStealMessage";
constexpr int kMechaBurstSet = static_cast<int>(eAnim::Mecharabbit_explosion);
constexpr FloatPoint kMechaShakePeriods{0.09f, 0.06f};
constexpr float kMechaShakeStart = 1.0f / 30.0f;
// The end of the light shake and the start of the hard one, so the two phases meet without a gap:
// 20 strong up to 2/3, then 80 strong up to 1.
constexpr float kMechaShakeSwell = 2.0f / 3.0f;
constexpr float kMechaShakeEnd = 1.0f;
constexpr float kMechaShakeLight = 20.0f;
constexpr float kMechaShakeHard = 80.0f;
// The rabbits' idle and skill poses: the shared motions at their own pace.
constexpr int kRabbitPoseFps = 8;
constexpr int kRabbitPoseFrames = 4;

// Row order matters: the follow-up strike asks for method 0 and ConfirmDeath for kBurstIndex, so a
// row inserted or moved here must keep both pointing at the right method.
constexpr SkillRow kMechaRabbitMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<MegaLightingSteal>(eSkillId::MegaLightingSteal, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Diamond, 3, 10),
    SkillRowOf<MechaRabbitDead>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                                0),
};

// The target's neighbours the user could land on: cells it could enter, one
// legal step from the target's cell, in neighbour order.
std::vector<QzPoint> MechaLandingCells(const CDungeonMap& floor, const IGameObj& user, const IGameObj& target) {
  std::vector<QzPoint> out;
  const CCell* at = floor.GetCellAt(target.GetPoints());
  if (at == nullptr) return out;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = at->GetNeighbour(d);
    // The step is tested from the target's cell, not from the user's: the leap may cross anything,
    // but the strike that follows must not be cut off from the target by the place it lands on.
    // The null test has to come first, as the others use next.
    if (next == nullptr || !floor.CanEnter(next, &user, false) || !floor.CanStepTo(at, next)) continue;
    out.push_back(next->GetPoint());
  }
  return out;
}

// The strike after the leap: a plain attack of the user's basic method on the
// target, queued as its own action once the leap is done. A user or target
// that left the floor meanwhile makes it nothing.
std::unique_ptr<CAction> MechaFollowUpStrike(CActor* user, IGameObj* target) {
  // Handles are kept instead of pointers because the action is built later, when either object may
  // be gone; looking them up again then gives null instead of a dangling pointer.
  const int userHandle = user->GetHandle();
  const int targetHandle = target->GetHandle();
  auto build = [userHandle, targetHandle](MegaLightingSteal*, CCommandController& sequence, void*) {
    CGameObjManager* objects = CGameObjManager::FindInstance();
    CActor* striker = objects != nullptr ? AsActor(objects->FindByHandle(userHandle)) : nullptr;
    IGameObj* struck = objects != nullptr ? objects->FindByHandle(targetHandle) : nullptr;
    // Returning false reports that no command was pushed; true is returned only once the strike's
    // call is in the sequence.
    if (striker == nullptr || struck == nullptr || striker->GetBehaviour() == nullptr) return false;
    CAttackMethod* basic = striker->GetBehaviour()->GetAttackMethod(0);
    if (basic == nullptr) return false;
    // The attack is not run inside this sequence but added to the action manager when the call is
    // played. The plus sign turns the captureless lambda into a plain function pointer for
    // MakeDelegator, which is why everything it needs is passed as an argument.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(
            +[](CActor* a, IGameObj* t, CAttackMethod* m) {
              if (CActionManager* actions = CActionManager::GetInstance()) {
                actions->Add(std::make_unique<CAttackAction>(a, t, m));
              }
            },
            striker, struck, basic),
        0.0f);
    return true;
  };
  // No skill is handed over, so build must not use its first parameter; it leaves that one unnamed
  // and works from the two handles alone.
  return std::make_unique<CCmdAction<MegaLightingSteal>>(nullptr, nullptr, build);
}

void MechaQueueFollowUp(CActor* user, IGameObj* target) {
  // MechaFollowUpStrike reads both handles straight away, so null has to be stopped here. The
  // leap's immediate path counts on this, as it passes target_ on without a test of its own.
  if (user == nullptr || target == nullptr) return;
  if (CActionManager* actions = CActionManager::GetInstance()) actions->Add(MechaFollowUpStrike(user, target));
}

}  // namespace

// --- MechaRabbit ---

void MechaRabbit::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    owner->SetAnimation(AnimIndex::Idle + d, charsteps::TimedAnim(AnimIndex::Idle + d, kRabbitPoseFps, kRabbitPoseFrames));
  }
  owner->SetAnimation(AnimIndex::SkillAttack,
                      charsteps::TimedAnim(AnimIndex::SkillAttack, kRabbitPoseFps, kRabbitPoseFrames));
  // The list is emptied before the rows are added so that the strike lands at index 0 and a
  // repeated setup does not pile up methods.
  ClearAttackMethods();
  AddSkills(*this, kMechaRabbitMethods);
  owner->centre_ = {0.5f, 0.96f};
}

// The burst is only queued here, as an attack without a target, and plays when the action manager
// gets to it. The result is true whether or not a manager was there to take it.
bool MechaRabbit::ConfirmDeath(const DeadInfo& /*info*/) {
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(kBurstIndex)));
  }
  return true;
}

// --- MegaLightingSteal ---

MegaLightingSteal::MegaLightingSteal(const SkillRow& row) : CharSkill(row) { sightRange_ = 3; }

bool MegaLightingSteal::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // Only a Friend is held to the rules below. Others pass here even with a null target or nowhere
  // to land, and CanExecute makes those checks for them.
  if (actor->category_ != eActorCategory::Friend) return true;
  if (target == nullptr) return false;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  // A missing floor leaves viewer null, so this one test covers both and the floor can be
  // dereferenced below. A friend's leap is thus kept for targets next to the viewer.
  if (viewer == nullptr || !CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints())) return false;
  return !MechaLandingCells(*floor, *user, *target).empty();
}

bool MegaLightingSteal::CanExecute() {
  // Cleared first so that a failed attempt cannot leave the cell of an earlier leap for IsVisible
  // and Execute to use.
  destination_.reset();
  if (user_ == nullptr || target_ == nullptr || map_ == nullptr) return false;
  const std::vector<QzPoint> cells = MechaLandingCells(*map_, *user_, *target_);
  if (cells.empty()) return false;
  // The empty test above also keeps this remainder from dividing by zero. With 5 cells, a roll of
  // 13 picks index 3.
  destination_ = cells[GameRandom::Instance().nextUInt32() % cells.size()];
  return true;
}

bool MegaLightingSteal::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  // The leap is also shown when only its landing cell is in view, so a user coming from out of
  // sight still appears.
  return target_ != nullptr && destination_ && map_ != nullptr && map_->IsVisible(*destination_, target_);
}

void MegaLightingSteal::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The facing is worked out from the landing cell, not from where the user stands now, so that it
  // looks at the target after the leap. Landing at (4, 5) beside a target at (5, 5), it faces
  // along +x.
  if (destination_ && target_ != nullptr) user->facing_ = CDungeonMap::GetDirection(*destination_, target_->GetPoints());
  const std::string text = FormatConstText(kMechaLeapMessageKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    user->PlayStandAnim(user->facing_);
    if (destination_) {
      // The move comes before the follow-up is queued, so the strike is made from the new cell.
      RelocateActor(user, *destination_);
      MechaQueueFollowUp(user, target_);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, 0.0f, true);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  // Without a landing cell or a target, the line, sound and voice still play, but there is no move
  // and no strike.
  if (!destination_ || target_ == nullptr) return;
  // Pushed in the same order as in the immediate path: first the move, then the strike, both at
  // the start of the sequence.
  PushCall(MakeDelegator(&RelocateActor, user, *destination_), 0.0f);
  PushCall(MakeDelegator(&MechaQueueFollowUp, user, target_), 0.0f);
}

// --- MechaRabbitDead ---

void MechaRabbitDead::Execute() {
  CActor* user = AsActor(user_);
  // There is no immediate version of the burst: without a sequence nothing at all happens here.
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdDamageAnim>(user, false, 0.0f);
  const FloatPoint pos = ScreenOffsetOf(*user);
  PushPlayScreenAnimationAt(seq, kMechaBurstSet, pos.x, pos.y, 0.0f);
  // Decides when the camera is handed back at the end: a set of 2.5 s gives 2.5, while one of 0 s
  // gives 1.0, the end of the shakes.
  const float x = spellcard::SetPlayTime(kMechaBurstSet);
  // The camera shakes about where it looks now; the set about where it plays.
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CDungeonCamera* camera = floor != nullptr ? floor->GetCamera() : nullptr;
  // Without a camera the shake is centred on the user's own pixel position, so the commands below
  // have a point to work with.
  const FloatPoint centre = camera != nullptr ? camera->centre_ : user->pixelPos_;
  // Camera and set get the same strength, periods and times in each phase and differ only in their
  // centre, so they shake in step. A change to one command of a pair belongs in the other too.
  seq.Emplace<CCmdAnimationShakeCamera>(centre, kMechaShakeLight, kMechaShakePeriods, kMechaShakeStart,
                                        kMechaShakeSwell, false, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(kMechaBurstSet), pos, kMechaShakeLight, kMechaShakePeriods,
                                  kMechaShakeStart, kMechaShakeSwell, false, true, 0.0f);
  // All four shakes are pushed at 0; it is their start and end arguments that put this hard phase
  // after the light one.
  seq.Emplace<CCmdAnimationShakeCamera>(centre, kMechaShakeHard, kMechaShakePeriods, kMechaShakeSwell, kMechaShakeEnd,
                                        true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(kMechaBurstSet), pos, kMechaShakeHard, kMechaShakePeriods,
                                  kMechaShakeSwell, kMechaShakeEnd, true, true, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, false, kHideAt);
  // The camera follows the viewer again once the burst has played, and never
  // before the shakes have let go of it (a missing set plays for 0 s).
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowViewer, floor), std::max(x, kMechaShakeEnd));
}

// --- Lunarabbit ---

void Lunarabbit::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    owner->SetAnimation(AnimIndex::SkillAttack + d,
                        charsteps::TimedAnim(AnimIndex::SkillAttack + d, kRabbitPoseFps, kRabbitPoseFrames));
  }
  ClearAttackMethods();
  switch (owner->category_) {
    case eActorCategory::Player:
      owner->SetSpellCardAnim(nullptr);
      AddSkills(*this, kGeneralPlayerMethods);
      break;
    case eActorCategory::Boss:
      AddSkills(*this, kStrikeOnlyMethods);
      // The blast goes in at the current count, which is the slot just past the strike, so this
      // must come after AddSkills. The new object is handed straight over and no pointer to it is
      // kept here.
      SetAttackMethod(GetAttackMethodCount(), new EldritchBlast());
      break;
    default: AddSkills(*this, kStrikeOnlyMethods); break;
  }
}

// --- EldritchBlast ---

EldritchBlast::EldritchBlast() {
  weight_ = kWeight;
  projectileEffect_ = static_cast<int16_t>(eEffectType::HarrowvelHeadBeam);
  projectileHeight_ = kLaunchOffset;
}

void EldritchBlast::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base runs first so that the pose and swing sound set below have the last word over
  // whatever it chose.
  CShootAttack::Prepare(user, target, sequence);
  attackAnim_ = AnimIndex::SkillAttack;
  const CActor* actor = AsActor(user);
  // The swing sound is replaced only for an actor without a weapon; with one equipped, the value
  // from the base preparation stands.
  if (actor != nullptr && actor->GetEquipment(eEquipSlot::Weapon) == nullptr) swingSe_ = -1;
}

float EldritchBlast::PushProjectile(int direction, float start) {
  if (sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0364), start + kShotDelay);
  // The shot is put off by the same delay as its sound, so the two start together, and the base's
  // result is worked out from the delayed start. Without a sequence only the sound is left out;
  // the base is still called.
  return CShootAttack::PushProjectile(direction, start + kShotDelay);
}
