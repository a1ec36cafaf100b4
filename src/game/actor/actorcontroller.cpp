/*
 * Holds the level change common to all controllers and the factory that picks a controller by
 * category. ChangeLevel sends the change through the virtual SetLevel or SetRank, so each
 * controller applies its own limits, and then builds the log line from the state the actor ends up
 * in. For the player side it also passes the new level to RecordBestLevel, which updates the play
 * record and may lead to a trophy check.
 */
#include "game/actor/actorcontroller.h"

#include <cstdint>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/clearprizes.h"
#include "game/dungeon/messagelog.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kLevelMessagePlayerSide[] = "const_g_pszLevelUpMessage_0";
constexpr const char kLevelMessageUp[] = "const_g_pszLevelUpMessage_1";
constexpr const char kLevelMessageDown[] = "const_g_pszLevelUpMessage_2";

// Keeps the actor's level as its record's best and checks the level trophy
// whenever a best level rises.
void RecordBestLevel(const CActor& actor) {
  const ActorServices& services = ActorServices::getInstance();
  // The hook may be unset and may answer null; in both cases nothing is recorded.
  PlayRecord* record = services.playRecord ? services.playRecord() : nullptr;
  if (record == nullptr) return;
  bool raised = false;
  if (actor.category_ == eActorCategory::Player) {
    CharacterPlayRecord* own = record->FindCharacterPlayRecord(actor.actorType_);
    // Only a strictly higher level counts, so reaching the same best again does not repeat the
    // trophy check.
    if (own && actor.level_ > own->highestLevel) {
      own->highestLevel = actor.level_;
      raised = true;
    }
  } else {
    PartnerRecord* own = record->FindCharacterRecord(actor.actorType_);
    if (own && actor.level_ > own->maxLevel) {
      own->maxLevel = actor.level_;
      raised = true;
    }
  }
  if (raised) CheckStrongestTrophy(*record, services.unlockTrophy);
}

}  // namespace

// The map is read from the actor once, here; a later change of the actor's floorMap_ does not
// reach map_.
IActorController::IActorController(CActor* actor) : actor_(actor), map_(actor ? actor->floorMap_ : nullptr) {}

void IActorController::ChangeLevel(int delta) {
  if (delta == 0 || actor_ == nullptr || actor_->category_ == eActorCategory::Boss) return;
  // Taken before the change, because the message for other actors sets the old name against the
  // new one.
  const std::string before = actor_->GetLogName();
  const char* upOrDown = delta > 0 ? kLevelMessageUp : kLevelMessageDown;
  std::string message;
  if (actor_->level_ == 0) {
    SetRank(actor_->rank_ + delta);
    const std::string after = actor_->GetLogName();
    message = FormatConstText(upOrDown, {before, after});
  } else {
    // The sum is passed on unclamped. The message below reads level_ afterwards, so it shows the
    // level really reached.
    SetLevel(actor_->level_ + delta);
    if (actor_->IsPlayerSide()) {
      const std::string name = actor_->GetLogName();
      const std::string level = actor_->GetColoredNumberText(actor_->level_);
      message = FormatConstText(kLevelMessagePlayerSide, {name, level});
      RecordBestLevel(*actor_);
    } else {
      const std::string after = actor_->GetLogName();
      message = FormatConstText(upOrDown, {before, after});
    }
  }
  MessageLog::getInstance().AddMessage(message);
}

std::unique_ptr<IActorController> CreateActorController(CActor* actor, int category) {
  switch (category) {
    case 0: return std::make_unique<CPlayerController>(actor);
    case 1: return std::make_unique<CFriendController>(actor);
    case 2: return std::make_unique<CNpcController>(actor);
    case 3:
    case 4: return std::make_unique<CEnemyController>(actor);
    default: return nullptr;
  }
}
