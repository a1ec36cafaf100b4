// libFuzzer target over the presentation actions and the floor animation
// objects: a visit of the sample dungeon's first floor is set up and played
// into its play (visit_fuzz.h), then the input becomes up to 16 presentations
// built from generated arguments (versus kinds, cut-in ids, caution levels,
// focus points with any float bits, screen animation sets, gacha id lists,
// judgements and orb invocations of the player or a partner, animation objects
// added, moved and removed) and the visit's frames run over fake time, with
// frames of the input's choosing and the confirm key (28) held on random
// frames, until nothing is left in the action manager. A presentation that
// still holds the queue after two minutes of fake time aborts.
// Needs a built data folder, by default the test build's run folder
// (ORRIN_FUZZ_DATA overrides it):
//   build/fuzz/tests/fuzz/fuzz_presentation -max_total_time=600 corpus/presentation
// Inputs that crash are kept as cases in tests/unit/action_presentation_test.cpp.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/input/virtualkey.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/visit_fuzz.h"
#include "game/action/actionmanager.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using fuzz_input::Bytes;
using visit_fuzz::kFrame;
constexpr int kSetupFrames = 3000;
constexpr int kPresentations = 16;
constexpr float kFakeTimeLimit = 120.0f;
// Frame lengths an input may choose; the last is the default once it is spent.
constexpr float kFrameLengths[] = {kFrame, 1.0f / 30.0f, 0.25f, 0.1f};

// The confirm key alone, held or not.
class PresentationFuzzKeyboard final : public Orrin::InputSystem::IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return held && code == Orrin::UI::MenuOk; }
  bool held = false;
};

visit_fuzz::Services* g_world = nullptr;
std::shared_ptr<PresentationFuzzKeyboard> g_keyboard;
Orrin::InputSystem::QzVirtualKey* g_keys = nullptr;

// Map positions near the floor mostly; any bits (NaN, infinities) now and then.
float SomeFloat(Bytes& in) {
  const uint8_t kind = in.Next();
  if (kind % 4 != 0) return static_cast<float>(in.Small()) * 4.0f;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in.Next()) << (8 * i);
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The viewer or one of its party by the input's choice, or none.
CActor* PickActor(CDungeonMap* map, Bytes& in) {
  if (map == nullptr) return nullptr;
  std::vector<CActor*> actors;
  if (CActor* viewer = map->GetViewer()) actors.push_back(viewer);
  for (CActor* partner : map->GetFriends()) actors.push_back(partner);
  const uint8_t pick = in.Next();
  if (actors.empty() || pick % 8 == 7) return nullptr;
  return actors[pick % actors.size()];
}

// One presentation built from the input and handed on as its callers do.
void AddPresentation(CDungeon& dungeon, Bytes& in) {
  CActionManager* actions = CActionManager::GetInstance();
  CDungeonMap* map = dungeon.GetMap();
  switch (in.Next() % 11) {
    case 0: actions->Add(std::make_unique<CBattleMatchingAction>(static_cast<int8_t>(in.Next()))); break;
    case 1: actions->Add(std::make_unique<CCutInAction>(in.Small())); break;
    case 2: actions->Add(std::make_unique<CCautionAction>(static_cast<int8_t>(in.Next()))); break;
    case 3: {
      const float x = SomeFloat(in);
      actions->Add(std::make_unique<CFocusAction>(FloatPoint{x, SomeFloat(in)}));
      break;
    }
    case 4: {
      const int set = in.Small();
      actions->AddConcurrentAction(std::make_unique<CPlayAnimationAction>(set, PickActor(map, in)));
      break;
    }
    case 5: {
      const int set = in.Small();
      CActor* at = PickActor(map, in);
      PlayScreenAnimation(set, at, (in.Next() & 1) != 0);
      break;
    }
    case 6: {
      std::vector<int32_t> ids(in.Next() % 20);
      for (int32_t& id : ids) id = in.Small();
      actions->AddConcurrentAction(std::make_unique<CGachaAnimationAction>(ids));
      break;
    }
    case 7: actions->Add(std::make_unique<CJudgementAction>(PickActor(map, in))); break;
    case 8: {
      CActor* wearer = PickActor(map, in);
      actions->Add(std::make_unique<COrbInvokeAction>(wearer, 110 + in.Next() % 4, &ApplySpecialOrbEffect));
      break;
    }
    case 9: {
      const int64_t id = in.Small();
      const float x = SomeFloat(in);
      dungeon.GetAnimationObjects().Add(id, x, SomeFloat(in));
      break;
    }
    default: dungeon.GetAnimationObjects().Remove(in.Small()); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  g_keyboard = std::make_shared<PresentationFuzzKeyboard>();
  g_keys = new Orrin::InputSystem::QzVirtualKey();
  g_keys->addDevice(g_keyboard);
  g_keys->bindKey(Orrin::UI::MenuOk, 0, Orrin::UI::MenuOk);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    // Every input needs the floor in play: the presentations hold its turn.
    visit_fuzz::PlayFreshFirstFloor(*g_world, dungeon, kSetupFrames);
    GameServices::getInstance().keys = g_keys;
    Orrin::UI::UIServices::getInstance().keys = g_keys;
    const int count = 1 + in.Next() % kPresentations;
    for (int i = 0; i < count && !in.Empty(); ++i) AddPresentation(dungeon, in);
    // The confirm key goes down on the frames whose bit is set in the keys byte.
    const uint8_t confirmFrames = in.Next();
    float fakeTime = 0.0f;
    // A judged player ends the floor's play: what is left then is the floor's to drop.
    for (int frame = 0; visit_fuzz::ActionsLeft() && !dungeon.HasFailed() && dungeon.GetState() == CDungeon::FloorPlayState;
         ++frame) {
      if (fakeTime > kFakeTimeLimit) {
        std::fprintf(stderr, "presentations still hold the queue after %.0f s of fake time\n", kFakeTimeLimit);
        std::abort();
      }
      const float dt = in.Empty() ? kFrameLengths[3] : kFrameLengths[in.Next() % 4];
      g_keyboard->held = ((confirmFrames >> (frame % 8)) & 1u) != 0 && frame % 16 < 8;
      g_keys->update();
      g_world->fade.Finish();
      dungeon.Update(dt);
      if (CActionManager* actions = CActionManager::FindInstance()) actions->Draw();
      g_world->queue.Clear();
      fakeTime += dt;
    }
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
  }
  DestroyDungeonItemManager();
  return 0;
}
