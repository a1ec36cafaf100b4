/*
 * Plays one scripted cast as an action of the floor's viewer and reports how it went. Cast finds
 * the player, hands a CastAction to the action manager, then prints the result that Start wrote
 * back through a reference.
 */
#include "play/playcast.h"

#include <memory>
#include <string>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/cardimpl.h"
#include "play/playvisit.h"

namespace play_cast {
namespace {

// The player's cast of one table entry, played out as its own action. Its
// result is written where the caller reads it, since the manager deletes an
// action that Start does not keep.
class CastAction final : public ActAction {
 public:
  CastAction(CActor* player, int entry, CCardImpl::CastResult& result)
      : ActAction(player), entry_(entry), result_(result) {}

  bool Start() override {
    result_ = CCardImpl::CastSpellCard(sequence_, actor_, entry_, 0.0f);
    // Unseen ends the action here too, with no sequence to run, yet Cast still counts it as a
    // spent turn.
    if (result_ != CCardImpl::CastResult::Shown) return false;
    sequence_.Start();
    return true;
  }
  bool Update(float dt) override {
    sequence_.Update(dt);
    return sequence_.IsFinished();
  }

 private:
  int entry_;
  CCommandController sequence_;
  // Refers to a local of Cast, so only Start may write it; Update can run after Cast has returned.
  CCardImpl::CastResult& result_;
};

const char* ResultName(CCardImpl::CastResult result) {
  switch (result) {
    case CCardImpl::CastResult::Shown: return "played";
    case CCardImpl::CastResult::Unseen: return "unseen";
    case CCardImpl::CastResult::Refused: break;
  }
  return "refused";
}

}  // namespace

bool Cast(const KeyScriptStep& step) {
  const std::string name = "cast " + std::to_string(step.castEntry);
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  // Any missing link, or a dungeon not in floor play, leaves the player null, so one check below
  // covers them all.
  CDungeonMap* map = dungeon != nullptr && dungeon->GetState() == CDungeon::FloorPlayState ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  CActionManager* actions = CActionManager::FindInstance();
  if (player == nullptr || actions == nullptr) {
    PlayOut(name + ": no floor");
    return false;
  }
  // Stays Refused if Start never runs, so no turn is reported as spent.
  CCardImpl::CastResult result = CCardImpl::CastResult::Refused;
  actions->AddAction(std::make_unique<CastAction>(player, step.castEntry, result));
  PlayOut(name + ": " + ResultName(result));
  return result != CCardImpl::CastResult::Refused;
}

}  // namespace play_cast
