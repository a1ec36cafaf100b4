// The beam cards' lanes and presentations.
#include "game/attack/beamcards.h"

#include <algorithm>
#include <array>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/spellcardsteps.h"
#include "game/script/drawenums.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"

namespace {

// Picks the targets and queues the visuals of three cards that strike along parallel lanes ahead
// of the user. Each CanExecute empties targets_ and refills it through CollectLanes, which reads
// the lane starts for the user's facing from kSparkLanes. Each PushCardPresentation reads the
// facing again to choose the matching poses and screen set, and returns the time that set ends.
// Facing therefore has to be settled in CanExecute and stay the same until the presentation is
// queued.
struct LaneStart {
  int8_t x, y;
};
// The lanes' first cells from the user, per facing (north first, clockwise).
constexpr std::array<std::array<LaneStart, 5>, 8> kSparkLanes = {{
    {{{0, -1}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}}},
    {{{1, -1}, {0, -1}, {1, 0}, {0, -2}, {2, 0}}},
    {{{1, 0}, {1, -1}, {1, 1}, {1, -2}, {1, 2}}},
    {{{1, 1}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}},
    {{{0, 1}, {-1, 1}, {1, 1}, {-2, 1}, {2, 1}}},
    {{{-1, 1}, {-1, 0}, {0, 1}, {-2, 0}, {0, 2}}},
    {{{-1, 0}, {-1, -1}, {-1, 1}, {-1, -2}, {-1, 2}}},
    {{{-1, -1}, {0, -1}, {-1, 0}, {0, -2}, {-2, 0}}},
}};
// The growl's three lanes are the spark's first three.
constexpr size_t kGrowlLaneCount = 3;
constexpr int kUnlimited = -1;

// Only the first of eight sets is named here and the facing, 0 to 7, is added to it, so the sets
// must stay consecutive and in facing order.
constexpr int kSparkFirstSet = spellcard::SpellSet(eAnim::DarkSpark_01);  // DarkSpark_01 .. _08 by facing
constexpr int kSparkVoice = voiceid::Gorm_Battle_091;
constexpr int kGrowlStartSet = spellcard::SpellSet(eAnim::DragonsGrowl_0_Start);
constexpr int kGrowlFirstSet = spellcard::SpellSet(eAnim::DragonsGrowl_1);  // DragonsGrowl_1 .. _8 by facing
constexpr int kGrowlVoice = voiceid::Talvo_Battle_098;
// Delay from the start set to the set of the facing; the owner's second pose waits for it too.
constexpr float kGrowlLunge = 0.367f;
constexpr int kCannonFirstSet = spellcard::SpellSet(eAnim::SatelliteCanon_01);  // SatelliteCanon_01 .. _08 by facing
// The cannon's owner says one of four lines, by the two low bits of a draw.
constexpr std::array<int, 4> kCannonVoices = {voiceid::Dalla_Chapter_05_027, voiceid::Dalla_Chapter_05_028,
                                                voiceid::Dalla_Chapter_05_065, voiceid::Dalla_Chapter_05_030};
constexpr float kCannonFadeOut = 1.0f;

// The mask keeps the result within 0 to 7, so it can index kSparkLanes and be added to set and
// pose numbers. A user that is no actor counts as facing 0.
int FacingOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? (actor->facing_ & 7) : 0;
}

// Walks each lane from its first cell along the facing, `cells` cells at most
// (kUnlimited: to the map's edge), and appends the user's live foes met.
void CollectLanes(CAttackSpellMethod& card, size_t laneCount, int cells) {
  const CActor* user = AsActor(card.user_);
  if (user == nullptr || card.map_ == nullptr || card.map_->GetCellAt(user->GetPoints()) == nullptr) return;
  const int facing = FacingOf(user);
  // Targets are appended lane by lane, nearest cell first, with the middle lane leading. The lanes
  // are parallel and share no cell, so an actor standing on one cell is not collected twice.
  for (size_t lane = 0; lane < laneCount; ++lane) {
    // For a user at (10, 10) with facing 2, the first three lanes start at (11, 10), (11, 9) and
    // (11, 11).
    const LaneStart offset = kSparkLanes[static_cast<size_t>(facing)][lane];
    const CCell* cell = card.map_->GetCell(user->GetPoints().x + offset.x, user->GetPoints().y + offset.y);
    // A null cell ends the lane, also when it is the very first one, while the other lanes still
    // run. Meeting a foe does not end the walk, so everyone in line behind it is hit as well.
    for (int walked = 0; cell != nullptr && (cells == kUnlimited || walked < cells); ++walked) {
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      if (actor != nullptr && actor != user && actor->IsAlive() && IsSpellCardOpponent(*user, *actor)) {
        card.targets_.push_back(actor);
      }
      cell = cell->GetNeighbour(facing);
    }
  }
}

}  // namespace

// ---- Dark spark ----

CDarkSparkMethod::CDarkSparkMethod() { ApplySpellCardRow(*this, 17); }

bool CDarkSparkMethod::CanExecute() {
  targets_.clear();
  // The turn has to come before CollectLanes, which reads the user's facing; the other way round
  // the lanes would follow the old direction.
  TurnToward(user_, target_);
  CollectLanes(*this, kSparkLanes[0].size(), kUnlimited);
  return true;
}

int CDarkSparkMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

float CDarkSparkMethod::PushCardPresentation(CCommandController& sequence, float start) {
  const int facing = FacingOf(user_);
  if (spellcard::IsOwnerPlayer(user_, eActorType::Bendrel)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + facing, 0.0f);
    spellcard::PushVoice(sequence, user_, kSparkVoice);
  } else {
    spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + facing, start);
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  const int set = kSparkFirstSet + facing;
  const float end = start + PushScreenSet(sequence, set, start);
  const spellcard::Shake shake{30.0f, start + 0.5f, start + 2.0f, true, true, 0.0f};
  spellcard::PushShakePair(sequence, user_, set, shake, FloatPoint{0.04f, 0.03f});
  spellcard::PushCameraRelease(sequence, end, shake.to);
  return end;
}

// ---- Dragon's growl ----

CDragonsGrowlMethod::CDragonsGrowlMethod() { ApplySpellCardRow(*this, 30); }

bool CDragonsGrowlMethod::CanExecute() {
  targets_.clear();
  // The guard also keeps a range of -1 from being passed on, which CollectLanes would take as
  // kUnlimited and walk to the map's edge.
  if (range_ > 0) CollectLanes(*this, kGrowlLaneCount, range_);
  return true;
}

int CDragonsGrowlMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 75, 100); }

float CDragonsGrowlMethod::PushCardPresentation(CCommandController& sequence, float start) {
  const int facing = FacingOf(user_);
  const float lunge = start + kGrowlLunge;
  if (spellcard::IsOwnerPlayer(user_, eActorType::Dolvane)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own, start);
    // Own itself is the opening pose, so the poses by facing begin one later: facing 0 plays Own +
    // 1 and facing 7 plays Own + 8.
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 1 + facing, lunge);
    spellcard::PushVoice(sequence, user_, kGrowlVoice, start);
  } else {
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  PushScreenSet(sequence, kGrowlStartSet, start);
  const int set = kGrowlFirstSet + facing;
  // The end is counted from the lunge, and the length of the start set plays no part. With start
  // 1.0 and a set 2.0 long, the end is 3.367.
  const float end = lunge + PushScreenSet(sequence, set, lunge);
  spellcard::PushShakePair(sequence, user_, set, {100.0f, lunge + 0.2f, end, true, true, 0.0f});
  spellcard::PushCameraRelease(sequence, end);
  return end;
}

// ---- Lunalight cannon ----

CLunalightCannonMethod::CLunalightCannonMethod() { ApplySpellCardRow(*this, 31); }

bool CLunalightCannonMethod::CanExecute() {
  targets_.clear();
  CollectLanes(*this, kGrowlLaneCount, kUnlimited);
  return true;
}

int CLunalightCannonMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

float CLunalightCannonMethod::PushCardPresentation(CCommandController& sequence, float start) {
  const int facing = FacingOf(user_);
  if (spellcard::IsOwnerPlayer(user_, eActorType::Faldune)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + facing, start);
    // The draw is made only when the owner casts, so other casters leave the random sequence
    // untouched. The mask gives 0 to 3, which fits the four entries of kCannonVoices exactly.
    const uint32_t pick = GameRandom::Instance().nextUInt32() & 3u;
    spellcard::PushVoice(sequence, user_, kCannonVoices[pick], start);
  } else {
    spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + facing, start);
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  const int set = kCannonFirstSet + facing;
  const float end = start + PushScreenSet(sequence, set, start);
  // The last second gets a shake of its own. With start 2.0 and end 5.0 the first shake runs from
  // 2.0 to 4.0 and the second from 4.0 to 5.0. For a set shorter than a second, the maximum keeps
  // the second shake from beginning before the card does.
  const float fade = std::max(start, end - kCannonFadeOut);
  spellcard::PushShakePair(sequence, user_, set, {20.0f, start, fade, false, false, 0.0f});
  spellcard::PushShakePair(sequence, user_, set, {20.0f, fade, end, true, true, 0.0f});
  spellcard::PushCameraRelease(sequence, end);
  return end;
}
