// Identifier hash and UTF-8 decoding throughput, each beside a bare XXH32 over
// the same bytes: the ceiling a pass over the input can reach.
#include <benchmark/benchmark.h>
#include <xxhash.h>

#include <string>

#include "vx/text/encoding.h"

namespace {

// Each input is built once, before the timed loop, and its candidates run over identical bytes, so
// their bytes-per-second rates compare directly. Names go to the identifier hash, two fixed texts
// of about 4 KB to the two decoders, and both kinds to the bare hash, which takes this one seed
// throughout.
constexpr uint32_t kSeed = 0x9E3779B1u;

vx::WString makeName(size_t length) {
  const char16_t alphabet[] = u"abcdefghijklmnopqrstuvwxyz_0123456789/.";
  vx::WString name;
  name.reserve(length);
  // The index depends on i alone, so equal lengths give equal names: i = 0, 1, 2, 3 picks a, h, o,
  // w. The minus 1 keeps the literal's terminating zero out of the 39 choices.
  for (size_t i = 0; i < length; ++i) name += alphabet[(i * 7 + i / 3) % (std::size(alphabet) - 1)];
  return name;
}

// Appends whole pieces only, so no multi-byte character is cut and the result may fall short of
// size: the 63-byte ASCII sentence fits 65 times, 4095 bytes. The piece must not be empty, or the
// loop would never end.
std::string repeatToSize(const std::string& piece, size_t size) {
  std::string text;
  while (text.size() + piece.size() <= size) text += piece;
  return text;
}

const std::string& asciiText() {
  static const std::string text =
      repeatToSize("The party descends to the ninth floor and rests by the stairs. ", 4096);
  return text;
}

// Kana, kanji, full-width punctuation and some ASCII.
const std::string& japaneseText() {
  static const std::string text = repeatToSize(
      vx::wideToUtf8(u"\u5730\u4E0B9\u968E\u306B\u5230\u7740\u3057\u305F\u3002"
                     u"\u968E\u6BB5\u306E\u305D\u3070\u3067\u4F11\u3080\uFF01 HP 120/120 "),
      4096);
  return text;
}

void BM_MakeStringId(benchmark::State& state) {
  const vx::WString name = makeName(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vx::makeStringId(name));
  // Length counts UTF-16 units, two bytes each: Arg(8) is 16 bytes an iteration.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(name.size() * sizeof(char16_t)));
}
BENCHMARK(BM_MakeStringId)->Arg(8)->Arg(256)->Arg(4096);

void BM_Xxh32OverName(benchmark::State& state) {
  const vx::WString name = makeName(static_cast<size_t>(state.range(0)));
  const size_t size = name.size() * sizeof(char16_t);
  for (auto _ : state) benchmark::DoNotOptimize(XXH32(name.data(), size, kSeed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_Xxh32OverName)->Arg(8)->Arg(256)->Arg(4096);

void utf8ToWide(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // A new string every iteration, so its construction and destruction are timed too.
    vx::WString wide = vx::utf8ToWide(text);
    benchmark::DoNotOptimize(wide.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void convertUtf8ToUtf16(benchmark::State& state, const std::string& text) {
  // Lives outside the loop, so every iteration writes to the same string object.
  vx::WString wide;
  for (auto _ : state) {
    ConvertUtf8ToUtf16(text, wide);
    benchmark::DoNotOptimize(wide.data());
  }
  // Counts the UTF-8 bytes read, not the UTF-16 written, to match the bare hash's rate.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void xxh32OverText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(XXH32(text.data(), text.size(), kSeed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Utf8ToWide_Ascii(benchmark::State& state) { utf8ToWide(state, asciiText()); }
void BM_Utf8ToWide_Japanese(benchmark::State& state) { utf8ToWide(state, japaneseText()); }
void BM_ConvertUtf8ToUtf16_Ascii(benchmark::State& state) { convertUtf8ToUtf16(state, asciiText()); }
void BM_ConvertUtf8ToUtf16_Japanese(benchmark::State& state) { convertUtf8ToUtf16(state, japaneseText()); }
void BM_Xxh32OverText_Ascii(benchmark::State& state) { xxh32OverText(state, asciiText()); }
void BM_Xxh32OverText_Japanese(benchmark::State& state) { xxh32OverText(state, japaneseText()); }

BENCHMARK(BM_Utf8ToWide_Ascii);
BENCHMARK(BM_ConvertUtf8ToUtf16_Ascii);
BENCHMARK(BM_Xxh32OverText_Ascii);
BENCHMARK(BM_Utf8ToWide_Japanese);
BENCHMARK(BM_ConvertUtf8ToUtf16_Japanese);
BENCHMARK(BM_Xxh32OverText_Japanese);

}  // namespace
