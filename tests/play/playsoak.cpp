/*
 * Drives the keyboard through a cycle of press, hold and rest, and reads the process's memory and
 * processor time. OnFrame presses keys once the turn cycle awaits the player, then watches the
 * turn counter to see whether they passed a turn, which decides the next choice. TapFrame works on
 * the same held keys with a countdown of its own, for screens that want an answer. ReleaseAll
 * restarts the rest count, so the walk leaves a gap after it.
 */
#include "play/playsoak.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/save/keyconfig.h"

using Orrin::Primitive::QzPoint;

namespace {

// Frames the keys stay held at most when the turn cycle takes no action from
// them; a single arrow acts from its fourth held frame.
constexpr int kSoakMaxHoldFrames = 20;
// Frames the keyboard stays empty between two actions, so that the keys' let-go is seen.
constexpr int kSoakReleaseFrames = 2;
// A tap's frames held, and let go before the next.
constexpr int kSoakTapHoldFrames = 2;
constexpr int kSoakTapRestFrames = 6;

}  // namespace

// Stairs are looked for among the floor's items, and the first one found settles the answer, even
// when no route leads there.
int SoakPlayer::StairsDirection() {
  const TurnManager* turns = TurnManager::FindInstance();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  CActor* player = turns ? turns->GetPlayer() : nullptr;
  if (!player || !objects) return -1;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    if (impl && impl->IsCategory(eItemCategory::Stair)) {
      return play_keys::RouteDirection(route_, *player, obj->GetPoints());
    }
  }
  return -1;
}

void SoakPlayer::OnFrame() {
  const TurnManager* turns = TurnManager::FindInstance();
  if (!turns) return;
  if (!held_.Empty()) {
    ++heldFrames_;
    // The hold goes on only while the cycle still awaits the player, the counter stands where it
    // was at the press and the frame limit is not reached.
    if (play_keys::AwaitsPlayer(*turns) && turns->GetTurnCounter() == turnAtPress_ &&
        heldFrames_ < kSoakMaxHoldFrames) {
      return;
    }
    nothingPassed_ = turns->GetTurnCounter() == turnAtPress_;
    ReleaseAll();
    return;
  }
  // After a release, calls one and two only count; the third may press again.
  if (++releasedFrames_ <= kSoakReleaseFrames || !play_keys::AwaitsPlayer(*turns)) return;
  CActor* player = turns->GetPlayer();
  CDungeonMap* floor = turns->GetFloor();
  if (!floor) return;
  const QzPoint at = player->GetPoints();
  const CCell* here = floor->GetCellAt(at);
  const CCell* front = here ? here->GetNeighbour(player->facing_ & 7) : nullptr;
  if (nothingPassed_) {
    held_.Press(GameKey::DUNGEON_FOOT_STEPPING);
  } else if (front && play_keys::IsLivingFoe(front->GetObj(eGameObjType::Actor))) {
    held_.Press(GameKey::DUNGEON_ATTACK);
  } else {
    // The first draw is the coin toss; a second is made only when no stairs direction came of it,
    // so the seeded sequence also depends on the floor.
    int direction = random_() % 2 == 0 ? StairsDirection() : -1;
    if (direction < 0) direction = static_cast<int>(random_() % 8);
    held_.PressStep(direction);
  }
  heldFrames_ = 0;
  turnAtPress_ = turns->GetTurnCounter();
}

void SoakPlayer::ReleaseAll() {
  held_.ReleaseAll();
  releasedFrames_ = 0;
}

bool SoakPlayer::TapFrame(int gameKey) {
  if (tapFrames_ > 0) {
    // The countdown starts at 2 + 6 = 8, so the key goes up on the second call after the press,
    // when 6 is reached, and the remaining calls are the rest.
    if (--tapFrames_ == kSoakTapRestFrames) held_.ReleaseAll();
    return false;
  }
  if (!held_.Empty()) {
    ReleaseAll();
    return false;
  }
  if (!held_.Press(gameKey)) return false;
  tapFrames_ = kSoakTapHoldFrames + kSoakTapRestFrames;
  return true;
}

long SoakFigures::ProcStatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    // The colon must follow the name directly, so a field that merely begins with the same letters
    // is passed over. For "VmRSS:  1234 kB" the number is read from behind the colon, strtol skips
    // the blanks, and 1234 is returned.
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
