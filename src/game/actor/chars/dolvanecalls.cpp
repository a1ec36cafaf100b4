// Dolvane's calls to her animals: the player's eight bubbles, the roar along
// three lines and the call that sets the floor's beasts on her foes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/anim/animcontainer.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kBubbleMessageKey = "const_g_pszWyrmelsBubbleMessage";
constexpr const char* kGrowlMessageKey = "const_g_pszDragonsGrowl_0";
constexpr const char* kGuidingMessageKey = "const_g_pszGuidingAnimals_0";
constexpr const char* kCallAverageKey = "const_g_pszAttackActionMessage_2";
// At this pace a flight of 100 pixels takes 0.0625 seconds.
constexpr float kCallSecondsPerPixel = 0.000625f;
// Hits are queued this much before the distance alone would give, so a target reacts just as the
// bubble touches it.
constexpr float kCallHitLead = 0.03f;
constexpr float kCallHurtIdle = 0.3f;

constexpr float kBubbleStart = 0.73f;
constexpr float kSplashStart = 0.83f;
// The orb's value is divided by this for extra reach: a value of 7 adds two cells, a value of 2
// adds none, yet either one also lets the line trace pass walls.
constexpr int kBubbleOrbDivisor = 3;

constexpr float kGrowlSecondHalf = 0.367f;
constexpr float kGrowlHitAt = 0.6f;
constexpr float kGrowlHurtAt = 0.5f;
// Each part of the roar that uses this pair draws its own factor between the two, so the parts of
// one hit vary independently.
constexpr float kRoarLow = 0.5f;
constexpr float kRoarHigh = 1.25f;
// The roar's hold poses: a one-frame skill pose, then a one-frame pose per facing.
constexpr int kGrowlPose = AnimIndex::SkillAttack + 2;
constexpr int kGrowlFacingPose = AnimIndex::SkillAttack + 3;
constexpr int kGrowlPoseFps = 20;

constexpr float kGuidingHurtIdle = 0.4f;
constexpr int kGuidingBaseTurns = 5;
constexpr int kGuidingLevelsPerTurn = 10;
struct GuidingCondition {
  eConditionType condition;
  uint32_t weight;
};
// The weights add up to 100 to match the rolls taken modulo 100. Rolls 0 to 17 give Freeze, 18 to
// 35 Slow, 36 to 53 Sleep, 54 to 71 Flaccid, 72 to 89 Bind and 90 to 99 Sealed. If the sum
// changes, the modulus in both branches of Execute has to change with it.
constexpr std::array<GuidingCondition, 6> kGuidingConditions = {{
    {eConditionType::Freeze, 18},
    {eConditionType::Slow, 18},
    {eConditionType::Sleep, 18},
    {eConditionType::Flaccid, 18},
    {eConditionType::Bind, 18},
    {eConditionType::Sealed, 10},
}};

// One row per direction, the cell straight ahead first and then the two beside it. Stepped on in
// the row's own direction the three lines run parallel and share no cell, so one actor can't be
// collected twice. For direction 1 the starts (1,-1), (0,-1) and (1,0) lie on three different
// diagonals.
constexpr std::array<std::array<QzPoint, 3>, DirectionCount> kGrowlStarts = {{
    {{{0, -1}, {-1, -1}, {1, -1}}},
    {{{1, -1}, {0, -1}, {1, 0}}},
    {{{1, 0}, {1, -1}, {1, 1}}},
    {{{1, 1}, {1, 0}, {0, 1}}},
    {{{0, 1}, {-1, 1}, {1, 1}}},
    {{{-1, 1}, {-1, 0}, {0, 1}}},
    {{{-1, 0}, {-1, -1}, {-1, 1}}},
    {{{-1, -1}, {0, -1}, {-1, 0}}},
}};

// Judged by category alone and not relative to the caster, so callers that serve both sides must
// test the caster's side themselves.
bool IsCallHostile(const CActor& actor) {
  return actor.category_ == eActorCategory::Enemy || actor.category_ == eActorCategory::Boss;
}

// Accepts a null cell, which lets callers pass a neighbour lookup straight in at the map's edge. A
// dead actor counts as nobody.
const CActor* CallLiveActorOn(const CCell* cell) {
  const CActor* actor = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
  return actor != nullptr && actor->IsAlive() ? actor : nullptr;
}

FloatPoint CallPixelOf(const IGameObj& obj, const CCell& cell) {
  FloatPoint p;
  obj.CellToPixel(p, cell.GetPoint());
  return p;
}

// Gives null when there is no object manager, so each caller tests the result and drops just the
// picture; damage and timing go on.
CEffect* MakeCallEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

// Her own call one time in two, else the spell group's line. Drawn in the
// unseen form too, so that both forms draw alike.
bool DolvaneOwnCallRoll(const CActor& user) {
  // The && stops before the draw for anyone but Dolvane, so other users of these skills take no
  // number from the generator here.
  return user.actorType_ == Dolvane::kActorType && GameRandom::Instance().chance(0.5f);
}

void DolvanePlayOwnVoice(CActor* user, int voice) {
  if (user != nullptr) (void)user->PlayVoice(voice);
}

// The roll comes in as a parameter because it has to be drawn before the seen and unseen forms
// part ways.
void PushDolvaneOwnCall(CCommandController& seq, CActor& user, bool own, int voice) {
  if (own) seq.Emplace<CCmdCallFunction>(MakeDelegator(&DolvanePlayOwnVoice, &user, voice), 0.0f);
  else seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, 0.0f);
}

float CallSetTime(eAnim set) { return CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set)); }

// A one-frame hold of the pose at `index` of the defaults.
AnimDef GrowlHoldPose(int from) {
  // Works on a copy of the default. The frame and page lists are cut to one entry to agree with
  // frameCount, and lists that already hold one or none are left as they are.
  AnimDef def = DefaultAnimDef(from);
  def.fps = static_cast<int8_t>(kGrowlPoseFps);
  def.frameCount = 1;
  def.loops = 1;
  if (def.frames.size() > 1) def.frames.resize(1);
  if (def.pages.size() > 1) def.pages.resize(1);
  return def;
}

}  // namespace

// --- WyrmelsBubble ---

int WyrmelsBubble::Reach(const CActor& user) const {
  // The division drops the remainder before the base range is added: range_ 10 with an orb value
  // of 7 reaches 12 cells.
  return range_ +
         static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user) / kBubbleOrbDivisor);
}

bool WyrmelsBubble::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

// Walks each of the eight lines outward and stops at the first live actor or blocking cell. The
// view test comes before the stop test, so the cell that ends a line still counts as seen.
bool WyrmelsBubble::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    for (int n = Reach(*user); cell != nullptr && n > 0; --n) {
      cell = cell->GetNeighbour(d);
      if (cell == nullptr) break;
      if (map_->IsVisible(cell->GetPoint(), user)) return true;
      if (CallLiveActorOn(cell) != nullptr || !LineLetsThrough(*cell)) break;
    }
  }
  return false;
}

// Traces the eight lines first, then gathers the splashes, and only then splits into an unseen
// form that applies damage at once and a seen form that queues it. Both go through the direct hits
// and then the splashes in the same order, with the same power for each.
void WyrmelsBubble::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const int reach = Reach(*user);
  const bool throughWalls = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user) != 0;
  // The struck actors are gathered here rather than in CanExecute, so the list holds nothing
  // useful before this point.
  targets_.clear();
  // Keeps the cell where each line ended, hit or not, because the bubbles are drawn along all
  // eight lines and not just the ones that struck somebody.
  std::array<const CCell*, DirectionCount> ends{};
  for (int k = 0; k < DirectionCount; ++k) {
    std::vector<CActor*> met;
    ends[static_cast<size_t>(k)] = map_->TraceLine(met, user->GetPoints(), k, reach, throughWalls, true, false);
    // A bubble bursts on the first actor it meets, whichever side that is on, so at most one entry
    // per direction goes in.
    if (!met.empty()) targets_.push_back(met.front());
  }
  // The hostiles around each struck actor, each pair once per struck actor.
  std::vector<std::pair<CActor*, CActor*>> splashes;
  // A hostile beside two struck actors gets two splashes, and a struck hostile can be splashed by
  // its neighbour's bubble. With hostiles at (0,-1) and (1,-1) from the caster, both are struck
  // and each stands beside the other: two targets and two splashes.
  for (IGameObj* obj : targets_) {
    const CCell* at = map_->GetCellAt(obj->GetPoints());
    for (int d = 0; at != nullptr && d < DirectionCount; ++d) {
      auto* occupant = const_cast<CActor*>(CallLiveActorOn(at->GetNeighbour(d)));
      if (occupant != nullptr && occupant != user && IsCallHostile(*occupant)) {
        splashes.emplace_back(AsActor(obj), occupant);
      }
    }
  }
  // Settled before any damage is worked out, since every damage call below needs it. Struck actors
  // that are spared count towards it too.
  const bool several = targets_.size() + splashes.size() >= 2;
  const std::string text = FormatConstText(kBubbleMessageKey, {user->GetLogName()});
  int64_t sum = 0;
  int hits = 0;
  // Adds up positive results alone and tells the caller whether there was one, so hits is exactly
  // the divisor for the average. The 64-bit sum leaves room for many large hits.
  const auto count = [&](int r) {
    if (r <= 0) return false;
    sum += r;
    ++hits;
    return true;
  };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    power_ = 1.0f;
    for (IGameObj* obj : targets_) {
      CActor* t = AsActor(obj);
      if (!IsCallHostile(*t)) continue;  // listed for its splash, not struck
      if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) TurnToward(t, user);
      count(ApplyMethodDamageNow(user, t, this, several, true));
    }
    // The damage calls receive this method itself, so power_ has to hold the splash value while
    // they run and go back to 1 afterwards for the next use.
    power_ = kSplashPower;
    for (const auto& [struck, around] : splashes) count(ApplyMethodDamageNow(user, around, this, several, true));
    power_ = 1.0f;
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kCallAverageKey, {sum / hits}), 0);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false, user->GetAnimDuration(AnimIndex::SpellCardBrandish));
  seq.Emplace<CCmdIdleAnim>(user, CallSetTime(eAnim::Wyrmelnoawa_over), true);
  PushPlayAnimation(seq, static_cast<int>(eAnim::Wyrmelnoawa_over), 0.0f, user);
  PushPlayAnimation(seq, static_cast<int>(eAnim::Wyrmelnoawa_under), 0.0f, user);
  if (CEffect* backdrop = MakeCallEffect(eEffectType::Wyrmelnoawa_1_bg)) {
    backdrop->drawLayer_ = 3;
    backdrop->scaling_ = {9.0f, 5.1f};
    backdrop->pixelOffset_ = {50.0f, 5.0f};
    backdrop->SetPoints(user->GetPoints());
    seq.Emplace<CCmdPlayOneShotEffect>(backdrop, 0.0f);
  }
  // Starts at the launch time, so with no line in view the hits below are still capped at 0.73
  // seconds instead of waiting for a bubble nobody sees.
  float longest = kBubbleStart;
  const CCell* from = map_->GetCellAt(user->GetPoints());
  const float lift = 15.0f - user->pixelOffset_.y;
  for (int k = 0; k < DirectionCount; ++k) {
    const CCell* end = ends[static_cast<size_t>(k)];
    // No straight line on the map is longer than its width plus height, so that bound does not cut
    // a path short of its end cell.
    const auto stretch = StretchOfLine(BarragePathCells(from, k, end, map_->GetWidth() + map_->GetHeight()),
                                       [&](const CCell& c) { return map_->IsVisible(c.GetPoint(), user); });
    // A line out of view loses its bubble but not its hit, because the damage runs from targets_
    // further down.
    if (!stretch) continue;
    const float dx = static_cast<float>(DirectionStepX[k]);
    const float dy = static_cast<float>(DirectionStepY[k]);
    const FloatPoint f = CallPixelOf(*user, *stretch->from);
    const FloatPoint g = CallPixelOf(*user, *stretch->to);
    const FloatPoint p{f.x + 50.0f * dx, f.y + 50.0f * dy + lift};
    FloatPoint q{g.x, g.y + lift};
    // When the view ends before the line does, the bubble flies on another 50 pixels, so it leaves
    // the picture instead of stopping in plain sight. A line seen to its end stops on the end
    // cell.
    if (stretch->to != end) q = {q.x + 50.0f * dx, q.y + 50.0f * dy};
    // A path of 400 pixels takes 0.25 seconds, so its bubble arrives at 0.98.
    const float t = kBubbleStart + kCallSecondsPerPixel * BarrageDistance(p, q);
    if (CEffect* bubble = MakeCallEffect(eEffectType::Wyrmelnoawa)) {
      bubble->drawLayer_ = 3;
      bubble->pixelPos_ = p;
      seq.Emplace<CCmdPlayEffect>(bubble, false, kBubbleStart, t);
      seq.Emplace<CCmdMoveLocation>(bubble, p, q, kBubbleStart, t, 0);
    }
    longest = std::max(longest, t);
  }
  float last = longest;
  const FloatPoint origin = user->pixelPos_;
  power_ = 1.0f;
  for (IGameObj* obj : targets_) {
    CActor* t = AsActor(obj);
    // An actor 200 pixels away is hit at 0.125 + 0.73 - 0.03 = 0.825 seconds. The cap keeps a
    // target far out of view from being hit after the last visible bubble has landed.
    const float at = std::min(longest, kCallSecondsPerPixel * BarrageDistance(origin, t->pixelPos_) + kBubbleStart - kCallHitLead);
    last = std::max(last, at);
    if (IsCallHostile(*t)) {
      if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) PushTurnToward(t, user, kBubbleStart);
      PushNotifyPlayerStruck(t, kBubbleStart);
      // The damage is known as soon as it is queued, although it shows at `at`. That is what lets
      // the average be worked out while the sequence is still being built.
      if (count(seq.PushMethodDamage(user, t, this, at, several, true))) {
        seq.Emplace<CCmdDamageAnim>(t, false, at);
        seq.Emplace<CCmdSystemVoice>(t, eVoiceGroup::Damage, at);
        seq.Emplace<CCmdIdleAnim>(t, at + kCallHurtIdle, true);
      }
    }
    // Outside the hostility test on purpose of the flow: the burst and its sound also play on a
    // spared actor and on a hit that did no damage, as the bubble breaks there either way.
    if (!IsSeenCell(t)) continue;
    if (CEffect* splash = MakeCallEffect(eEffectType::hit_mizu2)) {
      splash->blendMode_ = 3;
      splash->scaling_ = {2.5f, 2.5f};
      splash->pixelOffset_ = {50.0f, 0.0f};
      splash->SetPoints(t->GetPoints());
      seq.Emplace<CCmdPlayOneShotEffect>(splash, at);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0182), at);
  }
  power_ = kSplashPower;
  HitFlashLook look;
  look.scale = 1.5f;
  look.speed = 1.5f;
  for (const auto& [struck, around] : splashes) {
    // Timed by the distance to the struck actor, not to the one splashed, so all splashes of one
    // burst come together. For a burst 200 pixels away that is 0.125 + 0.83 - 0.03 = 0.925
    // seconds, a tenth after the direct hit unless the cap cuts in.
    const float at =
        std::min(longest, kCallSecondsPerPixel * BarrageDistance(origin, struck->pixelPos_) + kSplashStart - kCallHitLead);
    last = std::max(last, at);
    PushNotifyPlayerStruck(around, kSplashStart);
    // count has to stand first in this test. It carries out the damage call, so with the view test
    // in front, actors out of sight would take no splash and be missing from the average.
    if (!count(seq.PushMethodDamage(user, around, this, at, several, true)) || !IsSeenCell(around)) continue;
    seq.Emplace<CCmdDamageAnim>(around, false, at);
    seq.Emplace<CCmdSystemVoice>(around, eVoiceGroup::Damage, at);
    seq.Emplace<CCmdIdleAnim>(around, at + kCallHurtIdle, true);
    PushHitFlash(around, look, at);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), at);
  }
  power_ = 1.0f;
  // Queued at the latest hit time, so the average does not appear before the blows it sums up.
  if (several && hits > 0) seq.Emplace<CCmdLogMessage>(FormatConstText(kCallAverageKey, {sum / hits}), last, 0);
}

// --- DragonsGrowl ---

std::array<QzPoint, 3> DragonsGrowl::LineStarts(int direction) { return kGrowlStarts[static_cast<size_t>(direction & 7)]; }

// Fills targets_, which IsVisible and Execute then read without gathering again, so it has to run
// before both. It returns true even when nobody stands in the lines, and the roar then goes off
// without a hit.
bool DragonsGrowl::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  const QzPoint at = user->GetPoints();
  // Without a target the roar follows the caster's facing. Execute turns the caster to the target,
  // so the picture takes the same direction as the lines.
  const int d = target_ != nullptr ? CDungeonMap::GetDirection(at, target_->GetPoints()) : (user->facing_ & 7);
  const bool boss = user->category_ == eActorCategory::Boss;
  for (const QzPoint& offset : LineStarts(d)) {
    const CCell* cell = map_->GetCell(at.x + offset.x, at.y + offset.y);
    // Neither walls nor actors stop a line; it ends after range_ cells or where the map gives no
    // neighbour. Everyone standing one behind the other is therefore caught.
    for (int n = 0; cell != nullptr && n < range_; ++n, cell = cell->GetNeighbour(d)) {
      auto* occupant = const_cast<CActor*>(CallLiveActorOn(cell));
      if (occupant == nullptr || occupant == user) continue;
      if (user->IsPlayerSide() && !IsCallHostile(*occupant)) continue;
      // A boss passes over actors who are not on the player's side, except those with the
      // Scapegoat condition. This filter does not apply to other foes, whose roar takes in any
      // live actor in its lines.
      if (boss && !occupant->HasCondition(eConditionType::Scapegoat) && !occupant->IsPlayerSide()) continue;
      targets_.push_back(occupant);
    }
  }
  return true;
}

bool DragonsGrowl::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

// Adds a normal part, a skill part and a flat part into fixedDamage_ for one target. That field
// belongs to the method and is overwritten on each call, so the damage for a target must be dealt
// or queued before the next target is rolled.
DragonsGrowl::Roar DragonsGrowl::RollDamage(CActor& user, IGameObj& target) {
  RandomFacade& random = RandomFacade::Instance();
  BattleContext context;
  // power_ must be set before GetBattleAttack, which builds the attack from the method's present
  // state. Each attack is a local of its own because the context is handed its address.
  power_ = random.RangeFloat(kRoarLow, kRoarHigh);
  const BattleAttack first = GetBattleAttack();
  context.Init(&user, &target, &first);
  const int64_t d1 = context.CalcDamage(eDamageFormula::Normal);
  power_ = random.RangeFloat(kRoarLow, kRoarHigh);
  const BattleAttack second = GetBattleAttack();
  context.Init(&user, &target, &second);
  const int64_t d2 = context.CalcDamage(eDamageFormula::Skill);
  // Back to 1 so that neither the flat part nor the damage call that follows is scaled by the last
  // roll.
  power_ = 1.0f;
  const BattleAttack plain = GetBattleAttack();
  context.Init(&user, &target, &plain);
  int64_t d3 = 0;
  if (user.IsPlayerSide()) {
    // At level 20 the factor gives 10 to 25, so 20 to 35 goes into the fixed damage calculation.
    // The other branch ignores the level.
    d3 = context.CalcFixedDamageValue(random.RangeFloat(kRoarLow, kRoarHigh) * static_cast<float>(user.level_) + 10.0f);
  } else {
    d3 = GameRandom::Range(20, 40) + 10;
  }
  int64_t total = d1 + d2 + d3;
  const uint32_t bagua = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), &user);
  // A rate of 15 turns a total of 200 into 115 * 200 / 100 = 230. Multiplying before dividing in
  // 64 bits keeps the fraction without overflowing.
  if (bagua != 0) total = (int64_t{bagua} + 100) * total / 100;
  fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(total, 0, BattleContext::kDamageCap));
  return {static_cast<int32_t>(d1), static_cast<int32_t>(d2), static_cast<int32_t>(d3), fixedDamage_};
}

void DragonsGrowl::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  const std::string text = FormatConstText(kGrowlMessageKey, {user->GetLogName()});
  // The unseen form and the seen form both use the list as CanExecute left it, so this count holds
  // for either.
  const bool several = targets_.size() > 1;
  // The cut-in's and the call's draws are made unseen too, so that both forms draw alike.
  const bool cutIn = user->category_ == eActorCategory::Friend && ShouldPlayCutInOnce(DragonsGrowl::kCutIn);
  const bool ownCall = DolvaneOwnCallRoll(*user);
  int64_t sum = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    if (CActor* t = AsActor(target_)) t->PlayStandAnim(t->facing_);
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* t : targets_) {
      (void)RollDamage(*user, *t);
      const int r = ApplyMethodDamageNow(user, t, this, several, true);
      if (r > 0) {
        sum += r;
        ++hits;
      }
    }
    // Asks for two real hits, unlike the bubbles, which are content with one: if three actors were
    // in the lines and one was hurt, no average is written.
    if (several && hits > 1) MessageLog::getInstance().AddMessage(FormatConstText(kCallAverageKey, {sum / hits}), 0);
    return;
  }
  CCommandController& seq = *sequence_;
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(DragonsGrowl::kCutIn, 0.0f, true);
  if (floor != nullptr) PushNotifyPlayerStruck(floor->GetViewer(), 0.0f);
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PushCall(MakeDelegator(&charsteps::FollowActor, floor, user), 0.0f);
  const int d = user->facing_ & 7;
  // Relies on the eight blast animations standing one after another in the enum in direction
  // order, so facing 3 picks the fourth.
  const auto blast = static_cast<eAnim>(static_cast<unsigned>(eAnim::DragonsGrowl_1) + static_cast<unsigned>(d));
  PushPlayAnimation(seq, static_cast<int>(eAnim::DragonsGrowl_0_Start), 0.0f, user);
  PushPlayAnimation(seq, static_cast<int>(blast), kGrowlSecondHalf, user);
  const float end = CallSetTime(blast) + kGrowlSecondHalf;
  // Both poses are stored in the caster's animation slots before the steps that play them are
  // queued. The second is taken from the attack pose of the present facing, so it has to be set
  // anew for each roar.
  user->SetAnimation(kGrowlPose, GrowlHoldPose(AnimIndex::SkillAttack));
  user->SetAnimation(kGrowlFacingPose, GrowlHoldPose(AnimIndex::Attack + d));
  seq.Emplace<CCmdPlayAnim>(user, kGrowlPose, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, kGrowlFacingPose, false, kGrowlSecondHalf);
  seq.Emplace<CCmdIdleAnim>(user, end, true);
  PushDolvaneOwnCall(seq, *user, ownCall, voiceid::Talvo_Battle_098);
  PushCall(MakeDelegator(&charsteps::FollowViewer, floor), end);
  const float hitLength = CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit));
  for (IGameObj* obj : targets_) {
    CActor* t = AsActor(obj);
    (void)RollDamage(*user, *t);
    const int r = seq.PushMethodDamage(user, t, this, kGrowlHitAt, several, true);
    // The flinch starts a tenth of a second before the hit lands and is queued whatever the damage
    // was. The spark, the sound and the average are what depend on a positive result.
    seq.Emplace<CCmdDamageAnim>(t, false, kGrowlHurtAt);
    seq.Emplace<CCmdSystemVoice>(t, eVoiceGroup::Damage, kGrowlHitAt);
    seq.Emplace<CCmdIdleAnim>(t, hitLength + kGrowlHitAt, true);
    if (r <= 0) continue;
    sum += r;
    ++hits;
    if (CEffect* hit = MakeCallEffect(eEffectType::speca_Hit)) {
      hit->scaling_ = {1.8f, 1.8f};
      hit->pixelOffset_ = {50.0f, 15.0f};
      hit->SetPoints(t->GetPoints());
      seq.Emplace<CCmdPlayOneShotEffect>(hit, kGrowlHitAt);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), kGrowlHitAt);
  }
  if (several && hits > 1) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kCallAverageKey, {sum / hits}), hitLength + kGrowlHitAt, 0);
  }
}

// --- GuidingAnimals ---

eConditionType GuidingAnimals::ConditionOfRoll(uint32_t roll) {
  // Takes each weight off the roll until the rest fits: 40 becomes 22, then 4, which is below 18
  // and gives Sleep. A roll of 100 or more falls through to the last entry.
  for (const GuidingCondition& c : kGuidingConditions) {
    if (roll < c.weight) return c.condition;
    roll -= c.weight;
  }
  return kGuidingConditions.back().condition;
}

int GuidingAnimals::DurationOf(const CActor& user) {
  // Levels below 10, and negative ones, give five turns; level 37 gives 3 + 5 = 8.
  return std::max(user.level_, 0) / kGuidingLevelsPerTurn + kGuidingBaseTurns;
}

bool GuidingAnimals::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && (t->raceBits_ & (1u << static_cast<unsigned>(eActorRace::Ear))) != 0;
}

// Gathers every live actor within reach that passes CanTarget and stands on the other side. The
// list is rebuilt from nothing on each call, and Execute and IsVisible depend on it.
bool GuidingAnimals::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor == nullptr || actor == user || !actor->IsAlive() || !CanTarget(user, actor) || !IsInReach(user, actor)) {
      continue;
    }
    // A hostile caster takes those on the player's side; any other caster takes hostiles.
    if (IsCallHostile(*user) ? actor->IsPlayerSide() : IsCallHostile(*actor)) targets_.push_back(actor);
  }
  return true;
}

bool GuidingAnimals::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void GuidingAnimals::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kGuidingMessageKey, {user->GetLogName()});
  // Capped before the cast because the condition call gets a 16-bit count, which a huge level
  // would wrap to a negative one.
  const auto turns = static_cast<int16_t>(std::min(DurationOf(*user), 32767));
  const int16_t skill = GetSkillId();
  const bool ownCall = DolvaneOwnCallRoll(*user);
  vx::Random& random = GameRandom::Instance();
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    // The conditions as the seen form queues them, with its draws, taking
    // effect now.
    CCommandController quiet;
    // One draw per target in list order, just as in the seen form. Skipping a target here would
    // shift the numbers for all that follow.
    for (IGameObj* t : targets_) {
      const eConditionType c = ConditionOfRoll(random.nextUInt32() % 100);
      (void)quiet.PushApplyCondition(user, t, eAttackType::Skill, skill, static_cast<int>(c), turns, 0.0f, false,
                                     false, false, false);
    }
    // The queue is a local, so its steps have to be run before it goes out of scope.
    charsteps::RunStepsNow(quiet, "Dolvane");
    return;
  }
  CCommandController& seq = *sequence_;
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PushCall(MakeDelegator(&charsteps::FollowActor, floor, user), 0.0f);
  PushPlayAnimation(seq, static_cast<int>(eAnim::GuidingAnimals), 0.0f, user);
  const float g = CallSetTime(eAnim::GuidingAnimals);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, user->GetAnimDuration(AnimIndex::SkillAttack));
  PushDolvaneOwnCall(seq, *user, ownCall, voiceid::Talvo_Battle_099);
  seq.Emplace<CCmdIdleAnim>(user, g, true);
  PushCall(MakeDelegator(&charsteps::FollowViewer, floor), g);
  // The conditions, the flinch and the voice all wait for the end of the call's animation at g,
  // while the draws are made now, as the steps are queued.
  for (IGameObj* obj : targets_) {
    CActor* t = AsActor(obj);
    PushNotifyPlayerStruck(t, 0.0f);
    const eConditionType c = ConditionOfRoll(random.nextUInt32() % 100);
    (void)seq.PushApplyCondition(user, t, eAttackType::Skill, skill, static_cast<int>(c), turns, g, false, false,
                                 false, false);
    seq.Emplace<CCmdDamageAnim>(t, false, g);
    seq.Emplace<CCmdSystemVoice>(t, eVoiceGroup::Damage, g);
    seq.Emplace<CCmdIdleAnim>(t, g + kGuidingHurtIdle, true);
  }
}
