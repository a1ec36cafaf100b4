// Pellidor's long limbs (five coloured strands along their lines), the rain
// of rings around the boss, and the hula hoop she throws.
#include "game/actor/chars/pellidor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/pellidorparts.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/actor/moveai.h"
#include "game/anim/animcontainer.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/nearwater.h"
#include "game/dungeon/turnrules.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/resource/texturegroups.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

}  // namespace

// ---- the long limbs and the rain ----

uint32_t PellidorLimbCannon(const IGameObj* user) {
  // The value is used in two ways by the callers: it lengthens the reach, and any value above zero
  // lets a line pass walls. Zero is the plain case with neither.
  return GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), AsActor(user));
}

namespace {

// Offsets from the facing in eighth turns. Facing 0 gives the directions 3, 5, 2, 6 and 0, so the
// limbs leave out the two forward diagonals and the cell straight behind. The order is also the
// order in which targets are struck, with the forward line last.
constexpr int kPellidorLimbOffsets[LongArmLongLeg::kLineCount] = {3, -3, 2, -2, 0};
constexpr const char* kPellidorLimbMessageKey = "const_g_pszBarrageMessage_0";
constexpr const char* kPellidorRainMessageKey = "const_g_pszBeNotDefeatedByTheRainMessage_0";
// This is 1600 pixels a second: a limb of 500 pixels takes 0.3125 s. The hit times, the strands'
// flight and the end of the use are all derived from it, so they stay in step when it changes.
constexpr float kPellidorLimbSecondsPerPixel = 0.000625f;
// The rain's cells around the boss, row by row from the north, west to east.
constexpr QzPoint kPellidorRainArea[BeNotDefeatedByTheRain::kAreaCells] = {
    {0, -3}, {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {-3, 0}, {-2, 0}, {-1, 0},
    {1, 0},  {2, 0},   {3, 0},  {-2, 1}, {-1, 1},  {0, 1},   {1, 1},  {2, 1},  {-1, 2}, {0, 2},  {1, 2},  {0, 3},
};

// One picture per strand. The whole table is copied into a look's images, so its length has to
// equal kPellidorStrandCount.
constexpr eEffectType kPellidorStrandImages[] = {eEffectType::PellidorShot_blue, eEffectType::PellidorShot_green,
                                                 eEffectType::PellidorShot_purple, eEffectType::PellidorShot_red,
                                                 eEffectType::PellidorShot_yellow};
constexpr int kPellidorStrandCount = 5;
// A strand's images, the foremost first: each later one starts 0.05 s behind and fainter.
constexpr uint8_t kPellidorStrandAlphas[] = {255, 185, 115, 45};
// Seconds between neighbouring images of one strand; the fourth image therefore trails the
// foremost by 0.15 s.
constexpr float kPellidorStrandStagger = 0.05f;

// One line's look: the strands' pictures in their order and each one's two
// draws (sideways and forward, in [0, 1)).
struct PellidorLimbLook {
  // A permutation of kPellidorStrandImages, so no colour comes twice within one limb.
  std::array<eEffectType, kPellidorStrandCount> images;
  // Scaled to a shift of up to 8 pixels to either side of the strand's own track.
  std::array<float, kPellidorStrandCount> side;
  // Scaled to a shift of up to 30 pixels along the line, so the strands' tips don't form a
  // straight edge.
  std::array<float, kPellidorStrandCount> ahead;
};

float PellidorUnitDraw() {
  // The divisor is 2 to the power of 32 and the division runs in double, so the full 32-bit draw
  // takes part: 2147483648 gives 0.5.
  return static_cast<float>(static_cast<double>(GameRandom::Instance().nextUInt32()) / 4294967296.0);
}

// Every line's look, drawn after the damage so that it never changes what the
// use does, and drawn unseen too so that the use's own draws stay alike.
std::array<PellidorLimbLook, LongArmLongLeg::kLineCount> PellidorDrawLimbLooks() {
  // One look is made for each line, whether or not that line will be seen or even has an end cell.
  // The amount of randomness used therefore doesn't depend on the map or the viewer.
  std::array<PellidorLimbLook, LongArmLongLeg::kLineCount> looks{};
  for (PellidorLimbLook& look : looks) {
    std::copy(std::begin(kPellidorStrandImages), std::end(kPellidorStrandImages), look.images.begin());
    // Shuffles the fresh copy made just above, so one line's order doesn't build on the order of
    // the line before it.
    ShuffleArray(look.images.data(), kPellidorStrandCount);
    for (int k = 0; k < kPellidorStrandCount; ++k) {
      look.side[static_cast<size_t>(k)] = PellidorUnitDraw();
      look.ahead[static_cast<size_t>(k)] = PellidorUnitDraw();
    }
  }
  return looks;
}

// Direction as a vector of length 1, so pixel distances along it are the same for straight and
// diagonal lines: a step of (1, 1) becomes about (0.707, 0.707). The mask lets callers pass sums
// such as d + 2 without wrapping them first; 7 + 2 becomes 1.
FloatPoint PellidorUnitStep(int d) {
  const QzPoint step{DirectionStepX[d & 7], DirectionStepY[d & 7]};
  const float length = std::hypot(static_cast<float>(step.x), static_cast<float>(step.y));
  return {static_cast<float>(step.x) / length, static_cast<float>(step.y) / length};
}

// One limb, seen: five coloured strands of four fading images from just
// before the first cell of the line the viewer sees to the last one, and the
// limb's base behind them. A line the viewer sees nothing of draws nothing.
void PellidorPushLimbLine(CCommandController& seq, const CDungeonMap& map, const CActor& user, int line, const CCell* last,
                          float h, const PellidorLimbLook& look, std::vector<LongArmLongLeg::StrandImage>& made) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const CActor* viewer = map.GetViewer();
  const CCell* own = map.GetCellAt(user.GetPoints());
  // A line whose trace gave no end cell arrives here with a null last and is left undrawn; the
  // other lines go on.
  if (objects == nullptr || viewer == nullptr || own == nullptr || last == nullptr) return;
  const int d = LongArmLongLeg::LineDirection(user.facing_, line);
  // Rebuilds the cells of the line from the user's own cell, index 0, to the end. The walk also
  // stops where there is no further neighbour, so it ends even if last isn't met.
  std::vector<const CCell*> walk{own};
  while (walk.back() != last) {
    const CCell* next = walk.back()->GetNeighbour(d);
    if (next == nullptr) break;
    walk.push_back(next);
  }
  // Indices into walk, with -1 for nothing seen. Hidden cells between the first and the last seen
  // one don't split the limb; it is drawn straight through them.
  int firstSeen = -1;
  int lastSeen = -1;
  for (size_t i = 0; i < walk.size(); ++i) {
    if (!map.IsVisible(walk[i]->GetPoint(), viewer)) continue;
    if (firstSeen < 0) firstSeen = static_cast<int>(i);
    lastSeen = static_cast<int>(i);
  }
  if (firstSeen < 0) return;
  const FloatPoint along = PellidorUnitStep(d);
  // Two eighth turns on from the line's direction is a right angle, which gives the axis the
  // strands are spread along.
  const FloatPoint aside = PellidorUnitStep(d + 2);
  // The whole step and not the unit vector: moving on by one cell on a diagonal needs the full 100
  // pixels on both axes.
  const QzPoint cellStep{DirectionStepX[d], DirectionStepY[d]};
  // Added to both ends alike, so it shifts the limb up or down without changing its angle or
  // length.
  const float lift = 15.0f - user.pixelOffset_.y;
  // The start is one cell step past the cell before the first seen one. The clamp covers a user
  // who is seen himself: index 0 has nothing before it, so the limb starts one step out from his
  // own cell.
  FloatPoint start = PellidorJumpCellPixel(user, walk[static_cast<size_t>(std::max(firstSeen - 1, 0))]->GetPoint());
  start.x += 100.0f * static_cast<float>(cellStep.x);
  start.y += 100.0f * static_cast<float>(cellStep.y) + lift;
  const CCell* farthest = walk[static_cast<size_t>(lastSeen)];
  FloatPoint end = PellidorJumpCellPixel(user, farthest->GetPoint());
  end.y += lift;
  // The line goes on beyond what the viewer sees, so the strands run another 50 pixels and fade
  // past the last seen cell and not in the middle of it.
  if (farthest != walk.back()) {
    end.x += 50.0f * along.x;
    end.y += 50.0f * along.y;
  }
  // The added quarter turn (pi / 2) means that a limb running to the right, where atan2 gives 0,
  // has its images turned by 90 degrees.
  const float angle = std::atan2(end.y - start.y, end.x - start.x) + 1.5707963f;
  // Arrival time of the drawn part. With h at 0.15 and 400 pixels to cover, t is 0.4. When start
  // and end coincide, t equals h.
  const float t = std::hypot(end.x - start.x, end.y - start.y) * kPellidorLimbSecondsPerPixel + h;
  // The fade takes the last 0.1 s of the flight, here from 0.3 to 0.4. On a flight shorter than
  // that it starts with the flight, never before it.
  const float q = std::max(h, t - 0.1f);
  for (int k = 0; k < kPellidorStrandCount; ++k) {
    const size_t ks = static_cast<size_t>(k);
    // The strands' tracks lie at -20, -10, 0, 10 and 20 pixels from the line, each moved by up to
    // 8 pixels. For k = 0 a draw of 0.5 leaves the strand at -20 and a draw of 0 puts it at -28.
    // Neighbours may cross, as their tracks are just 10 apart.
    const float sideways = (static_cast<float>(k) * 0.5f - 1.0f + (look.side[ks] * 0.8f - 0.4f)) * 20.0f;
    const float forward = look.ahead[ks] * 30.0f;
    // The same shift goes on both ends, which keeps the five strands parallel to the line.
    const FloatPoint shift{aside.x * sideways + along.x * forward, aside.y * sideways + along.y * forward};
    const FloatPoint from{start.x + shift.x, start.y + shift.y};
    const FloatPoint to{end.x + shift.x, end.y + shift.y};
    // Counts down from the faintest image to the foremost, and made receives them in that order.
    // The index has to be signed, since the loop ends when it falls below 0.
    for (int i = static_cast<int>(std::size(kPellidorStrandAlphas)) - 1; i >= 0; --i) {
      CEffect* image = objects->CreateEffect(EffectTypeOf(look.images[ks]));
      if (image == nullptr) continue;
      const uint8_t alpha = kPellidorStrandAlphas[i];
      image->drawLayer_ = 2;
      image->alpha_ = alpha;
      image->rotation_ = angle;
      image->scaling_ = {1.0f, 1.0f};
      image->pixelPos_ = from;
      // Added to the start, the end and the fade alike: a later image repeats the foremost one's
      // flight unchanged, just later.
      const float lag = static_cast<float>(i) * kPellidorStrandStagger;
      seq.Emplace<CCmdPlayEffect>(image, false, lag + h, lag + t);
      seq.Emplace<CCmdMoveLocation>(image, from, to, lag + h, lag + t, 0);
      seq.Emplace<CCmdSetAlpha>(image, alpha, 0, lag + q, lag + t);
      // Records the images that were really created; one that CreateEffect refused has been
      // skipped above.
      made.push_back({line, look.images[ks], alpha});
    }
  }
  if (CEffect* base = objects->CreateEffect(EffectTypeOf(eEffectType::PellidorShot_base))) {
    base->drawLayer_ = 2;
    base->scaling_ = {1.5f, 1.5f};
    // Set 40 pixels back from the strands' start along the line, before any strand's own shift.
    base->pixelPos_ = {start.x - 40.0f * along.x, start.y - 40.0f * along.y};
    // The base shows 0.03 s ahead of the strands. When the user is unseen h is 0, and the clamp
    // keeps the time from going negative.
    const float from = std::max(h - 0.03f, 0.0f);
    seq.Emplace<CCmdPlayEffect>(base, false, from,
                                from + CEffect::GetDuration(EffectTypeOf(eEffectType::PellidorShot_base)));
  }
}

// The hit of one target at w, seen; its damage into the tally when it lands.
void PellidorLimbHit(CAttackMethod& m, CActor* user, CActor* target, float h, float w, bool several, PellidorJumpTally& tally) {
  // Dereferenced without a test: the caller has to be on the shown path, where Execute has already
  // ruled out a null sequence.
  CCommandController& seq = *m.sequence_;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) m.PushTurnToward(target, user, h);
  m.PushNotifyPlayerStruck(target, h);
  const int dealt = seq.PushMethodDamage(user, target, &m, w, several, true);
  if (dealt < 0) return;
  tally.total += dealt;
  ++tally.damaged;
  // Placed after the tally on purpose: a hit out of sight still counts in the average and merely
  // gets no motion, voice, flash or sound.
  if (!IsSeenCell(target)) return;
  seq.Emplace<CCmdDamageAnim>(target, false, w);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, w);
  seq.Emplace<CCmdIdleAnim>(target, w + 0.3f, true);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
    flash->scaling_ = {1.5f, 1.5f};
    flash->animSpeed_ = 1.5f;
    flash->pixelOffset_ = {50.0f, 30.0f};
    flash->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(flash, false, w, w + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), w);
}

}  // namespace

namespace {

// The player's ring flies 10 cells, half a cell more per CannonShot orb.
int PellidorHoopReach(uint32_t cannon) { return 10 + static_cast<int>(cannon / 2); }

// Whether a cell the player sees lies on the line from start along d, up to
// reach cells; the line stops at a live actor, at a landform nothing is
// thrown through, and (without CannonShot) at a wall.
bool PellidorLineSeen(const CDungeonMap& map, const CActor* user, const CCell* start, int d, int reach, uint32_t v) {
  // The start cell itself isn't tested; callers check the user's own cell before they come here.
  const CCell* cell = start;
  for (int step = 0; step < reach; ++step) {
    const CCell* next = cell->GetNeighbour(d);
    // Stops at the edge of the map in any case, and at a wall only while v is 0.
    if (next == nullptr || (v == 0 && !map.CanReachNeighbour(cell, next))) return false;
    cell = next;
    // Tested before the actor and the landform, so a cell that stops the line still counts as part
    // of it when it is seen.
    if (map.IsVisible(cell->GetPoint(), user)) return true;
    const CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
    if (there != nullptr && there->IsAlive()) return false;
    const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsThrowPassable()) return false;
  }
  return false;
}

}  // namespace

// Adding 8 keeps the sum from going below zero before the mask wraps it into 0 to 7: facing 0 with
// offset -3 gives 5, facing 7 with offset 3 gives 18 and so 2. The result can index the direction
// tables directly. The line must lie in 0 to kLineCount - 1.
int LongArmLongLeg::LineDirection(int facing, int line) { return (facing + kPellidorLimbOffsets[line] + 8) & 7; }

// Five cells, and one more per full three points: 0 to 2 give 5, 3 gives 6, 7 gives 7.
int LongArmLongLeg::ReachOf(uint32_t cannon) { return cannon >= 1 ? 5 + static_cast<int>(cannon / 3) : 5; }

// Doesn't refuse a use; its work is the turn. All lines are taken from the user's facing, so the
// turn has to come before IsVisible and Execute read it. Without a target the facing stays as it
// is.
bool LongArmLongLeg::CanExecute() {
  if (CActor* user = AsActor(user_); user != nullptr && target_ != nullptr) TurnToward(user, target_);
  return true;
}

// The user's own cell settles most of it cheaply; the lines are walked only if he is unseen. They
// use the same directions and reach as Execute, and the two have to be changed together.
bool LongArmLongLeg::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const uint32_t v = PellidorLimbCannon(user);
  const CCell* start = map_->GetCellAt(user->GetPoints());
  if (start == nullptr) return false;
  const int reach = ReachOf(v);
  for (int line = 0; line < kLineCount; ++line) {
    if (PellidorLineSeen(*map_, user, start, LineDirection(user->facing_, line), reach, v)) return true;
  }
  return false;
}

void LongArmLongLeg::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = PellidorLimbCannon(user);
  const int reach = ReachOf(v);
  // The lists hold the result of one use, so what an earlier use left behind is dropped first.
  targets_.clear();
  lastStrands_.clear();
  std::vector<const CCell*> ends;
  for (int line = 0; line < kLineCount; ++line) {
    std::vector<CActor*> met;
    const CCell* end = map_->TraceLine(met, user->GetPoints(), LineDirection(user->facing_, line), reach, v >= 1,
                                       false, false);
    // Null ends are stored too. That keeps the index in ends equal to the line number, which the
    // drawing at the bottom relies on.
    ends.push_back(end);
    // A limb strikes just the first actor its line met, so a use has at most one target per line.
    if (!met.empty()) targets_.push_back(met.front());
  }
  const std::string line = PellidorJumpLine(kPellidorLimbMessageKey, *user);
  // Settled from the number of targets before any damage is dealt, because the damage calls
  // themselves are given it.
  const bool several = targets_.size() > 1;
  PellidorJumpTally tally;
  // With nothing to show, the damage is applied on the spot and in the same target order as on the
  // shown path.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (IGameObj* t : targets_) {
      if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) TurnToward(t, user);
      const int dealt = ApplyMethodDamageNow(user, t, this, several, true);
      if (dealt > 0) {
        tally.total += dealt;
        ++tally.damaged;
      }
    }
    if (several && tally.damaged >= 1) {
      // Whole-number division: 47 damage over 3 targets is reported as 15. The test above also
      // keeps the divisor from being zero.
      AddLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0);
    }
    PellidorDrawLimbLooks();
    return;
  }
  CCommandController& seq = *sequence_;
  // Stays 0 when the user is unseen, so limbs coming out of the dark don't wait for a motion
  // nobody sees.
  float h = 0.0f;
  if (IsSeenCell(user)) {
    const int offset = user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
    seq.Emplace<CCmdAttackAnim>(user, offset, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, 0.5f, true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    h = 0.15f;
  }
  PushLogMessage(line, 0, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), h);
  // Each limb reaches its end at its length's pace; the last to arrive ends the use.
  float s = h;
  // Measured over the whole line, seen or not, whereas the drawing measures its seen part. The end
  // of the use thus doesn't depend on what the viewer sees.
  for (const CCell* end : ends) {
    if (end == nullptr) continue;
    const FloatPoint from = PellidorJumpCellPixel(*user, user->GetPoints());
    const FloatPoint to = PellidorJumpCellPixel(*user, end->GetPoint());
    s = std::max(s, std::hypot(to.x - from.x, to.y - from.y) * kPellidorLimbSecondsPerPixel + h);
  }
  for (IGameObj* t : targets_) {
    CActor* target = AsActor(t);
    if (target == nullptr) continue;
    // The damage comes 0.03 s before the limb would reach the target, and not after s. A target
    // 200 pixels away with h at 0.15 is struck at 0.125 + 0.15 - 0.03 = 0.245 s.
    const float w = std::min(std::hypot(target->pixelPos_.x - user->pixelPos_.x, target->pixelPos_.y - user->pixelPos_.y) *
                                     kPellidorLimbSecondsPerPixel +
                                 h - 0.03f,
                             s);
    PellidorLimbHit(*this, user, target, h, w, several, tally);
  }
  if (several && tally.damaged >= 1) {
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, s);
  }
  const auto looks = PellidorDrawLimbLooks();
  for (int l = 0; l < kLineCount; ++l) {
    // The line number picks both the end cell and the look, so the two arrays have to stay in line
    // order.
    PellidorPushLimbLine(seq, *map_, *user, l, ends[static_cast<size_t>(l)], h, looks[static_cast<size_t>(l)],
                         lastStrands_);
  }
}

bool BeNotDefeatedByTheRain::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  for (const QzPoint& d : kPellidorRainArea) {
    const QzPoint at{user->GetPoints().x + d.x, user->GetPoints().y + d.y};
    // The map test comes first, since cells around a user near the edge may not exist.
    if (map_->GetCellAt(at) != nullptr && map_->IsVisible(at, user)) return true;
  }
  return false;
}

namespace {

// A drop's look: its ring's size and, on a struck foe, its slash's turn.
struct PellidorRainLook {
  float scale;
  // In radians, from 0 to about 350 degrees; stays 0 for a drop that dealt nothing.
  float turn;
};

// Every drop's look, drawn after the damage so that it never changes what the
// rain does, and drawn unseen too so that the rain's own draws stay alike.
std::vector<PellidorRainLook> PellidorDrawRainLooks(const std::vector<int>& dealtOf) {
  std::vector<PellidorRainLook> looks;
  for (const int dealt : dealtOf) {
    PellidorRainLook look{RandomFacade::Instance().RangeFloat(0.5f, 1.7f), 0.0f};
    // The second draw depends on the damage dealt, so the number of draws does too. Both paths of
    // Execute therefore fill the list of damage completely before they call this.
    if (dealt > 0) look.turn = RandomFacade::Instance().RangeFloat(0.0f, 6.108652f);
    looks.push_back(look);
  }
  return looks;
}

// One ring thrown up from above the user at r and down onto its cell, where
// it bursts at r + 0.6. The rings made: 1, or 0 when none could be.
int PellidorPushRainRing(CCommandController& seq, CGameObjManager& objects, const CActor& user, const QzPoint& at,
                         float r, float scale) {
  CEffect* ring = objects.CreateEffect(EffectTypeOf(eEffectType::Keroring));
  // Without a ring there is no burst either, and the caller's count stays as it was.
  if (ring == nullptr) return 0;
  const float f = r + 0.6f;
  // The ring climbs 450 pixels straight up from here in 0.3 s, then takes another 0.3 s from the
  // top to the ground.
  const FloatPoint rise{user.pixelPos_.x - 42.5f, user.pixelPos_.y - 143.5f};
  const FloatPoint sky{user.pixelPos_.x - 42.5f, user.pixelPos_.y - 593.5f};
  const FloatPoint ground{static_cast<float>(at.x * CellPixels) + 50.0f, static_cast<float>(at.y * CellPixels) + 40.0f};
  ring->scaling_ = {scale, scale};
  ring->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
  ring->pixelPos_ = rise;
  seq.Emplace<CCmdPlayEffect>(ring, false, r, f);
  seq.Emplace<CCmdMoveLocation>(ring, rise, sky, r, r + 0.3f, 0);
  // Takes over at r + 0.3, the moment the climb ends, and from the same point, so the ring doesn't
  // jump between the two moves.
  seq.Emplace<CCmdMoveLocation>(ring, sky, ground, r + 0.3f, f, 0);
  if (CEffect* burst = objects.CreateEffect(EffectTypeOf(eEffectType::Keroburn))) {
    burst->scaling_ = {4.5f, 4.5f};
    burst->centre_ = {0.5f, 0.90625f};
    burst->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    burst->pixelPos_ = ground;
    seq.Emplace<CCmdPlayEffect>(burst, false, f, f + CEffect::GetDuration(EffectTypeOf(eEffectType::Keroburn)));
  }
  return 1;
}

}  // namespace

void BeNotDefeatedByTheRain::Execute() {
  CActor* user = AsActor(user_);
  // Cleared before the early return, so a use that can't run leaves no results of the one before.
  lastRain_.clear();
  lastRings_ = 0;
  if (user == nullptr || map_ == nullptr) return;
  struct Drop {
    QzPoint at;
    // Null when the cell holds nobody the rain can hurt; the ring falls there all the same.
    CActor* actor;
  };
  std::vector<Drop> drops;
  for (const QzPoint& d : kPellidorRainArea) {
    const QzPoint at{user->GetPoints().x + d.x, user->GetPoints().y + d.y};
    const CCell* cell = map_->GetCellAt(at);
    CActor* there = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    // The ally test dereferences the actor and so has to stay behind the live test.
    if (!PellidorJumpLive(there) || user->IsAllyOf(*there)) there = nullptr;
    // Cells off the map or without a foe go in as well, which keeps the list as long as
    // kPellidorRainArea. The shuffle below counts on that length.
    drops.push_back({at, there});
  }
  // A partial-free shuffle: position k swaps with a random one from k to the end. With 24 cells, k
  // = 20 picks from 20 to 23. The last position has no choice left, so the loop ends one short of
  // it.
  for (int k = 0; k < kAreaCells - 1; ++k) {
    const int j = k + static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(kAreaCells - k));
    if (j != k) std::swap(drops[static_cast<size_t>(k)], drops[static_cast<size_t>(j)]);
  }
  // Keeps the front of the shuffled list: a random choice of cells in which none comes twice.
  drops.resize(kRainCells);
  int struck = 0;
  for (const Drop& drop : drops) {
    lastRain_.push_back(drop.at);
    struck += drop.actor != nullptr ? 1 : 0;
  }
  const bool several = struck >= 2;
  const std::string line = PellidorJumpLine(kPellidorRainMessageKey, *user);
  // Each drop's damage: 10 to 20 with the user's skill and normal damage against that actor.
  const auto setDamage = [&](CActor* target) {
    // Leaves its result in fixedDamage_, which holds one value at a time, so it has to be called
    // for each target right before that target's damage.
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, target, &attack);
    // Draws 0 to 10 and adds 10; a draw of 7 with 30 and 25 from the formulas gives 72. The sum is
    // built in 64 bits and capped below, so large values can't overflow the 32-bit field.
    const int64_t amount = int64_t{10 + static_cast<int>(GameRandom::Instance().nextUInt32() % 11)} +
                           context.CalcDamage(eDamageFormula::Skill) + context.CalcDamage(eDamageFormula::Normal);
    fixedDamage_ = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
  };
  PellidorJumpTally tally;
  // Runs parallel to drops. Entries without a target keep their 0, which the drawing code reads as
  // no hit.
  std::vector<int> dealtOf(drops.size(), 0);
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (size_t k = 0; k < drops.size(); ++k) {
      CActor* target = drops[k].actor;
      if (target == nullptr) continue;
      setDamage(target);
      dealtOf[k] = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealtOf[k] > 0) {
        tally.total += dealtOf[k];
        ++tally.damaged;
      }
    }
    if (several && tally.damaged >= 1) {
      AddLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0);
    }
    PellidorDrawRainLooks(dealtOf);
    return;
  }
  CCommandController& seq = *sequence_;
  // The opening effect plays out first; the motion, the rings and the hits are all timed from its
  // end.
  const float h = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  // Time of the closing line. A ring with index 20 would land exactly then, at 0.2 + 0.6 after h.
  const float l = h + 0.8f;
  PushLogMessage(line, 0, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, user->category_ == eActorCategory::Player ? Pellidor::kPlayerIdleAnim
                                                                            : AnimIndex::SkillAttack,
                            false, h);
  seq.Emplace<CCmdIdleAnim>(user, h + 0.6f, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0661), h);
  for (const float at : {0.6f, 0.62f, 0.7f, 0.72f, 0.8f}) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0662), h + at);
  // Every drop's damage first, then its look: the look's draws never reorder the damage's.
  for (size_t k = 0; k < drops.size(); ++k) {
    // Landing time of ring k, spaced by 0.01 s: the ring with index 5 lands at h + 0.65. The
    // drawing loop below works out the same time again, and the two must agree or damage and burst
    // drift apart.
    const float f = h + static_cast<float>(k) * 0.01f + 0.6f;
    CActor* target = drops[k].actor;
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, f);
    setDamage(target);
    dealtOf[k] = seq.PushMethodDamage(user, target, this, f, several, true);
  }
  const std::vector<PellidorRainLook> looks = PellidorDrawRainLooks(dealtOf);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (size_t k = 0; k < drops.size(); ++k) {
    const float r = h + static_cast<float>(k) * 0.01f;
    const float f = r + 0.6f;
    // Comes before the target test, so empty cells get their ring too.
    if (objects != nullptr) lastRings_ += PellidorPushRainRing(seq, *objects, *user, drops[k].at, r, looks[k].scale);
    CActor* target = drops[k].actor;
    const int dealt = dealtOf[k];
    // A drop that dealt nothing shows its ring and burst but no pain motion or slash, and stays
    // out of the average.
    if (target == nullptr || dealt <= 0) continue;
    tally.total += dealt;
    ++tally.damaged;
    seq.Emplace<CCmdDamageAnim>(target, false, f);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, f);
    // One common time for all struck actors, not counted from each one's own hit.
    seq.Emplace<CCmdIdleAnim>(target, l + 0.2f, true);
    if (CEffect* slash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Keroslash)) : nullptr) {
      slash->pixelOffset_ = {50.0f, 30.0f};
      slash->scaling_ = {2.0f, 2.0f};
      slash->rotation_ = looks[k].turn;
      slash->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayEffect>(slash, false, f, f + CEffect::GetDuration(EffectTypeOf(eEffectType::Keroslash)));
    }
  }
  if (several && tally.damaged >= 1) {
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, l);
  }
}

// ---- the hula hoop ----

namespace {

constexpr const char* kPellidorHoopMessageKey = "const_g_pszHulaHoop_0";
constexpr const char* kPellidorHoopPlayerMessageKey = "const_g_pszHulaHoop_1";
constexpr const char* kPellidorHoopTotalKey = "const_g_pszAttackActionMessage_1";
// Indexed by the throw's variant, as are the sounds below. A new variant in either ThrowOf needs
// an entry in both tables.
constexpr eEffectType kPellidorHoopRings[] = {eEffectType::fx426, eEffectType::fx427, eEffectType::fx428};
constexpr eSEType kPellidorHoopSounds[] = {eSEType::SE0103, eSEType::SE0339, eSEType::SE0146};
// Also keeps the divisor n - 1 in the fading of the train away from zero.
constexpr int kPellidorHoopMinImages = 4;
// The ring's turn by the facing, north to north-west, in degrees.
constexpr float kPellidorHoopTurnDegrees[DirectionCount] = {270, 315, 0, 45, 90, 135, 180, 225};

struct PellidorHoopPath {
  FloatPoint start;
  FloatPoint end;
};

// The start lies half a cell ahead in the direction the user faces, so he has to be turned toward
// the target before this is called.
PellidorHoopPath PellidorHoopPathOf(const CActor& user, const QzPoint& far) {
  const int d = user.facing_ & 7;
  FloatPoint start = PellidorJumpCellPixel(user, user.GetPoints());
  start.x += 50.0f * static_cast<float>(DirectionStepX[d]);
  start.y += 50.0f * static_cast<float>(DirectionStepY[d]) + 15.0f - user.pixelOffset_.y;
  FloatPoint end = PellidorJumpCellPixel(user, far);
  // The same lift as at the start, so the path isn't tilted by it.
  end.y += 15.0f - user.pixelOffset_.y;
  return {start, end};
}

// The ring's train: max(4, hits) images, the later the fainter, each on its own loop.
void PellidorPushHoopTrain(CCommandController& seq, const CActor& user, const PellidorHoopPath& path, int variant, int hits,
                   float b, float reach, float spacing, float width, std::vector<uint8_t>* alphas) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  // A throw of 10 hits has 10 images; a single hit still gets 4, so the ring leaves a trail.
  const int n = std::max(kPellidorHoopMinImages, hits);
  const float turn = kPellidorHoopTurnDegrees[user.facing_ & 7] * 3.14159265f / 180.0f;
  // The faintest image is made first, so alphas fills in rising order: 45, 115, 185, 255 for a
  // train of 4.
  for (int i = n - 1; i >= 0; --i) {
    CEffect* ring = objects->CreateEffect(EffectTypeOf(kPellidorHoopRings[variant]));
    if (ring == nullptr) continue;
    ring->drawLayer_ = 2;
    // Falls evenly from 255 for the foremost to 45 for the last, in whole numbers. With 10 images
    // the second has 255 - 23 = 232.
    ring->alpha_ = static_cast<uint8_t>(255 - i * 210 / (n - 1));
    ring->scaling_ = {1.2f, 1.2f};
    ring->rotation_ = turn;
    ring->pixelPos_ = path.start;
    if (alphas != nullptr) alphas->push_back(ring->alpha_);
    // With b at 0.15, reach at 0.45 and a spacing of 0.05, image 2 runs from 0.25 to 1.0.
    const float from = static_cast<float>(i) * spacing + b;
    const float to = static_cast<float>(i) * spacing + 2.0f * reach;
    seq.Emplace<CCmdPlayEffect>(ring, false, from, to);
    // The same times as the play command above, so the image is moved for as long as it shows.
    seq.Emplace<CCmdHulaHoopMoveLocation>(ring, path.start, path.end, from, to, width);
  }
}

// The hits at reach + k x spacing; the total line after the last with more than one.
void PellidorPushHoopHits(CAttackMethod& m, CActor* user, CActor* target, int hits, float reach, float spacing) {
  // A player's throw may meet nobody. The ring still flies, but there is nothing to hit and no
  // total to report.
  if (target == nullptr) return;
  const bool several = hits > 1;
  int total = 0;
  float last = reach;
  for (int k = 0; k < hits; ++k) {
    if (!m.shown_ || m.sequence_ == nullptr) {
      const int dealt = ApplyMethodDamageNow(user, target, &m, several, true);
      // A negative result counts as nothing, so it can't lower the total of the other hits.
      total += std::max(dealt, 0);
      continue;
    }
    CCommandController& seq = *m.sequence_;
    const float hk = reach + static_cast<float>(k) * spacing;
    // Taken before the result is known, so the total line waits for the last hit even if that one
    // deals nothing. Ten hits from 0.6 s at 0.05 s spacing put it at 1.05 s.
    last = hk;
    const int dealt = seq.PushMethodDamage(user, target, &m, hk, several, true);
    m.PushNotifyPlayerStruck(target, 0.0f);
    if (dealt <= 0) continue;
    total += dealt;
    // The hit is already in the total here; an unseen target just gets no display.
    if (!IsSeenCell(target)) continue;
    seq.Emplace<CCmdDamageAnim>(target, false, hk);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hk);
    seq.Emplace<CCmdIdleAnim>(target, hk + 0.3f, true);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
      flash->scaling_ = {1.5f, 1.5f};
      flash->pixelOffset_ = {50.0f, 30.0f};
      flash->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayEffect>(flash, false, hk, hk + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), hk);
  }
  // A single hit is its own total, and a throw that dealt nothing has none to tell, so neither
  // gets the line.
  if (several && total > 0) {
    m.PutLogMessage(FormatConstText(kPellidorHoopTotalKey, {user->GetLogName(), target->GetLogName(), std::to_string(total)}),
                    0, last);
  }
}

// The attack motion when the thrower is seen; the time the throw leaves.
float PellidorPushHoopMotion(CCommandController& seq, CActor* user, int offset) {
  // An unseen thrower plays no motion, so the ring leaves at once and the later times move forward
  // with it.
  if (!IsSeenCell(user)) return 0.0f;
  seq.Emplace<CCmdAttackAnim>(user, offset, false, 0.0f);
  // The wait is the length of the attack motion for the current facing, so the idle motion doesn't
  // cut it short.
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(offset + (user->facing_ & 7)), true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  return 0.15f;
}

}  // namespace

// A closed loop for t from 0 to 1. It leaves start, touches end at t = 0.5 and comes back,
// swinging to one side on the way out and to the other on the way home.
FloatPoint CCmdHulaHoopMoveLocation::PointAt(FloatPoint start, FloatPoint end, float width, float t) {
  const FloatPoint delta{end.x - start.x, end.y - start.y};
  // 0 at both ends and 1 in the middle; at t = 0.25 it is 0.75 of the way.
  const float along = 4.0f * t * (1.0f - t);
  // The cubic is zero at t = 0, 0.5 and 1, and the factor, 6 times the root of 3, scales its peak
  // to 1. So width is the widest swing as a share of the distance: 0.4 over 500 pixels swings out
  // 200.
  const float side = 10.392304f * t * (2.0f * t * t - 3.0f * t + 1.0f) * width;
  // The sideways part runs along (-delta.y, delta.x), the path turned by a right angle, so the
  // loop has the same shape in all directions.
  return {start.x + delta.x * along - delta.y * side, start.y + delta.x * side + delta.y * along};
}

bool CCmdHulaHoopMoveLocation::Update(float dt) {
  elapsed_ += dt;
  // Without an object there is nothing to move, but the command still lasts until its end time.
  if (object_ == nullptr) return elapsed_ >= endTime_;
  if (elapsed_ < startTime_) return false;
  // The second test also keeps an empty time span away from the division below.
  if (elapsed_ >= endTime_ || endTime_ <= startTime_) {
    object_->pixelPos_ = end_;
    return true;
  }
  object_->pixelPos_ = PointAt(start_, end_, width_, (elapsed_ - startTime_) / (endTime_ - startTime_));
  return false;
}

// Of the 100 values of r, 70 give the plain ring, 20 the weaker one that carries flags, and 10 the
// volley. hitsDraw matters for the volley alone.
HulaHoopThrow HulaHoop::ThrowOf(uint32_t r, uint32_t hitsDraw) {
  if (r < 70) return {0, 0.75f, 1, 0, true};
  if (r < 90) return {1, 0.5f, 1, 4, true};
  // 7 to 15 hits: a draw of 12 leaves 3 and gives 10 hits.
  const int hits = 7 + static_cast<int>(hitsDraw % 9);
  // More hits are weaker one by one but stronger together: 10 hits have power 0.2, 2.0 in sum,
  // while 7 hits sum to 1.7 and 15 to 2.5.
  return {2, 1.0f / static_cast<float>(hits) + 0.1f, hits, 0, true};
}

// 60, 30 and 10 in a hundred. The volley's count is fixed at 10, so the player's throw needs no
// second draw.
HulaHoopThrow HulaHoopPlayer::ThrowOf(uint32_t r) {
  if (r < 60) return {0, 0.75f, 1, 0, false};
  if (r < 90) return {1, 1.25f, 1, 0, false};
  return {2, 0.2f, 10, 0, false};
}

// A ring is for throwing from a distance: one live foe on any of the neighbouring cells rules it
// out. Without an actor or a cell to stand on the answer is no as well.
bool HulaHoop::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  const CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  // An actor that has no floor of its own set is looked up on the method's map.
  if (map == nullptr) map = map_;
  const CCell* cell = actor != nullptr && map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (PellidorJumpLive(other) && PellidorJumpHostile(*actor, *other)) return false;
  }
  return true;
}

bool HulaHoop::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // The limit below is for friends alone: they throw just at a target next to the viewer, and
  // without a viewer at nobody.
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : map_;
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool HulaHoop::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void HulaHoop::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  lastAlphas_.clear();
  if (user == nullptr || target == nullptr) return;
  // Comes first because the motion, the ring's rotation and the start of its path all read the
  // facing.
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kPellidorHoopMessageKey, {user->GetLogName(), target->GetLogName()});
  const uint32_t r = GameRandom::Instance().nextUInt32() % 100;
  // The second number is drawn just when the volley comes up. The 90 here repeats the limit inside
  // ThrowOf, so the two have to move together, or a volley would get a draw of 0 and 7 hits.
  const HulaHoopThrow t = ThrowOf(r, r >= 90 ? GameRandom::Instance().nextUInt32() : 0);
  // Set before any hit, since PellidorPushHoopHits hands this very method to the damage calls.
  power_ = t.power;
  flags_ = t.flags;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorPushHoopHits(*this, user, target, t.hits, 0.0f, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  const float b = PellidorPushHoopMotion(seq, user, AnimIndex::Attack);
  PushLogMessage(line, 0, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(kPellidorHoopSounds[t.variant]), b);
  // If either cell is missing, no ring is drawn and the hits start the moment the throw leaves.
  float reach = b;
  if (map_ != nullptr && map_->GetCellAt(user->GetPoints()) != nullptr && map_->GetCellAt(target->GetPoints())) {
    const PellidorHoopPath path = PellidorHoopPathOf(*user, target->GetPoints());
    reach = ReachSeconds(std::hypot(path.end.x - path.start.x, path.end.y - path.start.y)) + b;
    // The spacing is the same 0.05 as for the hits below, so the images of a volley follow each
    // other at the pace of its hits.
    PellidorPushHoopTrain(seq, *user, path, t.variant, t.hits, b, reach, 0.05f, 0.4f, &lastAlphas_);
  }
  lastReach_ = reach;
  PellidorPushHoopHits(*this, user, target, t.hits, reach, 0.05f);
}

bool HulaHoopPlayer::CanExecute() {
  // No target is fine: the ring then flies along the facing, and Execute finds whom it meets.
  if (target_ == nullptr) return true;
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user != nullptr) TurnToward(user, target_);
  return target != nullptr && target->IsAlive() && IsInReach(user_, target_);
}

bool HulaHoopPlayer::IsVisible() const {
  if (IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_))) return true;
  // With a chosen target only the two ends count. The line is walked just for a free throw, whose
  // target isn't known yet.
  if (target_ != nullptr) return false;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const uint32_t v = PellidorLimbCannon(user);
  const CCell* start = map_->GetCellAt(user->GetPoints());
  return start != nullptr && PellidorLineSeen(*map_, user, start, user->facing_ & 7, PellidorHoopReach(v), v);
}

void HulaHoopPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = PellidorLimbCannon(user);
  const int cells = PellidorHoopReach(v);
  CActor* target = AsActor(target_);
  // For a free throw this is a stand-by value, replaced by the end of the traced line when there
  // is one.
  QzPoint far = target != nullptr ? target->GetPoints() : user->GetPoints();
  if (target == nullptr) {
    std::vector<CActor*> met;
    const CCell* end = map_->TraceLine(met, user->GetPoints(), user->facing_ & 7, cells, v != 0, false, false);
    if (end != nullptr) far = end->GetPoint();
    // The first actor met takes the hits; if none was met, target stays null and the ring flies
    // without striking.
    if (!met.empty()) target = met.front();
  }
  const std::string line = FormatConstText(kPellidorHoopPlayerMessageKey, {user->GetLogName()});
  const uint32_t r = GameRandom::Instance().nextUInt32() % 100;
  const HulaHoopThrow t = ThrowOf(r);
  power_ = t.power;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorPushHoopHits(*this, user, target, t.hits, 0.0f, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  const float b =
      PellidorPushHoopMotion(seq, user, user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack);
  PushLogMessage(line, 0, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(kPellidorHoopSounds[t.variant]), b);
  const PellidorHoopPath path = PellidorHoopPathOf(*user, far);
  const float reach = ReachSeconds(std::hypot(path.end.x - path.start.x, path.end.y - path.start.y)) + b;
  // A flatter loop than the other throw's: width 0.1 swings out at most a tenth of the distance.
  // The spacing of 0.04 has to match the hits below.
  PellidorPushHoopTrain(seq, *user, path, t.variant, t.hits, b, reach, 0.04f, 0.1f, nullptr);
  lastReach_ = reach;
  PellidorPushHoopHits(*this, user, target, t.hits, reach, 0.04f);
}
