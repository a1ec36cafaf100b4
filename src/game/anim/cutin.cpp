#include "game/anim/cutin.h"

#include "game/anim/animcontainer.h"
#include "game/services/gameservices.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

void PlayCutIn(int cutIn, CAnimContainer& anims, PlayRecord& play, DungeonRunRecord& run) {
  // The script's setup_effect takes the number itself, not a table.
  anims.PlayScript(CAnimContainer::CutIn, cutIn, 0.0f, 0.0f);
  play.SetProgressBit(cutIn);
  run.SetCutInBit(cutIn);
}

void PlayCutIn(int cutIn) {
  // Without a game there is no record to mark.
  const GameServices& game = GameServices::getInstance();
  if (game.playRecord == nullptr || game.gameData == nullptr) return;
  PlayCutIn(cutIn, CAnimContainer::getInstance(), *game.playRecord, game.gameData->run);
}
