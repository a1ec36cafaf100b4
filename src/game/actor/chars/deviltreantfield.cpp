// The tree boss's skills its hooks queue: its fruits grown, its field raised
// and broken, a fruit's death shown on the tree, and its calls of Tirnessas.
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorvoice.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/deviltreant.h"
#include "game/anim/animcontainer.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kSummonFruitsKey = "const_g_pszSummonForbiddenFruits";
constexpr const char* kFieldUpKey = "const_g_pszForbiddenField_0";
constexpr const char* kFieldDownKey = "const_g_pszForbiddenField_1";
constexpr const char* kFourKey = "const_g_pszFourOfAKind_0";
constexpr const char* kFinalKey = "const_g_pszFourOfAKind_1";
constexpr int kFruitType = ActorTypeOf(eActorType::ForbiddenFruits);
constexpr int kTirnessaType = ActorTypeOf(eActorType::Tirnessa);
// A set being replaced stops this long after its successor starts, so the two overlap and no empty
// frame shows between them. Stops and starts below are paired on that basis.
constexpr float kSwapLag = 0.03f;

// Given through FortifyCalled to the single Tirnessa of the final call; those called in the
// ordinary way do not receive them.
constexpr eConditionType kFinalTirnessaConditions[] = {eConditionType::Regenerate, eConditionType::Revival,
                                                       eConditionType::Quick2, eConditionType::Giant};

int Set(eAnim set) { return static_cast<int>(set); }

// The tree's name in the line of the key.
std::string TreeLine(const char* key, const CActor& tree) { return FormatConstText(key, {tree.GetLogName()}); }

// How far right of `other` the tree stands, in pixels: where the tree's sets
// play while the camera looks at `other`.
FloatPoint TreeFrom(const CActor& tree, const IGameObj& other) { return {tree.pixelPos_.x - other.pixelPos_.x, 0.0f}; }

}  // namespace

// ---- SummonForbiddenFruits ----

void SummonForbiddenFruits::Execute() {
  // Both fruits are spawned at once, while the looks are laid out on the sequence: the left fruit
  // from 0, the right one from kSecond, and the neutral tree again at kEnd.
  CActor* tree = AsActor(user_);
  if (tree == nullptr || map_ == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushLogMessage(TreeLine(kSummonFruitsKey, *tree), 0, 0.0f);
  const Orrin::Primitive::QzPoint at = tree->GetPoints();
  // Each fruit tells the tree of itself as it is placed.
  IGameObj* left = map_->SpawnEnemy(kFruitType, tree->rank_, tree->level_, {at.x - kFruitReach, at.y});
  // The fruits stand in the tree's row, kFruitReach cells to each side, and take its rank and
  // level. They must exist before the steps below, which read their pixel positions for the
  // camera.
  IGameObj* right = map_->SpawnEnemy(kFruitType, tree->rank_, tree->level_, {at.x + kFruitReach, at.y});
  for (eAnim set : {eAnim::DevilTrent_Body_Neutral_MainHand_L, eAnim::DevilTrent_Body_Neutral_MainHand_R,
                    eAnim::DevilTrent_Fruit_Dead_L, eAnim::DevilTrent_Fruit_Dead_R, eAnim::DevilTrent_Body_Neutral}) {
    PushStopScreenAnimation(seq, Set(set), kSwapLag);
  }
  // A fruit that no spawn gave has no look of its own: its steps are left out,
  // and the other fruit's take the camera themselves.
  const int skill = Set(eAnim::DevilTrent_Body_Skill);
  if (left != nullptr) {
    // The camera centres on the fruit, so the tree's sets are shifted back to where the tree
    // stands. With the tree at pixel 480 and the fruit at 400, they play 80 to the right.
    const FloatPoint dx = TreeFrom(*tree, *left);
    charsteps::PushFixCamera(seq, map_, left->pixelPos_, 0.0f);
    PushPlayScreenAnimationAt(seq, skill, dx.x, dx.y, 0.0f);
    PushPlayScreenAnimationAt(seq, Set(eAnim::DevilTrent_Fruit_Revival_R), dx.x, dx.y, 0.0f);
  }
  constexpr float kSecond = 0.6f;
  if (right != nullptr) {
    const FloatPoint dx = TreeFrom(*tree, *right);
    charsteps::PushFixCamera(seq, map_, right->pixelPos_, kSecond);
    // The skill set is already playing if the left fruit was shown, so it is only moved to suit
    // the new camera position. Without a left fruit it has not been started and must be played
    // here.
    if (left != nullptr) {
      seq.Emplace<CCmdCallFunction>(MakeDelegator(&CAnimContainer::getInstance(), &CAnimContainer::SetPosition,
                                                  static_cast<unsigned>(skill), dx.x, dx.y),
                                    kSecond);
    } else {
      PushPlayScreenAnimationAt(seq, skill, dx.x, dx.y, kSecond);
    }
    PushStopScreenAnimation(seq, Set(eAnim::DevilTrent_Fruit_Revival_R), kSecond);
    PushPlayScreenAnimationAt(seq, Set(eAnim::DevilTrent_Fruit_Revival_L), dx.x, dx.y, kSecond);
  }
  constexpr float kEnd = 1.5f;
  charsteps::PushFollowViewer(seq, map_, kEnd);
  PushStopScreenAnimation(seq, Set(eAnim::DevilTrent_Fruit_Revival_L), kEnd);
  // Outlasts kEnd by the lag, so it still covers the tree while the neutral sets pushed below come
  // in.
  PushStopScreenAnimation(seq, skill, kEnd + kSwapLag);
  for (eAnim set : {eAnim::DevilTrent_Body_Neutral_MainHand_R, eAnim::DevilTrent_Body_Neutral_MainHand_L,
                    eAnim::DevilTrent_Fruit_Normal_R, eAnim::DevilTrent_Fruit_Normal_L, eAnim::DevilTrent_Body_Neutral}) {
    PushPlayAnimation(seq, Set(set), kEnd, tree);
  }
}

// ---- ForbiddenFieldDeployment ----

void ForbiddenFieldDeployment::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  PushLogMessage(TreeLine(kFieldUpKey, *tree), 0, 0.0f);
  // No stop is pushed here, so the field's look is meant to last beyond this skill;
  // ForbiddenFieldDisappearance is what stops it.
  PushPlayAnimation(*sequence_, Set(eAnim::DevilTrent_ForbiddenField), 0.0f, nullptr);
  // Pushed as a call, so the tree's bad conditions are cleared when the sequence reaches it and
  // not while Execute is still running.
  PushCall(MakeDelegator(tree, &CActor::ClearBadConditions), 0.0f);
}

// ---- ForbiddenFieldDisappearance ----

void ForbiddenFieldDisappearance::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  PushLogMessage(TreeLine(kFieldDownKey, *tree), 0, 0.0f);
  const int breaking = Set(eAnim::DevilTrent_ForbiddenField_Break);
  // The camera returns to the viewer when the breaking animation ends, so the time follows the
  // animation's own length and needs no constant kept in step with it.
  const float shatter = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(breaking));
  charsteps::PushFixCamera(*sequence_, map_, tree->pixelPos_, 0.0f);
  PushStopScreenAnimation(*sequence_, Set(eAnim::DevilTrent_ForbiddenField), kSwapLag);
  PushPlayAnimation(*sequence_, breaking, 0.0f, nullptr);
  charsteps::PushFollowViewer(*sequence_, map_, shatter);
}

// ---- ForbiddenFruitsDeath ----

void ForbiddenFruitsDeath::Execute() {
  // Target_ is the dying fruit and user_ the tree that shows its death. Positions are taken from
  // both here, so the fruit must still be in place when this runs.
  CActor* tree = AsActor(user_);
  if (tree == nullptr || target_ == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // The fruit goes with the turn's deaths: its place is read now.
  PushNotifyPlayerStruck(target_, 0.0f);
  const FloatPoint dx = TreeFrom(*tree, *target_);
  charsteps::PushFixCamera(seq, map_, target_->pixelPos_, 0.0f);
  // The neutral body gives way to the hurt look for the length of the withering, and
  // PushTreantIdleStart brings it back at kWithered.
  for (eAnim set : {eAnim::DevilTrent_Body_Neutral_MainHand_R, eAnim::DevilTrent_Body_Neutral_MainHand_L,
                    eAnim::DevilTrent_Body_Neutral}) {
    PushStopScreenAnimation(seq, Set(set), kSwapLag);
  }
  const int hurt = Set(eAnim::DevilTrent_Damage);
  PushPlayScreenAnimationAt(seq, hurt, dx.x, dx.y, 0.0f);
  // The right set serves the fruit on the screen's left, and the left one the right.
  const bool onLeft = target_->GetPoints().x < tree->GetPoints().x;
  // The side is judged by column against the tree. With the tree in column 10 and the fruit in
  // column 7, the fruit is on the left and all three sets are the ones ending in R. They must be
  // picked together, or the wrong side would wither.
  const int living = Set(onLeft ? eAnim::DevilTrent_Fruit_Normal_R : eAnim::DevilTrent_Fruit_Normal_L);
  const int dying = Set(onLeft ? eAnim::DevilTrent_Fruit_DeadlyMotion_R : eAnim::DevilTrent_Fruit_DeadlyMotion_L);
  const int dead = Set(onLeft ? eAnim::DevilTrent_Fruit_Dead_R : eAnim::DevilTrent_Fruit_Dead_L);
  constexpr float kWithered = 0.9f;
  PushStopScreenAnimation(seq, living, kSwapLag);
  PushPlayScreenAnimationAt(seq, dying, dx.x, dx.y, 0.0f);
  PushStopScreenAnimation(seq, dying, kWithered + kSwapLag);
  // The withered look takes over from the dying one and is not stopped here. It stays until
  // SummonForbiddenFruits stops both dead sets as new fruits grow.
  PushPlayAnimation(seq, dead, kWithered, nullptr);
  PushStopScreenAnimation(seq, hurt, kWithered + kSwapLag);
  PushTreantIdleStart(seq, *tree, kWithered);
  charsteps::PushFollowViewer(seq, map_, kWithered);
}

// ---- FourOfAKind ----

bool FourOfAKind::IsFinal(IGameObj* user) {
  // A user that is not the tree gives null and is never final. For the tree, the final call comes
  // once its count has reached kCallsOfFour.
  const DevilTreant* tree = DevilTreantOf(user);
  return tree != nullptr && tree->fourOfAKindCount_ >= DevilTreant::kCallsOfFour;
}

// Gives the rank and the lowest and highest level for those called, from the caller's level. Level
// 60 gives rank 3 and levels 1 to 75, while level 80 gives rank 4 and levels 30 to 80, so above 75
// the lower bound climbs too.
FourOfAKind::Band FourOfAKind::BandOf(int level) {
  if (level <= 25) return {1, 1, 25};
  if (level <= 50) return {2, 1, 50};
  if (level <= 75) return {3, 1, 75};
  return {4, std::max(level - 50, 1), level};
}

// Chooses the cells that IsVisible and Execute later use, so it has to run before them. Unlike the
// tree's beam, nails and eyes, this skill refuses to play when no cell can be found.
bool FourOfAKind::CanExecute() {
  cells_.clear();
  if (map_ == nullptr || user_ == nullptr) return false;
  // Execute asks IsFinal again, so the tree's count must not change between the two. Otherwise a
  // final call could spawn at every cell drawn for an ordinary one.
  const size_t wanted = IsFinal(user_) ? 1 : kCalled;
  const Orrin::Primitive::QzPoint own = user_->GetPoints();
  charsteps::DrawRoomCells(*map_, user_, wanted, cells_, [own](CCell& cell) { return cell.GetPoint() != own; });
  ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  return !cells_.empty();
}

// Seeing one of the chosen cells is enough, so the arrivals are shown even when the caller itself
// is out of sight.
bool FourOfAKind::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  if (map_ == nullptr) return false;
  for (const CCell* cell : cells_) {
    if (map_->IsVisible(cell->GetPoint(), user_)) return true;
  }
  return false;
}

// Works without a sequence as well. A call nobody sees still spawns its Tirnessas, with the line
// and the voice given directly instead of being timed.
void FourOfAKind::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const bool final = IsFinal(user);
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(final ? kFinalKey : kFourKey, {user->GetLogName()});
  const int voice = GameRandom::Instance().chance(0.5f) ? voiceid::Dalla_voice_Warning_003
                                                         : voiceid::Dalla_voice_Warning_004;
  // Both parts are needed: shown_ alone does not promise a sequence, and the pushes below use it
  // without a further check.
  const bool seen = shown_ && sequence_ != nullptr;
  if (seen) {
    PushLogMessage(line, 0, 0.0f);
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(line);
    user->PlayVoice(voice);
  }
  if (final) {
    constexpr int kFinalRank = 4;
    constexpr int kFinalLevel = 9999;
    for (const CCell* cell : cells_) {
      // Spawned at once, since the conditions and the smoke need the actor itself. A cell where
      // the spawn fails is skipped.
      CActor* called = AsActor(map_->SpawnEnemy(kTirnessaType, kFinalRank, kFinalLevel, cell->GetPoint()));
      if (called == nullptr) continue;
      FortifyCalled(*called, kFinalTirnessaConditions);
      if (seen) charsteps::PushSmokeArrival(*sequence_, *called, 0.0f);
    }
    // The final call ends here and queues no ordinary spawns.
    return;
  }
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  const Band band = BandOf(user->level_);
  for (const CCell* cell : cells_) {
    // Rolled separately for each cell, so Tirnessas from one call share a rank but can differ in
    // level.
    const int level = GameRandom::Range(band.lowest, band.highest);
    // A Tirnessa that finds no place is simply not made.
    actions->Add(std::make_unique<CSpawnAction>(kTirnessaType, static_cast<int>(eActorCategory::Enemy), band.rank,
                                                level, cell->GetPoint(), true));
  }
}
