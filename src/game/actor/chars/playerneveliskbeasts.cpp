// PlayerNevelisk's wolf and lion masks: the leap over the line ahead and
// the burning wedge.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playernevelisk.h"
#include "game/anim/animcontainer.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kWolfKey = "const_g_pszAngryHatedWolfMaskMessage";
constexpr const char* kLionKey = "const_g_pszDelightedLionMaskMessage";
// The leap covers 1500 pixels a second. Blows use the same rate, so a foe 300 pixels from her
// start is hit at 0.2 s, as she passes.
constexpr float kLeapSecondsPerPixel = 1.0f / 1500.0f;
constexpr float kLeapHeight = 80.0f;
constexpr float kHopHeight = 150.0f;
constexpr float kHopSeconds = 0.2f;
constexpr float kBeastHurtIdle = 0.3f;
constexpr float kLionStrike = 0.4f;
constexpr float kLionHide = 0.1f;
constexpr float kLionBurnSeAfter = 0.3f;
// The first of eight consecutive sets, one for each facing; Execute adds the facing, 0 to 7.
constexpr int kWolfSet = static_cast<int>(eAnim::Mask_of_angry_wolf_1);
constexpr int kLionSet = static_cast<int>(eAnim::Mask_of_delight_Lion_1);

FloatPoint CellPoint(const Orrin::Primitive::QzPoint& p) {
  return {static_cast<float>(p.x * CellPixels), static_cast<float>(p.y * CellPixels)};
}

// A free function so that a deferred call can carry the map and the cell by themselves; the map
// may be null.
void MarkLeapCell(CDungeonMap* floor, Orrin::Primitive::QzPoint p) {
  if (floor != nullptr) floor->MarkExplored(p, nullptr);
}

// Needs a running sequence: it uses sequence_ unchecked, so only the shown branches may call it.
void PushBeastBlow(CAttackMethod& method, CActor* target, float at) {
  HitFlashLook look;  // hit_strike, x1.5, at 1.5 times its speed
  method.PushHitFlash(target, look, at);
  method.sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), at);
}

// The blows of an unseen use on every target, and their average once two did harm.
void StrikeEveryTargetNow(CAttackMethod& method, CActor* user) {
  const bool several = method.targets_.size() > 1;
  // Only blows above 0 count: damages of 30, -1 and 20 give a sum of 50 over 2 hits, while the
  // number of targets is still passed as 3.
  int64_t sum = 0;
  int hits = 0;
  for (IGameObj* obj : method.targets_) {
    const int damage = ApplyMethodDamageNow(user, obj, &method, several, true);
    if (damage > 0) {
      sum += damage;
      ++hits;
    }
  }
  const std::string average = charsteps::AverageLine(sum, hits, method.targets_.size(), 2);
  if (!average.empty()) MessageLog::getInstance().AddMessage(average);
}

}  // namespace

// Gathers all that Execute uses: targets, last cell, landing cell, path and power. It has to run
// before each Execute, and it clears the earlier results first so that nothing carries over. It
// returns true even when there is no cell to leap from or nobody to hit.
bool AngryHatedWolfMask::CanExecute() {
  targets_.clear();
  last_ = landing_ = nullptr;
  path_.clear();
  CActor* user = AsActor(user_);
  CCell* from = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (from == nullptr) return true;
  const int d =
      target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) & 7 : user->facing_ & 7;
  const int v = NeveliskCannonValue(user);
  // Five points of orb value add one cell: 4 gives 5 steps, 12 gives 7. Zero or a negative value
  // leaves the base length.
  const int steps = v > 0 ? kSteps + v / 5 : kSteps;
  // On a straight line the flanks are square to it: d = 0 looks at 6 and 2. On a diagonal they are
  // the two straight neighbours beside the step just taken: d = 1 looks at 6 and 4.
  const int spread = (d & 1) != 0 ? 3 : 2;
  const int sides[2] = {(d + 8 - spread) & 7, (d + spread) & 7};
  const bool hostileUser = !user->IsPlayerSide();
  const auto examine = [&](const CCell* cell) {
    CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    // A user on the hostile side strikes any living actor but herself; any other user strikes the
    // hostile side only.
    if (other == nullptr || other == user || !other->IsAlive()) return;
    if (!hostileUser && !other->IsHostileSide()) return;
    if (std::find(targets_.begin(), targets_.end(), other) == targets_.end()) targets_.push_back(other);
  };
  CCell* c = from->GetNeighbour(d);
  for (int i = 0; i < steps; ++i) {
    // A wall or the map's edge ends the line before the cell is examined, so with a wall right
    // ahead last_ stays null, there are no targets and she does not leap. Actors do not stop the
    // line.
    if (c == nullptr || c->IsWall()) break;
    last_ = c;
    examine(c);
    examine(c->GetNeighbour(sides[0]));
    examine(c->GetNeighbour(sides[1]));
    c = c->GetNeighbour(d);
  }
  if (last_ != nullptr) {
    Orrin::Primitive::QzPoint around{};
    // The longer side of the map as radius lets the search reach any cell when the last one is
    // taken. If none is free, landing_ stays null and she stays where she is.
    const int radius = std::max(map_->GetWidth(), map_->GetHeight());
    if (map_->CanEnter(last_, user, false)) {
      landing_ = last_;
    } else if (map_->FindFreeCellAround(around, user, radius, last_->GetPoint(), false)) {
      landing_ = map_->GetCellAt(around);
    }
    const Orrin::Primitive::QzPoint start = user->GetPoints();
    const Orrin::Primitive::QzPoint end = last_->GetPoint();
    for (int i = 0; i < steps; ++i) {
      // Whole-number steps from her own cell towards the last one, which is itself left out. For a
      // line cut to 3 cells, x from 2 to 5 in 5 steps gives 2, 2, 3, 3, 4, so points may repeat.
      path_.push_back({start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps});
    }
  }
  // Set afresh at each use, so the bonus does not pile up: 3 emotions give 1.25 + 3 * 0.25 = 2.0.
  power_ = kBasePower;
  if (const PlayerNevelisk* holder = NeveliskMaskHolder(user)) {
    power_ = kBasePower + kPowerPerEmotion * static_cast<float>(holder->EmotionCount());
  }
  return true;
}

bool AngryHatedWolfMask::IsVisible() const { return CharSkill::IsVisible(); }

void AngryHatedWolfMask::Land(CActor* actor, Orrin::Primitive::QzPoint cell) {
  CDungeonMap* floor = actor != nullptr ? actor->floorMap_ : nullptr;
  // Landing on the cell she already stands on does nothing, so it does not count as a new arrival.
  if (floor == nullptr || actor->GetPoints() == cell) return;
  // The room, the dimness and the explored mark depend on her new place, so the move comes first.
  floor->PutGameObj(cell.x, cell.y, actor);
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) floor->UpdateVisualDimness();
  if (actor->IsPlayerSide()) floor->MarkExplored(cell, nullptr);
  if (TurnManager* turns = TurnManager::FindInstance()) (void)turns->GetRunner().AddActedActor(actor);
}

void AngryHatedWolfMask::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  const std::string text = FormatConstText(kWolfKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  int64_t sum = 0;
  int hits = 0;
  // Unseen, everything happens at once: the message, the landing, then the blows. The targets were
  // fixed in CanExecute, so moving first does not change who is struck.
  if (!shown_ || sequence_ == nullptr) {
    if (CActor* aimed = AsActor(target_)) aimed->PlayStandAnim(aimed->facing_);
    MessageLog::getInstance().AddMessage(text);
    if (landing_ != nullptr) Land(user, landing_->GetPoint());
    StrikeEveryTargetNow(*this, user);
    return;
  }
  CCommandController& seq = *sequence_;
  if (map_ != nullptr) PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  const int row = user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
  (void)charsteps::PushThrowPose(*this, *user, row, static_cast<int>(eVoiceGroup::Barrage));
  const FloatPoint start = user->pixelPos_;
  float end = 0.0f;
  if (last_ != nullptr && landing_ != nullptr) {
    const FloatPoint lastPoint = CellPoint(last_->GetPoint());
    const float d1 = BarrageDistance(start, lastPoint) * kLeapSecondsPerPixel;
    seq.Emplace<CCmdParabolicMove>(user, start, lastPoint, kLeapHeight, 0.0f, d1);
    for (size_t i = 0; i < path_.size(); ++i) {
      // Spreads the marks evenly over the flight: 5 points in 0.5 s fall at 0, 0.1, 0.2, 0.3 and
      // 0.4 s.
      const float at = static_cast<float>(i) * d1 / static_cast<float>(path_.size());
      seq.Emplace<CCmdCallFunction>(MakeDelegator(&MarkLeapCell, map_, path_[i]), at);
    }
    end = d1;
    // When the last cell is taken she makes a second, higher hop of 0.2 s from there to the free
    // cell, and end moves with it.
    if (landing_ != last_) {
      end = d1 + kHopSeconds;
      seq.Emplace<CCmdParabolicMove>(user, lastPoint, CellPoint(landing_->GetPoint()), kHopHeight, d1, end);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0112), end);
    }
    // The actor changes cells only when the flight is over; until then the sequence moves just her
    // picture.
    seq.Emplace<CCmdCallFunction>(MakeDelegator(&AngryHatedWolfMask::Land, user, landing_->GetPoint()), end);
  }
  const int set = kWolfSet + (user->facing_ & 7);
  PushPlayAnimation(seq, set, 0.0f, user);
  seq.Emplace<CCmdIdleAnim>(user, CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set)), true);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // No null check is needed, since CanExecute puts only actors into targets_.
    const float h = BarrageDistance(start, target->pixelPos_) * kLeapSecondsPerPixel;
    const int damage = seq.PushMethodDamage(user, target, this, h, several, true);
    PushHurtReaction(target, h);
    seq.Emplace<CCmdIdleAnim>(target, h + kBeastHurtIdle, true);
    if (damage > 0) {
      sum += damage;
      ++hits;
      PushBeastBlow(*this, target, h);
    }
    // A flank target can be struck after she has landed; the average must wait for the later of
    // the two.
    end = std::max(end, h);
  }
  const std::string average = charsteps::AverageLine(sum, hits, targets_.size(), 2);
  if (!average.empty()) seq.Emplace<CCmdLogMessage>(average, end);
}

// Fills area_ and targets_, which IsVisible and Execute read, so it has to run before both. It
// refuses only when she has no cell on a map; an area without foes is still allowed.
bool DelightedLionMask::CanExecute() {
  targets_.clear();
  area_.clear();
  CActor* user = AsActor(user_);
  CCell* from = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (from == nullptr) return false;
  const int f = user->facing_ & 7;
  const auto open = [](const CCell* cell) { return cell != nullptr && !cell->IsWall(); };
  // Facing straight, row n reaches n + 1 cells to each side, so the rows are 3, 5, 7, 9, 11 and 13
  // cells wide, 48 on open floor.
  if ((f & 1) == 0) {
    const int sides[2] = {(f + 6) & 7, (f + 2) & 7};
    CCell* centre = from;
    for (int n = 0; n < kRings; ++n) {
      centre = centre->GetNeighbour(f);
      if (centre == nullptr) break;
      // A wall on the middle line drops that row but not the ones behind it; a wall to the side
      // ends only that side of the row.
      if (centre->IsWall()) continue;
      area_.push_back(centre);
      for (int side : sides) {
        CCell* cell = centre;
        for (int j = 0; j <= n; ++j) {
          cell = cell->GetNeighbour(side);
          if (!open(cell)) break;
          area_.push_back(cell);
        }
      }
    }
  } else {
    // Facing a diagonal, the two straight directions next to it span the square: f = 1 gives
    // across 2 and up 0. Seven columns of seven without her own cell make 48 cells on open floor.
    const int across = (f + 1) & 7;
    const int up = (f + 7) & 7;
    CCell* base = from;
    for (int column = 0; column < kSide; ++column) {
      if (column > 0) base = base->GetNeighbour(across);
      if (base == nullptr) break;
      if (base != from) area_.push_back(base);
      CCell* cell = base;
      for (int j = 1; j < kSide; ++j) {
        cell = cell->GetNeighbour(up);
        if (!open(cell)) break;
        area_.push_back(cell);
      }
    }
  }
  for (CCell* cell : area_) {
    CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
    if (other == nullptr || other == user || !other->IsAlive()) continue;
    // A Scapegoat is struck whichever side it is on; otherwise only foes are.
    if (charsteps::AreFoes(*user, *other) || other->HasCondition(eConditionType::Scapegoat)) targets_.push_back(other);
  }
  return true;
}

bool DelightedLionMask::IsVisible() const {
  // The area counts too, so the skill is shown when a single cell of the wedge is in view though
  // she is not.
  if (IsSeenCell(user_)) return true;
  const CDungeonMap* floor = map_;
  return floor != nullptr && std::any_of(area_.begin(), area_.end(), [&](const CCell* cell) {
           return floor->IsVisible(cell->GetPoint(), nullptr);
         });
}

void DelightedLionMask::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kLionKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  int64_t sum = 0;
  int hits = 0;
  if (shown) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, 0.0f, true);
    seq.Emplace<CCmdSetVisibility>(user, false, kLionHide);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    const int set = kLionSet + (user->facing_ & 7);
    PushPlayAnimation(seq, set, 0.0f, user);
    const float o = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
    seq.Emplace<CCmdIdleAnim>(user, o, true);
    // Never shown again before she was hidden, even when the set plays nothing.
    seq.Emplace<CCmdSetVisibility>(user, true, std::max(o - kLionHide, kLionHide));
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      PushNotifyPlayerStruck(target, 0.0f);
      const int damage = seq.PushMethodDamage(user, target, this, kLionStrike, several, true);
      // A target that takes no damage gets no hurt pose, flash or sound here, and stays out of the
      // average.
      if (damage <= 0) continue;
      sum += damage;
      ++hits;
      PushHurtReaction(target, kLionStrike);
      // Never back to idle before the blow at 0.4 s, even if the set is shorter than that.
      seq.Emplace<CCmdIdleAnim>(target, std::max(o, kLionStrike), true);
      PushBeastBlow(*this, target, kLionStrike);
    }
    const std::string average = charsteps::AverageLine(sum, hits, targets_.size(), 2);
    if (!average.empty()) seq.Emplace<CCmdLogMessage>(average, o);
  } else {
    MessageLog::getInstance().AddMessage(text);
    StrikeEveryTargetNow(*this, user);
  }
  // Negative orb values are raised to 0 before the cast, which would turn them into huge numbers.
  // 0 gives 25 percent, 10 gives 75, and 15 or more burns every cell tried.
  const uint32_t chance = FireChance(static_cast<uint32_t>(std::max(NeveliskCannonValue(user), 0)));
  bool ignited = false;
  for (CCell* cell : area_) {
    // Each cell draws for itself, so the number burning varies from use to use around the chance.
    if (GameRandom::Instance().nextUInt32() % 100 >= chance) continue;
    // BurnCell has to stand left of the ||: with ignited first, the cells after the first fire
    // would be skipped.
    ignited = charsteps::BurnCell(*this, map_, cell, user, kLionStrike, false) || ignited;
  }
  if (ignited) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), kLionStrike + kLionBurnSeAfter);
}
