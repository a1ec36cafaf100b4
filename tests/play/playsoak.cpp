#include "play/playsoak.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/input/keynames.h"
#include "game/actor/actor.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/save/keyconfig.h"
#include "unit/support/harness_backends.h"
#include "vx/input/keycodes.h"

using Orrin::Primitive::QzPoint;

namespace {

// Frames the keys stay held at most when the turn cycle takes no action from
// them; a single arrow acts from its fourth held frame.
constexpr int kSoakMaxHoldFrames = 20;
// Frames the keyboard stays empty between two actions, so that the keys' let-go is seen.
constexpr int kSoakReleaseFrames = 2;

// The eight steps in facing order: 0 north, clockwise to 7 north-west.
constexpr QzPoint kSoakSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

bool IsLivingFoe(const IGameObj* obj) {
  const auto* actor = static_cast<const CActor*>(obj);
  return actor && actor->IsHostileSide() && actor->IsAlive();
}

// The turn cycle waits for the player's decision.
bool AwaitsPlayer(const TurnManager& turns) {
  return turns.GetPlayer() && turns.GetPhase() == TurnPhase::Player && !turns.IsBusy();
}

}  // namespace

bool SoakPlayer::PressGameKey(int gameKey) {
  const int16_t bound =
      CGameManager::GetInstance()->getKeyConfig().GetBinding(GameKeyConfigSetting::Keyboard, gameKey)[0];
  const int code = Orrin::InputSystem::lookupKeyCode(bound);
  if (code == vx::KeyNone) {
    std::fprintf(stderr, "orrin-play: game key %d has no keyboard key\n", gameKey);
    return false;
  }
  orrin::test::PressHeadlessKey(code, true);
  held_.push_back(code);
  return true;
}

void SoakPlayer::PressStep(int direction) {
  const QzPoint d = kSoakSteps[direction];
  if (d.y < 0) PressGameKey(GameKey::DUNGEON_MOVE_UP);
  if (d.y > 0) PressGameKey(GameKey::DUNGEON_MOVE_DOWN);
  if (d.x < 0) PressGameKey(GameKey::DUNGEON_MOVE_LEFT);
  if (d.x > 0) PressGameKey(GameKey::DUNGEON_MOVE_RIGHT);
}

int SoakPlayer::StairsDirection() {
  const TurnManager* turns = TurnManager::FindInstance();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  CActor* player = turns ? turns->GetPlayer() : nullptr;
  if (!player || !objects || !turns->GetFloor()) return -1;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    if (!impl || impl->category_ != static_cast<int8_t>(eItemCategory::Stair)) continue;
    route_.Bind(turns->GetFloor(), player);
    const QzPoint from = player->GetPoints();
    if (!route_.FindRoute(from, obj->GetPoints(), {-1, -1}) || route_.GetRoute().empty()) return -1;
    const QzPoint next = route_.GetRoute().back();
    for (int direction = 0; direction < 8; ++direction) {
      if (from.x + kSoakSteps[direction].x == next.x && from.y + kSoakSteps[direction].y == next.y) return direction;
    }
    return -1;
  }
  return -1;
}

void SoakPlayer::OnFrame() {
  const TurnManager* turns = TurnManager::FindInstance();
  if (!turns) return;
  if (!held_.empty()) {
    ++heldFrames_;
    if (AwaitsPlayer(*turns) && turns->GetTurnCounter() == turnAtPress_ && heldFrames_ < kSoakMaxHoldFrames) return;
    ReleaseAll();
    return;
  }
  if (++releasedFrames_ <= kSoakReleaseFrames || !AwaitsPlayer(*turns)) return;
  CActor* player = turns->GetPlayer();
  CDungeonMap* floor = turns->GetFloor();
  if (!floor) return;
  const QzPoint at = player->GetPoints();
  const QzPoint ahead = kSoakSteps[static_cast<size_t>(player->facing_ & 7)];
  const CCell* front = floor->GetCell(at.x + ahead.x, at.y + ahead.y);
  if (front && IsLivingFoe(front->GetObj(eGameObjType::Actor))) {
    PressGameKey(GameKey::DUNGEON_ATTACK);
  } else {
    int direction = random_() % 2 == 0 ? StairsDirection() : -1;
    if (direction < 0) direction = static_cast<int>(random_() % 8);
    PressStep(direction);
  }
  heldFrames_ = 0;
  turnAtPress_ = turns->GetTurnCounter();
}

void SoakPlayer::ReleaseAll() {
  for (int code : held_) orrin::test::PressHeadlessKey(code, false);
  held_.clear();
  releasedFrames_ = 0;
}

long SoakFigures::ProcStatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) != 0 || line.size() <= length || line[length] != ':') continue;
    return std::strtol(line.c_str() + length + 1, nullptr, 10);
  }
  return -1;
}

double SoakFigures::CpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1.0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
