/*
 * Picks voice lines for an actor and hands their ids to the sound manager. Changing the set clears
 * the history, because a remembered index only has meaning within one set. Group lines pass
 * through UsableSet, which applies the owner's conditions, and whatever is spoken ends in Play,
 * which notes the id for IsLastVoicePlaying. Only PlaySystemVoice lets the history steer its
 * choice.
 */
#include "game/actor/actorvoice.h"

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"

namespace {

bool ValidGroup(int group) { return group >= 0 && group < CActorVoice::kGroupCount; }

// A non-player with the current player character's type (a copy of it).
bool CopiesThePlayer(const CActor& owner) {
  const GameData* data = ActorServices::getInstance().gameData;
  // The test for a negative character matters because of the cast: -1 would become 65535 and could
  // match a type.
  return owner.category_ != eActorCategory::Player && data != nullptr &&
         owner.actorType_ == static_cast<uint16_t>(data->PlayerCharacter()) && data->PlayerCharacter() >= 0;
}

}  // namespace

CActorVoice::CActorVoice() { ResetHistory(); }

void CActorVoice::Bind(CActor* owner) {
  owner_ = owner;
  lastVoice_ = -1;
  SelectVoiceSet(0);
}

void CActorVoice::SelectVoiceSet(int n) {
  set_ = owner_ ? FindActorVoiceSet(static_cast<int16_t>(owner_->actorType_),
                                    static_cast<int16_t>(owner_->category_), n)
                : nullptr;
  ResetHistory();
}

void CActorVoice::UseVoiceSet(const ActorVoiceSet* set) {
  set_ = set;
  ResetHistory();
}

void CActorVoice::ResetHistory() { lastIndex_.fill(kNoIndex); }

int CActorVoice::GetLastIndex(int group) const {
  return ValidGroup(group) ? lastIndex_[static_cast<size_t>(group)] : kNoIndex;
}

int CActorVoice::DefaultChance(int group) { return group >= 0 && group <= 3 ? 30 : 100; }

// Seven lines get 15, 15 and five times 14, which makes 100. Beyond 100 lines the share is 0 and
// only the first 100 keep a weight of 1.
int CActorVoice::LineWeight(int count, int index) {
  if (count <= 0 || index < 0 || index >= count) return 0;
  return 100 / count + (index < 100 % count ? 1 : 0);
}

bool CActorVoice::MaySpeak() const {
  return owner_ != nullptr && owner_->category_ != eActorCategory::Enemy && !CopiesThePlayer(*owner_);
}

const ActorVoiceSet* CActorVoice::UsableSet() const {
  if (!MaySpeak()) return nullptr;
  if (owner_->HasCondition(eConditionType::Silence) || owner_->HasCondition(eConditionType::Berserk) ||
      owner_->HasCondition(eConditionType::Mute)) {
    return nullptr;
  }
  return set_;
}

void CActorVoice::Play(int id) {
  lastVoice_ = id;
  CSoundManager::getInstance()->playVoice(id);
}

bool CActorVoice::PlaySystemVoice(int group, int chance) {
  if (!ValidGroup(group)) return false;
  // A negative chance is replaced only if the group's default is below 100. Otherwise it stays
  // negative and the line plays without a draw, as it does for 100 and more.
  if (chance < 0 && DefaultChance(group) < 100) chance = DefaultChance(group);
  if (chance >= 0 && chance < 100 && static_cast<int>(GameRandom::Instance().nextUInt32() % 100) >= chance) {
    return false;
  }
  // Comes after the chance roll, so a character kept quiet still uses up that draw.
  const ActorVoiceSet* set = UsableSet();
  if (set == nullptr || set->groups[group].empty()) return false;
  const auto& lines = set->groups[group];
  const int count = static_cast<int>(lines.size());
  const int previous = lastIndex_[static_cast<size_t>(group)];
  // Cleared up front, so a failed choice below leaves the group without a previous line.
  lastIndex_[static_cast<size_t>(group)] = kNoIndex;
  int chosen = 0;
  if (count >= 2) {
    const bool hadPrevious = previous < count;
    const int total = 100 - (hadPrevious ? LineWeight(count, previous) : 0);
    if (total <= 0) return false;
    int r = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(total));
    chosen = -1;
    for (int i = 0; i < count; ++i) {
      if (hadPrevious && i == previous) continue;
      const int weight = LineWeight(count, i);
      if (weight > r) {
        chosen = i;
        break;
      }
      r -= weight;
    }
    if (chosen < 0) return false;
  }
  Play(lines[static_cast<size_t>(chosen)]);
  lastIndex_[static_cast<size_t>(group)] = static_cast<uint16_t>(chosen);
  return true;
}

bool CActorVoice::PlayVoice(int id) {
  // A negative id would stop every voice rather than play one.
  if (id < 0 || id > kLastVoiceId || !MaySpeak()) return false;
  if (owner_->HasCondition(eConditionType::Silence) || owner_->HasCondition(eConditionType::Mute)) return false;
  Play(id);
  return true;
}

// Leaves the history alone, so the group's next random pick may repeat this line.
bool CActorVoice::PlayVoiceAt(int group, int index) {
  if (!ValidGroup(group)) return false;
  const ActorVoiceSet* set = UsableSet();
  if (set == nullptr || index < 0 || index >= static_cast<int>(set->groups[group].size())) return false;
  Play(set->groups[group][static_cast<size_t>(index)]);
  return true;
}

int CActorVoice::GetGroupCount(int group) const {
  const ActorVoiceSet* set = UsableSet();
  return set && ValidGroup(group) ? static_cast<int>(set->groups[group].size()) : 0;
}

void CActorVoice::StopGroup(int group) {
  // Uses set_ and not UsableSet, so lines already playing can be stopped after the owner has
  // fallen silent.
  if (set_ == nullptr || !ValidGroup(group)) return;
  for (uint16_t id : set_->groups[group]) CSoundManager::getInstance()->stopVoice(id);
}

bool CActorVoice::IsLastVoicePlaying() const {
  return lastVoice_ >= 0 && CSoundManager::getInstance()->isVoicePlaying(lastVoice_);
}
