#pragma once
// The enemies' half of a turn on a bench floor: an open walled floor, the
// actors placed on it with their cells and facings, each enemy deciding and
// then attacking or stepping, and the floor put back between turns.
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"

namespace orrin::bench {

// Rows of an open floor with walls round its edge.
inline std::vector<std::string> WalledFloor(int width, int height) {
  std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
  rows.front() = rows.back() = std::string(static_cast<size_t>(width), '#');
  for (std::string& row : rows) row.front() = row.back() = '#';
  return rows;
}

struct PlacedActor {
  CActor* actor;
  Orrin::Primitive::QzPoint cell;
  int facing;
};

// Each placed actor past the first (the player) decides: attacks or steps.
// The attacks that were carried out or queued.
inline int64_t EnemiesAct(const std::vector<PlacedActor>& placed) {
  int64_t attacks = 0;
  for (size_t i = 1; i < placed.size(); ++i) {
    CActor* enemy = placed[i].actor;
    IActorController* controller = enemy->GetController();
    if (controller->DecideAttack(enemy->GetBehaviour()) == 0) {
      controller->Move(enemy->GetBehaviour());
    } else {
      attacks += controller->Attack(enemy->GetBehaviour()) ? 1 : 0;
    }
  }
  return attacks;
}

// Every placed actor back on its cell, at full HP, facing as placed.
inline void PutBack(CDungeonMap& map, const std::vector<PlacedActor>& placed) {
  for (const PlacedActor& p : placed) map.DetachFromCell(p.actor);
  for (const PlacedActor& p : placed) {
    map.SetGameObjCell(p.cell.x, p.cell.y, p.actor);
    p.actor->SetCellPoints(p.cell);
    p.actor->hp_ = p.actor->maxHp_;
    p.actor->facing_ = p.facing;
  }
}

// Every landform taken off its cell and the floor's list (what a skill left between turns).
inline void RemoveAllLandforms(CDungeonMap& map) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  std::vector<CLandform*> landforms;
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) landforms.push_back(static_cast<CLandform*>(obj));
  for (CLandform* landform : landforms) map.RemoveLandform(landform);
  objects->DestroyReleased(nullptr);
}

}  // namespace orrin::bench
