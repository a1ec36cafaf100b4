// The shaped-area cards: the laevatainn's fan and square, the window of the
// two bows two claps one bow and the peta flare's reach, with their
// presentations.
#include "game/attack/shapedcards.h"

#include <array>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"

namespace {

// Chooses the targets and queues the timed presentation of three spell cards. A use starts in
// CanExecute, which prepares targets_: two cards fill it themselves, while the flare sets its
// reach and leaves collection to the base class. ComputeEffect then rolls damage for one target.
// PushCardPresentation queues animation, voice and screen sets from a given time and returns when
// the card's show ends. The flare's presentation reads the range_ that its CanExecute settled, so
// CanExecute has to come first.
constexpr int kLaevatainnFirstSet = spellcard::SpellSet(eAnim::LaevateinnRe_1);  // LaevateinnRe_1 .. _8 by facing
constexpr int kLaevatainnVoice = voiceid::Corvin_voice_Join_004;  // ADC01_Tirnessa_Battle_Voice_045_a
constexpr int kBowsSet = spellcard::SpellSet(eAnim::Nihainihakuippai);
constexpr int kFlareNormalSet = spellcard::SpellSet(eAnim::Bramvelle_Petaflare_Normal);
constexpr int kFlarePoweredSet = spellcard::SpellSet(eAnim::Bramvelle_Petaflare_NEBuildup);
constexpr int kFlareWingFrontSet = spellcard::SpellSet(eAnim::Frossim_Wing_front);
constexpr int kFlareWingBackSet = spellcard::SpellSet(eAnim::Frossim_Wing_back);
constexpr int kFlareBackSet = spellcard::SpellSet(eAnim::BackBlack_wait025);
constexpr int kSweepDepth = 3;
constexpr int kSquareSide = 4;
constexpr float kBowsFade = 0.2f;
constexpr float kFlareTail = 0.4f;
constexpr float kFlareShakeLead = 0.2f;
constexpr int kFlarePoweredRange = 5;

// Masked to 0..7 because the value is both a direction and an offset into the eight screen sets; a
// user that is no actor counts as facing 0.
int SweepFacing(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? (actor->facing_ & 7) : 0;
}

// Takes null, so a step off the map ends a side run just as a wall does.
bool Walkable(const CCell* cell) { return cell != nullptr && !cell->IsWall(); }

// Whether its powered mode holds for the flare's owner. Its character keeps
// the mode; until it does, the owner casts in the normal form.
bool InPoweredMode(const CActor& /*owner*/) { return false; }

}  // namespace

// ---- Laevatainn ----

CLaevatainnMethod::CLaevatainnMethod() { ApplySpellCardRow(*this, 19); }

// Even facings are the axes and odd ones the diagonals. The origin's own cell is not listed, and a
// null origin gives an empty list.
std::vector<const CCell*> CLaevatainnMethod::SweptCells(const CCell* origin, int facing) {
  std::vector<const CCell*> cells;
  if (origin == nullptr) return cells;
  facing &= 7;
  if (facing % 2 == 0) {
    // Along an axis: 1, 3 and 5 cells at depths 1 to 3; a wall at a depth is
    // passed over, the next depth steps on from it.
    const CCell* centre = origin;
    for (int depth = 0; depth < kSweepDepth; ++depth) {
      centre = centre->GetNeighbour(facing);
      if (centre == nullptr) break;
      // The centre has already moved onto the wall, so the next depth carries on behind it; this
      // depth's side cells are dropped with it.
      if (centre->IsWall()) continue;
      cells.push_back(centre);
      // A quarter turn to either side: facing 0 gives 6 and 2. At depth index 2 each side adds up
      // to two cells, so that row has 1 + 2 + 2 = 5. A blocked side ends only its own run, since
      // the other starts again from the centre.
      for (int side : {(facing + 6) % 8, (facing + 2) % 8}) {
        const CCell* cell = centre;
        for (int i = 0; i < depth; ++i) {
          cell = cell->GetNeighbour(side);
          if (!Walkable(cell)) break;
          cells.push_back(cell);
        }
      }
    }
    return cells;
  }
  // A diagonal: the four-by-four square with the user in its corner, column
  // by column.
  const int across = (facing + 1) % 8;
  // The two axes next to the diagonal: facing 1 gives across 2 and along 0. Four columns of four
  // cells less the origin make at most 15.
  const int along = (facing + 7) % 8;
  const CCell* start = origin;
  for (int column = 0; column < kSquareSide && start != nullptr; ++column) {
    if (start != origin) cells.push_back(start);
    const CCell* cell = start;
    for (int i = 1; i < kSquareSide; ++i) {
      cell = cell->GetNeighbour(along);
      // Ends this column only; the next one starts from its own base cell.
      if (!Walkable(cell)) break;
      cells.push_back(cell);
    }
    start = start->GetNeighbour(across);
  }
  return cells;
}

// Fills targets_ from the swept cells instead of the shared collection. An empty sweep still
// returns true, so the card can be cast at nothing.
bool CLaevatainnMethod::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CCell* origin = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (origin == nullptr) return false;
  const bool playerSide = user->IsPlayerSide();
  const bool hostileSide = user->IsHostileSide();
  for (const CCell* cell : SweptCells(origin, SweepFacing(user))) {
    CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
    if (actor == nullptr || actor == user || !actor->IsAlive()) continue;
    // A bystander's sweep takes only those standing in for others.
    const bool foe = (playerSide && actor->IsHostileSide()) || (hostileSide && actor->IsPlayerSide());
    // The Scapegoat condition counts whatever side its bearer is on, the user's own included.
    if (foe || actor->HasCondition(eConditionType::Scapegoat)) targets_.push_back(actor);
  }
  return true;
}

int CLaevatainnMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

// The owner's chant is timed to begin as the brandish ends. The returned end counts the screen set
// alone, not these motions.
float CLaevatainnMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Tirnessa)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, time);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant,
                        time + spellcard::AnimLength(user_, AnimIndex::SpellCardBrandish));
    spellcard::PushVoice(sequence, user_, kLaevatainnVoice, time);
  } else {
    spellcard::PushShout(sequence, user_, time);
  }
  // The same facing picks both cells and picture: facing 3 plays the fourth set, LaevateinnRe_4.
  return time + PushScreenSet(sequence, kLaevatainnFirstSet + SweepFacing(user_), time);
}

// ---- Two bows two claps one bow ----

CTwoBowsTwoClapsOneBowMethod::CTwoBowsTwoClapsOneBowMethod() { ApplySpellCardRow(*this, 26); }

// Narrows the collected live actors to the window, then to those the map's range test accepts.
// Without a user or map it still returns true, with no targets.
bool CTwoBowsTwoClapsOneBowMethod::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  const Orrin::Primitive::QzPoint home = user->GetPoints();
  for (CActor* actor : CollectLiveActors(user, true)) {
    const Orrin::Primitive::QzPoint at = actor->GetPoints();
    // Both edges are inside: with home.x at 10, columns 5 to 15 stay, which makes 11.
    if (at.x < home.x - kHalfWidth || at.x > home.x + kHalfWidth) continue;
    if (at.y < home.y - kHalfHeight || at.y > home.y + kHalfHeight) continue;
    if (map_->IsInRange(at, home, 1)) targets_.push_back(actor);
  }
  return true;
}

int CTwoBowsTwoClapsOneBowMethod::ComputeEffect(CActor* target) {
  return spellcard::RollDamage(*this, target, 50, 75);
}

float CTwoBowsTwoClapsOneBowMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Pellidor)) {
    // The brandish holds everything after it until it ends.
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardBrandish, true, 0.0f);
    // Has to be queued after the brandish, whose hold is what delays it; its own offset is zero.
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardChant, false, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  // The card lasts until the tint has faded: from 1.0 with a set of 2.0 s, bowed is 3.0 and the
  // returned end 3.2.
  const float bowed = time + PushScreenSet(sequence, kBowsSet, time);
  spellcard::PushDarkTint(sequence, user_, time, bowed, bowed + kBowsFade);
  return bowed + kBowsFade;
}

// ---- Peta flare ----

CPetaFlareMethod::CPetaFlareMethod() { ApplySpellCardRow(*this, 25); }

bool CPetaFlareMethod::CanExecute() {
  // Another caster keeps the values the card's row gave it.
  if (const CActor* user = AsActor(user_); user != nullptr && spellcard::IsType(user, eActorType::Bramvelle)) {
    const bool powered = InPoweredMode(*user);
    range_ = powered ? kFlarePoweredRange : 3;
    // Reach and sight are kept equal, and both must be set before the shared collection runs
    // below.
    sightRange_ = range_;
    power_ = powered ? 1.5f : 0.75f;
  }
  return CAttackSpellMethod::CanExecute();
}

int CPetaFlareMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

float CPetaFlareMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Bramvelle)) {
    spellcard::PushAnim(sequence, user_, 56, time);
    spellcard::PushAnim(sequence, user_, 57, time + 0.33333334f);
    spellcard::PushAnim(sequence, user_, 58, time + 0.8666667f);
    spellcard::PushAnim(sequence, user_, 59, time + 0.93333334f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  // Chosen by reach, not by caster: a range of 3 plays the normal set, 5 or more the powered one.
  const int set = range_ < kFlarePoweredRange ? kFlareNormalSet : kFlarePoweredSet;
  // Only this set's length times the card; the wings and the back start with it but do not extend
  // the end.
  const float length = PushScreenSet(sequence, set, time);
  PushScreenSet(sequence, kFlareWingFrontSet, time);
  PushScreenSet(sequence, kFlareWingBackSet, time);
  PushScreenSet(sequence, kFlareBackSet, time);
  const float end = time + length + kFlareTail;
  // Starts 0.2 s into the set and runs for its full length. From 1.0 with a length of 2.0 it spans
  // 1.2 to 3.2, and the card ends at 3.4, after the shaking has stopped.
  const spellcard::Shake shake{40.0f, time + kFlareShakeLead, time + kFlareShakeLead + length, true, true, 0.0f};
  spellcard::PushShakePair(sequence, user_, set, shake);
  // The wings take the same shake as the main set, so that they move together with it.
  spellcard::PushSetShake(sequence, kFlareWingFrontSet, shake);
  spellcard::PushSetShake(sequence, kFlareWingBackSet, shake);
  spellcard::PushCameraRelease(sequence, end, shake.to);
  return end;
}
