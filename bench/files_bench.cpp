// The game's data files: building the file lists of 33 archives of 50,000
// entries each, reading a 4 MiB packed entry through the file reader beside a
// bare ZSTD_decompress of the same frame, and loading a text pool of 20,000
// keys. The archives are written once into a temporary run folder; each
// benchmark enters it and leaves the working folder and the mounts as it
// found them.
#include <benchmark/benchmark.h>
#include <zstd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/files/archiveformat.h"
#include "game/files/archivewriter.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "support/setup_check.h"

namespace {

constexpr size_t kEntriesPerArchive = 50000;
constexpr size_t kPackedSize = 4u << 20;
constexpr size_t kTextKeys = 20000;

// A temporary run folder holding the archives, removed at exit.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orrin-bench-XXXXXX").string();
    if (!setup.Require(::mkdtemp(pattern.data()) != nullptr, "the temporary run folder could not be made")) return;
    root_ = pattern;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void put(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The stored (zstd) bytes of the packed entry, exactly as the reader reads them.
  std::string packedFrame;
  // Each benchmark asks it before it enters the folder.
  orrin::bench::SetupCheck setup;

 private:
  std::filesystem::path root_;
};

// Inside the run folder for one benchmark: the working folder and the file
// system's mounts are put back when it ends.
class InsideRunFolder {
 public:
  explicit InsideRunFolder(const RunFolder& run) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(run.root());
  }
  ~InsideRunFolder() {
    FileSystem::Instance().finalize();
    std::filesystem::current_path(previous_);
  }
  InsideRunFolder(const InsideRunFolder&) = delete;
  InsideRunFolder& operator=(const InsideRunFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The stored bytes of `name` in an archive made by archiveOf (none, kept in
// `setup`, when it is not there packed).
std::string storedBytes(const std::string& archive, std::string_view name, orrin::bench::SetupCheck& setup) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(archive.data());
  const ArchiveHeader header = decodeArchiveHeader(bytes);
  ArchiveIndex index;
  std::string error;
  if (!setup.Require(index.parse(std::vector<uint8_t>(bytes, bytes + header.indexSize), error),
                     "the bench archive's index did not parse")) {
    return {};
  }
  const int64_t at = index.find(name);
  if (!setup.Require(at >= 0, "the packed entry is not in the bench archive")) return {};
  const ArchiveIndexEntry& entry = index.entry(static_cast<size_t>(at));
  if (!setup.Require(entry.isPacked(), "the bench archive's entry is not packed")) return {};
  return archive.substr(entry.dataOffset, entry.storedSize);
}

// None, kept in `setup`, when the list or the archive could not be written.
std::string archiveOf(std::vector<ArchiveMember> members, const FileListNames& list, orrin::bench::SetupCheck& setup) {
  std::string listBytes, archive, error;
  if (!setup.Require(writeFileList(list, listBytes, error), "the bench archive's file list could not be written")) {
    return {};
  }
  members.push_back({"filelist.dat", listBytes, false});
  if (!setup.Require(writeArchive(members, 3, archive, error), "the bench archive could not be written")) return {};
  return archive;
}

// Text-like bytes that zstd packs about three to one.
std::string packableBytes(size_t size) {
  static const char* words[] = {"stairs ", "floor ", "partner ", "trap ", "orb ", "card ", "shop ", "turn "};
  std::mt19937 gen(11);
  std::string s;
  s.reserve(size + 16);
  while (s.size() < size) {
    s += words[gen() % 8];
    if (gen() % 5 == 0) s += static_cast<char>('0' + gen() % 10);
  }
  s.resize(size);
  return s;
}

RunFolder& folder() {
  // Held by a static owner, so the folder and its 100 MB of archives go at exit.
  static const std::unique_ptr<RunFolder> f = [] {
    auto run = std::make_unique<RunFolder>();
    if (!run->setup.Ok()) return run;
    // 33 archives of 50,000 small members, each listed once.
    std::vector<ArchiveMember> members;
    FileListNames list;
    for (size_t i = 0; i < kEntriesPerArchive - 1; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%05zu.bin", i);
      members.push_back({name, std::to_string(i), false});
      list.topLevel.push_back(name);
    }
    const std::string big = archiveOf(members, list, run->setup);
    for (const char* archive : kArchiveNames) run->put(std::string("data/default/") + archive, big);
    // The packed entry lives in its own extension folder's se.snd.
    const std::string se =
        archiveOf({{"packed.bin", packableBytes(kPackedSize), true}}, {{"packed.bin"}, {}}, run->setup);
    run->put("1_01/data/default/se.snd", se);
    if (run->setup.Ok()) run->packedFrame = storedBytes(se, "packed.bin", run->setup);
    return run;
  }();
  return *f;
}

bool mountAll() {
  FileSystem& fs = FileSystem::Instance();
  fs.finalize();
  addStandardMounts(fs, 0, false);
  return fs.createMountFileList();
}

void BM_CreateMountFileList(benchmark::State& state) {
  if (folder().setup.Failed(state)) return;
  InsideRunFolder inside(folder());
  FileSystem& fs = FileSystem::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    fs.finalize();
    addStandardMounts(fs, 0, false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(fs.createMountFileList());
  }
  state.counters["entries"] = double(kEntriesPerArchive * std::size(kArchiveNames));
}
BENCHMARK(BM_CreateMountFileList)->Unit(benchmark::kMillisecond);

void BM_FileReaderReadPacked(benchmark::State& state) {
  if (folder().setup.Failed(state)) return;
  InsideRunFolder inside(folder());
  if (!mountAll()) {
    state.SkipWithError("the bench archives did not mount");
    return;
  }
  std::vector<uint8_t> out(kPackedSize);
  for (auto _ : state) {
    FileReader reader;
    if (!reader.open(FileGroup::Se, 0)) {
      state.SkipWithError("the packed entry did not open");
      break;
    }
    benchmark::DoNotOptimize(reader.read(out.data(), static_cast<uint32_t>(out.size())));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPackedSize));
}
BENCHMARK(BM_FileReaderReadPacked)->Unit(benchmark::kMillisecond);

// The frame the reader benchmark reads, decompressed by zstd alone.
void BM_ZstdDecompressAlone(benchmark::State& state) {
  if (folder().setup.Failed(state)) return;
  const std::string& frame = folder().packedFrame;
  std::vector<uint8_t> out(kPackedSize);
  for (auto _ : state) {
    const size_t n = ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size());
    if (n != kPackedSize) {
      state.SkipWithError("the frame did not decompress to its size");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPackedSize));
}
BENCHMARK(BM_ZstdDecompressAlone)->Unit(benchmark::kMillisecond);

void BM_TextPoolLoad(benchmark::State& state) {
  std::vector<TextPoolLib::TextEntry> entries;
  for (size_t i = 0; i < kTextKeys; ++i) {
    entries.push_back({"const_g_pszSampleMessage_" + std::to_string(i), {"{0} sees text number " + std::to_string(i) + "."}});
  }
  const std::string bytes = TextPoolLib::packTextPool(entries);
  const auto hash = [](std::string_view key) { return HashFnv1(key.data(), key.size()); };
  for (auto _ : state) {
    TextPoolLib::TextPool pool;
    if (!pool.load(bytes.data(), bytes.size(), hash)) {
      state.SkipWithError("the text pool did not load");
      break;
    }
    benchmark::DoNotOptimize(pool.find(HashFnv1String("const_g_pszSampleMessage_7"), 0));
  }
  state.counters["keys"] = double(kTextKeys);
}
BENCHMARK(BM_TextPoolLoad)->Unit(benchmark::kMillisecond);

}  // namespace
