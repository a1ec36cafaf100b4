// Sulvarde's pillar rains: the homing pillars spread over the foes in reach
// and the nineteen pillars over the screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/sulvarde.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Rains pillars on chosen foes in two ways. In both, CanExecute picks targets_ and Execute works
// through that list, so they must run in this order. The homing rain lists a foe once per pillar
// aimed at it and times the falls one after another; the screen rain lists a foe once, plays fixed
// tables of pillars and burns around the user, and deals damage at the end. With nothing to show,
// both apply damage at once. Effects are decoration: one that cannot be made leaves damage and
// timing as they are.
constexpr const char* kRainTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kRainKey = "const_g_pszExpandedOnbashiraMethodMessage_0";

// Homing pillars: 3 and one more per 5 of the party's power, at most 7.
constexpr int kLeastPillars = 3;
constexpr uint32_t kPowerPerPillar = 5;
constexpr uint32_t kMostExtraPillars = 4;
// Length of the rise and of a fall alike, so the first fall begins as the rise ends.
constexpr float kFallSeconds = 0.3f;
// Shorter than kFallSeconds, so pillars falling on seen targets overlap in the air.
constexpr float kFallGap = 0.1f;
// Counted from the landing, not from the start of the fall.
constexpr float kStandAgain = 0.4f;
// How far past the view's top edge a pillar ends its rise or begins its fall, so that it goes and
// comes out of sight.
constexpr float kAboveView = 200.0f;
constexpr FloatPoint kRainPillarCentre{0.7f, 0.5f};
constexpr FloatPoint kRainPillarOffset{50.0f, -20.0f};
constexpr FloatPoint kRainBurnOffset{50.0f, -10.0f};
// Without a camera (nothing is shown then) the pillars rise this far.
constexpr float kRiseWithoutView = 800.0f;

// The screen rain at 30 frames a second: start and end frame, offsets from
// her pixel position where each pillar starts and ends.
struct RainPillar {
  // Frames count from 1: Execute starts a pillar at (f0 - 1) / 30 and ends it at f1 / 30, so 1 and
  // 5 mean from 0 to about 0.167 seconds.
  int f0, f1;
  float x0, y0, x1, y1;
};
constexpr std::array<RainPillar, 19> kRainPillars = {{
    {1, 5, 52, -231.2f, 52, 50.5f},       {1, 5, -427, -337.2f, -427, -55.5f},  {2, 6, 513, -132.2f, 513, 149.5f},
    {3, 7, 531, -648.2f, 531, -366.5f},   {5, 9, -599, -365.2f, -599, -83.5f},  {5, 9, -36, -561.2f, -36, -279.5f},
    {6, 10, -101, -194.2f, -101, 87.5f},  {7, 11, -165, -398.2f, -165, -116.5f}, {8, 12, 352, -209.2f, 352, 72.5f},
    {9, 13, -259, 283, -270, 217.5f},     {10, 14, -315, -314.2f, -315, -32.5f}, {11, 15, 365, -495.2f, 365, -213.5f},
    {11, 15, -229, -677.2f, -229, -395.5f}, {12, 16, -537, -625.2f, -537, -343.5f}, {13, 17, 540, -314.2f, 540, -32.5f},
    {14, 18, 137, -621.2f, 137, -339.5f}, {14, 18, -522, -158.5f, -522, 123.5f}, {14, 18, 142, -137.2f, 142, 144.5f},
    {15, 19, 174, -363.2f, 174, -81.5f},
}};
// Where each pillar burns as it lands: frame and offset.
struct RainBurn {
  int frame;
  float x, y;
};
// Rows match kRainPillars by position, and each frame equals the f1 of its pillar, so a burn
// starts as its pillar lands. A change of f1 has to be made in both tables.
constexpr std::array<RainBurn, 19> kRainBurns = {{
    {5, 63, 116},    {5, -416, 10},     {6, 524, 215},  {7, 531, -366.5f}, {9, -588, -18},
    {9, -25, -214},  {10, -90, 153},    {11, -154, -51}, {12, 363, 138},   {13, -259, 283},
    {14, -304, 33},  {15, 376, -148},   {15, -218, -330}, {16, -536, -278}, {17, 551, 33},
    {18, 148, -274}, {18, -511, 189},   {18, 153, 210}, {19, 185, -16},
}};
constexpr float kRainFps = 30.0f;
// Landing frames on the same scale as the tables. Seven sounds cover the nineteen landings, so
// they are not paired with single pillars.
constexpr int kRainThuds[] = {5, 7, 9, 11, 13, 15, 17};
constexpr FloatPoint kBurnCentre{0.5f, 0.84375f};
constexpr float kBurnScale = 1.5f;
// Seconds after the cue at which the camera shake and the foes' struck look begin, while pillars
// are still falling.
constexpr float kRainStrikes = 1.0f / 3.0f;
// 19 / 30, the end frame of the last pillar. Damage and the return to idle wait for it, so it has
// to move with the table.
constexpr float kRainEnds = 0.6333334f;

// Not the plain opposite of IsHostileSide: a category outside these four would fail both tests and
// so be no target of the homing rain, whichever side throws it.
bool OnPlayerSide(eActorCategory c) { return c == eActorCategory::Player || c == eActorCategory::Friend; }
bool IsHostileSide(eActorCategory c) { return c == eActorCategory::Enemy || c == eActorCategory::Boss; }

// The top edge of the camera's view, or high above the point without one.
float ViewTop(const CDungeonMap* map, float fallbackY) {
  if (map != nullptr) {
    if (const CDungeonCamera* camera = map->GetCamera()) return camera->GetViewRect().top;
  }
  return fallbackY - kRiseWithoutView;
}

// Gives null when there is no object manager. The callers test for that and go on without the
// picture.
CEffect* MakeEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

}  // namespace

// --- HomingOnbashira ---

int HomingOnbashira::PillarCount(const CActor& user) {
  // This figure stands for users other than the player: rank 2 gives 3 pillars. For the player it
  // is replaced below.
  int pillars = static_cast<int>(user.rank_) + 1;
  if (pillarsteps::ThrownByPlayer(user)) {
    const GameData* game = ActorServices::getInstance().gameData;
    const uint32_t power = game != nullptr ? game->BarrageStock() : 0;
    // Power 12 gives 3 + 12 / 5 = 5 pillars. From 20 on the extra stays at 4, for 7 in all.
    pillars = kLeastPillars + static_cast<int>(std::min(power / kPowerPerPillar, kMostExtraPillars));
  }
  // The orb value comes on top of the limit of 7, one pillar per point, and is itself cut at 100.
  return pillars + static_cast<int>(std::min<uint32_t>(pillarsteps::CannonShotOf(user), 100));
}

bool HomingOnbashira::CanExecute() {
  targets_.clear();
  // target_ also serves as a mark: it is set below when one foe takes the whole rain, and Execute
  // reads it to choose the summary line. A value left from aiming would make it name a single foe
  // for a rain spread over several.
  target_ = nullptr;
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  int pillars = PillarCount(*user);
  const bool playerSide = OnPlayerSide(user->category_);
  std::vector<IGameObj*> candidates;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive()) continue;
    if (playerSide ? !IsHostileSide(other->category_) : !OnPlayerSide(other->category_)) continue;
    if (IsInReach(user_, obj)) candidates.push_back(obj);
  }
  // A lone foe takes the full number of pillars. The max keeps a negative count from turning into
  // a huge size_t.
  if (candidates.size() == 1) {
    target_ = candidates.front();
    targets_.assign(static_cast<size_t>(std::max(pillars, 0)), target_);
    return true;
  }
  // Deals the pillars out in shuffled rounds, so no foe gets a second one before the others have
  // their first. With 3 foes and 5 pillars, round one gives each foe 1 and round two gives 2 of
  // them another. Without candidates the loop does not run and targets_ stays empty.
  while (pillars > 0 && !candidates.empty()) {
    ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
    const int pass = std::min(static_cast<int>(candidates.size()), pillars);
    targets_.insert(targets_.end(), candidates.begin(), candidates.begin() + pass);
    pillars -= pass;
  }
  return true;
}

void HomingOnbashira::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = pillarsteps::ThrowLine(*user);
  // Counts pillars, not foes, so five pillars on one foe are multi too.
  const bool multi = targets_.size() > 1;
  int64_t sum = 0;
  int count = 0;
  float tmax = 0.0f;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* obj : targets_) {
      const int dealt = ApplyMethodDamageNow(user, obj, this, multi, true);
      if (dealt > 0) {
        sum += dealt;
        ++count;
      }
    }
  } else {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
    float d = 0.0f;
    if (!pillarsteps::ThrownByPlayer(*user)) {
      PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
      // Users other than the player show a cue first, and d moves the whole throw behind it. The
      // player's throw starts at 0.
      d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    }
    const int row = pillarsteps::ThrownByPlayer(*user) ? AnimIndex::SkillAttack : AnimIndex::Attack;
    // The throw follows the cue: hidden, thrown and shown again in that order.
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), d);
    seq.Emplace<CCmdAttackAnim>(user, row, false, d);
    const float a = d + user->GetAnimDuration(row);
    seq.Emplace<CCmdIdleAnim>(user, a, true);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), a);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, d);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), d);
    PushRisingPillar(d);
    float t = d + kFallSeconds;
    tmax = t;
    for (IGameObj* obj : targets_) {
      int dealt = -1;
      // Time moves on only after a seen fall, so hidden targets cost no waiting. Three seen ones
      // start at t, t + 0.1 and t + 0.2, and tmax becomes t + 0.5, when the last one lands.
      if (PushFallingPillar(dealt, *AsActor(obj), t, multi)) {
        tmax = std::max(tmax, t + kFallSeconds);
        t += kFallGap;
      }
      if (dealt > 0) {
        sum += dealt;
        ++count;
      }
    }
  }
  // A single pillar needs no summary, nor does a rain in which none dealt damage.
  if (targets_.size() <= 1 || count == 0) return;
  // Set by CanExecute for a lone foe, whose pillars are reported as one total. Otherwise the
  // average line is used, with count rising per pillar that dealt damage and not per foe.
  if (target_ != nullptr) {
    PutLogMessage(FormatConstText(kRainTotalKey, {user->GetLogName(), target_->GetLogName(), static_cast<int32_t>(sum)}),
                  0, tmax);
  } else {
    pillarsteps::PutAverage(*this, sum, count, tmax);
  }
}

// Shows the pillar going up, if the user's cell is seen. Returning early does not disturb the
// falls, because Execute adds the time of the rise itself.
void HomingOnbashira::PushRisingPillar(float d) {
  CActor* user = AsActor(user_);
  if (sequence_ == nullptr || user == nullptr || !IsSeenCell(user)) return;
  CEffect* pillar = MakeEffect(eEffectType::Sulvarde_onbashira);
  if (pillar == nullptr) return;
  pillar->drawLayer_ = 2;
  pillar->centre_ = kRainPillarCentre;
  pillar->pixelOffset_ = kRainPillarOffset;
  // Placed on the cell before pixelPos_ is read, since the path starts from that position.
  pillar->SetPoints(user->GetPoints());
  const FloatPoint from = pillar->pixelPos_;
  // x is kept, so the pillar goes straight up. A view top of 100 gives an end y of -100.
  const FloatPoint to{from.x, ViewTop(map_, from.y) - kAboveView};
  sequence_->Emplace<CCmdPlayEffect>(pillar, false, d, d + kFallSeconds);
  sequence_->Emplace<CCmdMoveLocation>(pillar, from, to, d, d + kFallSeconds, 0);
}

// Drops one pillar on the target, writes the damage into dealt and returns whether the target's
// cell is seen, which Execute uses to advance its clock. It needs a sequence, which the shown
// branch of Execute has already tested for.
bool HomingOnbashira::PushFallingPillar(int& dealt, CActor& target, float t, bool multi) {
  CCommandController& seq = *sequence_;
  CActor* user = AsActor(user_);
  const bool shown = IsSeenCell(&target);
  float lands = t;
  if (shown) {
    if (CEffect* pillar = MakeEffect(eEffectType::Sulvarde_onbashira)) {
      pillar->drawLayer_ = 2;
      // Half a turn from the rising pillar's picture, so that this one points down.
      pillar->rotation_ = std::numbers::pi_v<float>;
      pillar->centre_ = kRainPillarCentre;
      pillar->pixelOffset_ = kRainPillarOffset;
      pillar->SetPoints(target.GetPoints());
      // The cell's position is the end of this path, the reverse of the rise, and the start lies
      // straight above it.
      const FloatPoint to = pillar->pixelPos_;
      const FloatPoint from{to.x, ViewTop(map_, to.y) - kAboveView};
      seq.Emplace<CCmdPlayEffect>(pillar, false, t, t + kFallSeconds);
      seq.Emplace<CCmdMoveLocation>(pillar, from, to, t, t + kFallSeconds, 0);
    }
    // Set outside the test for the effect, so the hit keeps its time when no pillar could be made.
    // An unseen target skips the fall and is struck at t.
    lands = t + kFallSeconds;
    PushHitFlash(&target, HitFlashLook{.effectId = EffectTypeOf(eEffectType::onbashira_burn), .offset = kRainBurnOffset,
                                       .scale = 2.0f, .speed = 1.5f},
                 lands);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), lands);
  }
  dealt = seq.PushMethodDamage(user, &target, this, lands, multi, true);
  if (dealt >= 0) {
    seq.Emplace<CCmdDamageAnim>(&target, false, lands);
    seq.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, lands);
    seq.Emplace<CCmdIdleAnim>(&target, lands + kStandAgain, true);
  }
  return shown;
}

// --- ExpandedOnbashiraSulvarde ---

bool ExpandedOnbashiraSulvarde::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    // Sides are judged by IsAllyOf here, where the homing rain compares categories.
    if (other == nullptr || other == user || !other->IsAlive() || user->IsAllyOf(*other)) continue;
    if (IsInReach(user_, obj)) targets_.push_back(obj);
  }
  return true;
}

// fixedDamage_ holds the value for one target, a random extra plus the skill damage worked out
// against that target. Execute therefore calls this anew just before each damage call; calling it
// once ahead of the loop would give the foes one shared value.
void ExpandedOnbashiraSulvarde::SetFixedDamage(CActor& user, CActor& target) {
  const int32_t extra = GameRandom::Range(kLeastExtra, kMostExtra);
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  fixedDamage_ = extra + context.CalcDamage(eDamageFormula::Skill);
}

void ExpandedOnbashiraSulvarde::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kRainKey, {user->GetLogName()});
  const bool multi = targets_.size() > 1;
  int64_t sum = 0;
  int count = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* obj : targets_) {
      SetFixedDamage(*user, *AsActor(obj));
      const int dealt = ApplyMethodDamageNow(user, obj, this, multi, true);
      if (dealt > 0) {
        sum += dealt;
        ++count;
      }
    }
    pillarsteps::PutAverage(*this, sum, count, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  // The show is laid out around this single reading of the user's position, so pillars and burns
  // do not follow a later move.
  const FloatPoint u = user->pixelPos_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  // The camera is put on the user here and handed on by PushFollowViewer at the end, so the two
  // calls belong together.
  PushCall(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)), 0.0f);
  float d = 0.0f;
  if (pillarsteps::ThrownByPlayer(*user)) {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
  } else {
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
    // Users other than the player wait for the cue to end, and the times below are counted from d,
    // so the rain keeps its inner timing in both cases.
    d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, d);
  }
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, d);
  seq.Emplace<CCmdShakeCamera>(80.0f, 1.566f, 12, d + kRainStrikes, false);
  for (int k : kRainThuds) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), d + static_cast<float>(k) / kRainFps);
  for (const RainPillar& row : kRainPillars) {
    CEffect* pillar = MakeEffect(eEffectType::Sulvarde_onbashira);
    // Leaves the loop and not the method, so the damage below is still dealt.
    if (pillar == nullptr) break;
    const FloatPoint from{u.x + row.x0, u.y + row.y0};
    pillar->pixelPos_ = from;
    pillar->centre_ = {0.5f, 0.5f};
    pillar->drawLayer_ = 2;
    const float start = d + static_cast<float>(row.f0 - 1) / kRainFps;
    const float end = d + static_cast<float>(row.f1) / kRainFps;
    seq.Emplace<CCmdPlayEffect>(pillar, false, start, end);
    seq.Emplace<CCmdMoveLocation>(pillar, from, FloatPoint{u.x + row.x1, u.y + row.y1}, start, end, 0);
  }
  for (const RainBurn& row : kRainBurns) {
    CEffect* burn = MakeEffect(eEffectType::onbashira_burn);
    if (burn == nullptr) break;
    burn->pixelPos_ = {u.x + row.x, u.y + row.y};
    burn->centre_ = kBurnCentre;
    burn->drawLayer_ = 2;
    burn->scaling_ = {kBurnScale, kBurnScale};
    seq.Emplace<CCmdPlayOneShotEffect>(burn, d + static_cast<float>(row.frame) / kRainFps);
  }
  // The moment the last pillar lands: the user's idle pose, the camera's change, the damage and
  // the average line share it.
  const float b = d + kRainEnds;
  seq.Emplace<CCmdIdleAnim>(user, b, true);
  charsteps::PushFollowViewer(seq, map_, b);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // The struck look starts at d + 1 / 3, ahead of the damage at b, so seen foes react while
    // pillars are still falling. It is pushed before the result is known, hence also for a target
    // that then takes no damage.
    if (IsSeenCell(target)) charsteps::PushSpecaStruck(seq, *target, d + kRainStrikes, d + kRainStrikes, b);
    SetFixedDamage(*user, *target);
    const int dealt = seq.PushMethodDamage(user, target, this, b, multi, true);
    if (dealt > 0) {
      sum += dealt;
      ++count;
    }
  }
  pillarsteps::PutAverage(*this, sum, count, b);
}
