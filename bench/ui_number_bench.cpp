// Number labels on a busy screen: 200 grouped labels (nine digits, three
// separator slots) each given a new value every frame. Goal: under 0.2 ms a
// frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/ui/numberlabel.h"

namespace {

using namespace Orrin::UI;

void BM_NumberLabelSetValue200(benchmark::State& state) {
  std::vector<std::unique_ptr<NumberLabel>> labels;
  for (int i = 0; i < 200; ++i) {
    UITextureHandle none;
    labels.push_back(std::make_unique<NumberLabel>(0, none, i % 3, 9, true));
  }
  uint64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    uint64_t value = frame * 7919;
    for (auto& label : labels) {
      label->SetValue(value % 1000000000);
      value += 104729;
    }
    benchmark::DoNotOptimize(labels.front()->Vertices().data());
  }
}
BENCHMARK(BM_NumberLabelSetValue200)->Unit(benchmark::kMicrosecond);

}  // namespace
