// The command sequences of a busy turn: BM_CommandSequences runs 64 sequences
// of 20 steps each (moves, deferred calls, log lines and blocking waits in
// five groups) one frame at a time at 1/60 s, rebuilding each sequence when it
// finishes, as the actions of a crowded floor do. Goal: one frame under
// 0.5 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/messagelog.h"

namespace {

constexpr float kCommandFrame = 1.0f / 60.0f;
constexpr int kSequences = 64;
constexpr int kGroups = 5;  // 4 steps each

class Sprite final : public IGameObj {
 public:
  eGameObjType GetGameObjType() const override { return eGameObjType::Actor; }
  std::string GetName() const override { return "sprite"; }
  void Update(float) override {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {}
  void GetBounds(BoundsRect& out, const FloatPoint&) const override { out = {}; }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int) override {}
};

struct Rule {
  int applied = 0;
  void Apply(int amount) { applied += amount; }
};

void Build(CCommandController& c, Sprite& sprite, Rule& rule) {
  c.Clear();
  for (int g = 0; g < kGroups; ++g) {
    const float x = static_cast<float>(g) * 100.0f;
    c.Emplace<CCmdMoveLocation>(&sprite, FloatPoint{x, 0}, FloatPoint{x + 100.0f, 50}, 0.0f, 0.08f, 1);
    c.Emplace<CCmdCallFunction>(MakeDelegator(&rule, &Rule::Apply, g), 0.03f);
    c.Emplace<CCmdLogMessage>("The slime takes 12 damage.", 0.05f);
    c.Emplace<CCmdWait>(0.1f, true);
  }
  c.Start();
}

void BM_CommandSequences(benchmark::State& state) {
  std::vector<CCommandController> sequences(kSequences);
  std::vector<Sprite> sprites(kSequences);
  Rule rule;
  for (int i = 0; i < kSequences; ++i) Build(sequences[i], sprites[i], rule);
  // Start the sequences at different points, as actions begun on different frames are.
  for (int i = 0; i < kSequences; ++i) {
    for (int f = 0; f < i % 30; ++f) sequences[i].Update(kCommandFrame);
  }
  MessageLog& log = MessageLog::getInstance();
  for (auto _ : state) {
    for (int i = 0; i < kSequences; ++i) {
      sequences[i].Update(kCommandFrame);
      if (sequences[i].IsFinished()) Build(sequences[i], sprites[i], rule);
    }
    if (log.GetLines().size() > 4096) log.Clear();
  }
  benchmark::DoNotOptimize(rule.applied);
  log.Clear();
  state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_CommandSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
