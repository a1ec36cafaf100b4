// The hall boss's rays and blows: the fan ray, the room-wide ray, the proton
// beam with its fires and the fists. Each swaps the boss's body for its own
// sets while it plays and ends in the same per-target damage block.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/actor/chars/screenbody.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/item.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The same set the class hands to ScreenBodyBoss as its standing body; the swaps have to hide and
// restore that one.
constexpr eAnim kGratholBody = eAnim::EvilBoss_Idle;
constexpr int kGratholCutIn = 38;
// The body leaves this long after a skill's set starts and returns this long before it ends, so
// the overlap leaves no moment without a boss on screen.
constexpr float kGratholSwapLag = 0.03f;
// Both the camera's travel time and the moment the sets start when no cut-in plays, so the picture
// begins as the camera arrives.
constexpr float kGratholArrive = 0.8f;
constexpr int kGratholSmooth = 1;
constexpr FloatPoint kGratholShakePeriod{0.09f, 0.06f};
constexpr float kGratholShake = 150.0f;
constexpr float kGratholBeamShake = 25.0f;
constexpr const char* kGratholRayKey = "const_g_pszEvilGratholMessage_0";
constexpr const char* kGratholBeamKey = "const_g_pszEvilGratholMessage_1";
constexpr const char* kGratholFistKey = "const_g_pszEvilGratholMessage_2";
constexpr const char* kGratholAverageKey = "const_g_pszAttackActionMessage_2";

FloatPoint GratholAbove(const CActor& actor, float lift) { return {actor.pixelPos_.x, actor.pixelPos_.y - lift}; }

// Called from deferred calls in the sequences, so the floor and its camera are looked up at that
// moment. Fixed mode leaves the camera's target untouched.
void SetGratholCameraMode(CDungeonMap* floor, int32_t mode, const IGameObj* followed) {
  CDungeonCamera* camera = floor != nullptr ? floor->GetCamera() : nullptr;
  if (camera == nullptr) return;
  camera->mode_ = mode;
  if (mode == CDungeonCamera::Follow) camera->SetTarget(followed);
}

// The skill's sets start at `a` in the middle of the view; the body goes
// just after and comes back over the user as the first set ends.
void PushGratholSwap(CCommandController& sequence, const CActor& user, std::initializer_list<eAnim> sets, float a) {
  for (eAnim set : sets) PushPlayAnimation(sequence, static_cast<int>(set), a, nullptr);
  // The first set alone decides when the body returns, so the longest-standing picture of the boss
  // belongs first and the list must not be empty. With a = 0.8 and a first set of 3.0 s the body
  // is gone from 0.83 to 3.77.
  const float first = GratholSetDuration(*sets.begin());
  PushBodySwap(sequence, user, kGratholBody, a + kGratholSwapLag, a + first - kGratholSwapLag);
}

// The cut-in, waited for: the skill's sets then start at once after it
// rather than at 0.8 s.
float PushGratholCutIn(CCommandController& sequence) {
  // Callers must add the returned start to their later times. Without a cut-in it is 0.8, the
  // camera's arrival; with one the sequence waits and times begin again at 0.
  if (!ShouldPlayCutIn(kGratholCutIn)) return kGratholArrive;
  sequence.Emplace<CCmdPlayCutIn>(kGratholCutIn, kGratholArrive, true);
  return 0.0f;
}

}  // namespace

// One hit per listed target at t2, its look between t1 and t3, and the
// average when several targets took several damaging hits. `before` adjusts
// the method for each target just before its hit.
void PushGratholDamageBlock(CAttackMethod& method, CCommandController& sequence, CActor& user,
                            const std::vector<IGameObj*>& targets, float t1, float t2, float t3, bool turnToward,
                            const std::function<void(CActor&)>& before, size_t listed) {
  {
    // Settled before the loop from the size of the list, so entries skipped below still count. A
    // `listed` of 3 with one target keeps the form for several.
    const bool several = (listed > 0 ? listed : targets.size()) > 1;
    int total = 0;
    int hits = 0;
    for (IGameObj* obj : targets) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      // Has to come before PushMethodDamage, which works out the damage from the method's current
      // fields. The result comes back at once, while the sequence is still being built, so
      // changing those fields later does not alter this hit.
      if (before) before(*target);
      const int dealt = sequence.PushMethodDamage(&user, target, &method, t2, several, true);
      const bool damaged = dealt > 0;
      if (damaged) {
        total += dealt;
        ++hits;
      }
      // Done for a hit without damage too, and for targets out of sight.
      method.PushNotifyPlayerStruck(target, 0.0f);
      target->PlayStandAnim(target->facing_);
      // From here on it is only presentation: an unseen target has already been hit and counted
      // for the average, but gets no animation, flash or sound.
      if (!IsSeenCell(target)) continue;
      // A hit that did nothing still flashes and sounds, but the target neither turns, flinches
      // nor cries out.
      if (damaged) {
        if (turnToward) method.PushTurnToward(target, &user, t1);
        sequence.Emplace<CCmdDamageAnim>(target, false, t1);
        sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t2);
        sequence.Emplace<CCmdIdleAnim>(target, t3, true);
      }
      method.PushHitFlash(target, HitFlashLook{}, t2);
      sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t2);
    }
    // Integer division, so hits of 7 and 8 report 7. Asking for more than one damaging hit also
    // keeps the divisor from being 0.
    if (several && hits > 1) method.PutLogMessage(FormatConstText(kGratholAverageKey, {total / hits}), 0, t1);
  }
}

float GratholSetDuration(eAnim set) {
  return CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
}

void PushGratholShakes(CCommandController& sequence, FloatPoint at, float amplitude,
                       std::initializer_list<std::pair<eAnim, FloatPoint>> sets, float start, float end, bool fade) {
  // Camera and sets share amplitude, period, span and fading, so they shake in step. A base has to
  // be the place where its set is already drawn, or the set would jump when the shake starts.
  sequence.Emplace<CCmdAnimationShakeCamera>(at, amplitude, kGratholShakePeriod, start, end, fade, true, 0.0f);
  for (const auto& [set, base] : sets) {
    sequence.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), base, amplitude, kGratholShakePeriod, start, end,
                                         fade, true, 0.0f);
  }
}

// ---- ApostropheRay ----

bool ApostropheRay::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !ApostropheFanFoes(*actor).empty();
}

// The fan is read again here rather than kept from CanUse, as foes may have moved in between. It
// returns true even for an empty fan, and the ray then plays without hitting anyone.
bool ApostropheRay::CanExecute() {
  targets_.clear();
  if (const CActor* user = AsActor(user_)) {
    for (CActor* foe : ApostropheFanFoes(*user)) targets_.push_back(foe);
  }
  return true;
}

void ApostropheRay::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  const FloatPoint p = GratholAbove(*user, 100.0f);
  // The moment the ray's main set ends: its length plus the 0.8 s the camera needs to arrive. The
  // targets return to idle and the camera starts home then.
  const float x = GratholSetDuration(eAnim::EvilBoss_ApostropheRay) + kGratholArrive;
  PushLogMessage(FormatConstText(kGratholRayKey, {user->GetLogName()}), 0, 0.0f);
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kGratholArrive, kGratholSmooth);
  PushGratholSwap(*sequence_, *user, {eAnim::EvilBoss_ApostropheRay, eAnim::EvilBoss_ApostropheRay_burn},
                  kGratholArrive);
  // These times are fixed, not taken from the set's length. Less the 0.8 s start they are 1.25 and
  // 1.65, the same beat as in the room-wide ray, so a change to one timeline belongs in the other
  // too.
  PushGratholShakes(*sequence_, p, kGratholShake,
                    {{eAnim::EvilBoss_ApostropheRay, {}}, {eAnim::EvilBoss_ApostropheRay_burn, {}}}, 2.05f, 2.45f,
                    true);
  // Targets turn and flinch at 2.05 as the shake begins; the hit itself, with flash and sound,
  // lands at 3.3.
  PushGratholDamageBlock(*this, *sequence_, *user, targets_, 2.05f, 3.3f, x, true, nullptr);
  PushGratholCameraHome(*sequence_, map_, p, x);
}

// ---- ApostropheRayRoom ----

bool ApostropheRayRoom::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // The exact opposite of the fan ray's condition, so for a given actor and position one of the
  // two rays is usable and the other is not.
  return actor != nullptr && ApostropheFanFoes(*actor).empty();
}

bool ApostropheRayRoom::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Returning true with no targets lets the ray play without a hit.
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !IsGratholFoe(*user, *other)) continue;
    // The reach comes from the skill's row, which limits the ray to the same room.
    if (IsInReach(user, other)) targets_.push_back(other);
  }
  return true;
}

void ApostropheRayRoom::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  const float d = GratholSetDuration(eAnim::EvilBoss_ApostropheRay);
  // The camera does not travel to the boss here, so the set has to be placed where the boss stands
  // on screen, 100 above it, and starts at 0.
  FloatPoint o = ScreenOffsetOf(*user);
  o.y -= 100.0f;
  PushLogMessage(FormatConstText(kGratholRayKey, {user->GetLogName()}), 0, 0.0f);
  PushPlayScreenAnimationAt(*sequence_, static_cast<int>(eAnim::EvilBoss_ApostropheRay), o.x, o.y, 0.0f);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_ApostropheRay_burn2), 0.0f, nullptr);
  PushUserLook(*user, d);
  const CDungeonCamera* camera = map_ != nullptr ? map_->GetCamera() : nullptr;
  const FloatPoint centre = camera != nullptr ? camera->centre_ : FloatPoint{};
  // Remembered while building, so that the camera goes back to following the same object after the
  // shake.
  const IGameObj* followed = camera != nullptr ? camera->followed_ : nullptr;
  constexpr float kStill = 1.25f;
  constexpr float kFree = 1.65f;
  // Following is switched off for the length of the shake, so that the camera's own tracking does
  // not pull against it. This is pushed ahead of the shake that starts at the same moment.
  sequence_->Emplace<CCmdCallFunction>(
      MakeDelegator(&SetGratholCameraMode, map_, int32_t{CDungeonCamera::Fixed}, followed), kStill);
  PushGratholShakes(*sequence_, centre, kGratholShake,
                    {{eAnim::EvilBoss_ApostropheRay, o}, {eAnim::EvilBoss_ApostropheRay_burn2, {}}}, kStill, kFree,
                    true);
  // The counterpart of the call above; without it the camera would stay fixed after the ray.
  sequence_->Emplace<CCmdCallFunction>(
      MakeDelegator(&SetGratholCameraMode, map_, int32_t{CDungeonCamera::Follow}, followed), kFree);
  PushGratholDamageBlock(*this, *sequence_, *user, targets_, kStill, 2.5f, d, true, nullptr);
}

// The swap lasts from 0.03 s to 0.03 s before `end`. A derived skill can replace this step and
// keep the rest of Execute.
void ApostropheRayRoom::PushUserLook(CActor& user, float end) {
  PushBodySwap(*sequence_, user, kGratholBody, kGratholSwapLag, end - kGratholSwapLag);
}

// ---- ProtonBeam ----

int32_t ProtonBeam::ShareOf(int32_t hp) {
  // Adding 99 before dividing rounds up: 101 HP gives 3129 / 100 = 31, and 1 HP still gives 1. In
  // 32 bits the product would overflow above 71,582,788 HP; the result is never larger than a
  // positive `hp`, so it fits when cast back.
  const int64_t share = (int64_t{hp} * 30 + 99) / 100;
  return static_cast<int32_t>(share);
}

bool ProtonBeam::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    // No reach test, unlike the room-wide ray: living foes anywhere in the manager's list are hit.
    if (other != nullptr && other != user && other->IsAlive() && IsGratholFoe(*user, *other)) {
      targets_.push_back(other);
    }
  }
  return true;
}

void ProtonBeam::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  const FloatPoint p = GratholAbove(*user, 300.0f);
  PushLogMessage(FormatConstText(kGratholBeamKey, {user->GetLogName()}), 0, 0.0f);
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kGratholArrive, kGratholSmooth);
  // Comes after the message and the camera move, which belong to the time before the cut-in's
  // wait. What follows is timed from `a`.
  const float a = PushOpening();
  // The end of the beam set, when the body is back, the camera follows again and the fires are
  // laid. A 5.0 s set gives 5.0 after a cut-in and 5.8 without one.
  const float f = GratholSetDuration(eAnim::EvilBoss_ProtonBeam) + a;
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_ProtonBeam), a, nullptr);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_ProtonBeam_explosion), a, nullptr);
  PushUserLook(*user, a, f, f);
  PushGratholShakes(*sequence_, p, kGratholBeamShake,
                    {{eAnim::EvilBoss_ProtonBeam, {}}, {eAnim::EvilBoss_ProtonBeam_explosion, {}}}, a + 1.8333334f,
                    a + 3.4333334f, false);
  CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // Without a viewer the second shake stays on the boss, and the beam's base below becomes zero.
  const FloatPoint home = viewer != nullptr ? viewer->pixelPos_ : p;
  // The second shake takes over as the first ends, with the view now on the player. The beam's
  // base is shifted by p - home to stay above the boss: p (500, 300) and home (500, 700) give (0,
  // -400). The explosion stays centred on the view.
  PushGratholShakes(*sequence_, home, kGratholBeamShake,
                    {{eAnim::EvilBoss_ProtonBeam, {p.x - home.x, p.y - home.y}},
                     {eAnim::EvilBoss_ProtonBeam_explosion, {}}},
                    a + 3.4333334f, a + 4.0333333f, true);
  sequence_->Emplace<CCmdCallFunction>(
      MakeDelegator(&SetGratholCameraMode, map_, int32_t{CDungeonCamera::Follow}, static_cast<const IGameObj*>(viewer)),
      f);
  // The share is worked out for each target from its HP just before its own hit, since
  // fixedDamage_ is a single field that all the hits reuse.
  PushGratholDamageBlock(*this, *sequence_, *user, targets_, a + 2.0f, a + 4.0f, f, false,
                           [this](CActor& target) { fixedDamage_ = ShareOf(target.hp_); });
  // Runs only when the sequence reaches f, through a pointer to this skill, so the skill has to be
  // alive until then.
  PushCall(MakeDelegator(this, &ProtonBeam::Burn), f);
}

float ProtonBeam::PushOpening() { return PushGratholCutIn(*sequence_); }

void ProtonBeam::PushUserLook(CActor& user, float start, float setEnd, float /*end*/) {
  PushBodySwap(*sequence_, user, kGratholBody, start + kGratholSwapLag, setEnd - kGratholSwapLag);
}

void ProtonBeam::Burn() {
  CActor* user = AsActor(user_);
  // The skill's own map comes first; the user's floor is the fallback, and without either nothing
  // burns.
  CDungeonMap* floor = map_ != nullptr ? map_ : (user != nullptr ? user->floorMap_ : nullptr);
  if (floor == nullptr) return;
  // Nothing burns under the boss itself.
  const GratholCellGuard guard(*floor, user);
  // The guard above is a named local so that the cell stays reserved through the whole loop. The
  // remainder is 0 to 10, which makes 10 to 20 tries.
  const int fires = kLeastFires + static_cast<int>(GameRandom::Instance().nextUInt32() % kFireSpread);
  for (int i = 0; i < fires; ++i) {
    CLandform* fire = floor->CreateLandform(static_cast<int>(eLandformType::Fire), {-1, -1}, 0);
    // A failed try is used up, not repeated, so fewer fires than drawn may appear.
    if (fire == nullptr) continue;
    // The position was left open with {-1, -1}, so the cell is looked up from where the fire ended
    // up.
    const CCell* cell = floor->GetCellAt(fire->GetPoints());
    if (cell == nullptr) continue;
    auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
    const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
    // Traps and stairs are stored as items too, and the fire must not affect them.
    if (impl != nullptr && !impl->IsCategory(eItemCategory::Trap) && !impl->IsCategory(eItemCategory::Stair)) {
      fire->AffectObject(item);
    }
    // Whoever stands there is affected at once, with no test for friend or foe.
    if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) fire->AffectObject(actor);
  }
  // One sound for the whole blaze, not one for each fire.
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0118));
}

// ---- FistStrike ----

bool FistStrike::CanUse(IGameObj* user) const {
  const EvilGrathol* boss = EvilGratholOf(user);
  // Execute sets the counter back to 0, so another strike needs at least five more turns with a
  // foe adjacent.
  return boss != nullptr && boss->adjacency_ >= EvilGrathol::kFistTurns;
}

bool FistStrike::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !IsGratholFoe(*user, *other)) continue;
    // The row's square of two cells sets the reach; which of the two blows a target takes is
    // decided later, in Execute.
    if (IsInReach(user, other)) targets_.push_back(other);
  }
  return true;
}

void FistStrike::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  const FloatPoint p = GratholAbove(*user, 200.0f);
  PushLogMessage(FormatConstText(kGratholFistKey, {user->GetLogName()}), 0, 0.0f);
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kGratholArrive, kGratholSmooth);
  const float a = PushGratholCutIn(*sequence_);
  const float g = GratholSetDuration(eAnim::EvilBoss_FistStrike) + a;
  // The moment the fists land, when the shake starts and targets flinch. The damage comes 2 s
  // later: with a = 0.8 that is 2.8 and 4.8.
  const float e = a + 2.0f;
  PushGratholSwap(*sequence_, *user, {eAnim::EvilBoss_FistStrike, eAnim::EvilBoss_FistStrike_explosion}, a);
  PushGratholShakes(*sequence_, p, kGratholShake,
                    {{eAnim::EvilBoss_FistStrike, {}}, {eAnim::EvilBoss_FistStrike_explosion, {}}}, e,
                    e + 0.6666667f, true);
  std::vector<IGameObj*> knocked;
  // Kept because the hits below overwrite the method's formula, and the same object may be used
  // again.
  const eDamageFormula rowFormula = Row().formula;
  PushGratholDamageBlock(
      *this, *sequence_, *user, targets_, e, e + 2.0f, g, true,
      [&](CActor& target) {
        // Formula and power are both set for each target, since the values of the previous one
        // would otherwise carry over. Adjacent targets are noted for the knock-back whether or not
        // the blow does damage.
        const bool near = CDungeonMap::IsAdjacent(user->GetPoints(), target.GetPoints());
        damageFormula_ = static_cast<int8_t>(near ? eDamageFormula::Normal : eDamageFormula::Skill);
        power_ = near ? kNearPower : kFarPower;
        if (near) knocked.push_back(&target);
      });
  // Puts back what the hits changed, so the next use starts from the row's formula and a power of
  // 1.
  damageFormula_ = static_cast<int8_t>(rowFormula);
  power_ = 1.0f;
  PushGratholCameraHome(*sequence_, map_, p, g);
  // The knock-back is an action of its own, queued behind the strike rather than added to this
  // sequence, and is left out when nobody was adjacent.
  if (!knocked.empty()) {
    if (CActionManager* actions = CActionManager::GetInstance()) {
      auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), knocked, true);
      blow->attackKind_ = static_cast<int32_t>(eAttackType::Skill);
      blow->skillId_ = GetSkillId();
      blow->maxDistance_ = kKnockDistance;
      blow->wallDamage_ = true;
      actions->Add(std::move(blow));
    }
  }
  // Applies even if the blows hit nobody. The added 10 is well past the 3 lonely turns the summons
  // need, so a strike normally unlocks them at once; being a byte, 250 would wrap to 4.
  if (EvilGrathol* boss = EvilGratholOf(user)) {
    boss->adjacency_ = 0;
    boss->alone_ = static_cast<uint8_t>(boss->alone_ + EvilGrathol::kFistLoneliness);
  }
}
