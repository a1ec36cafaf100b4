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
#include <random>
#include <string>
#include <vector>

#include "game/files/archiveformat.h"
#include "game/files/archivewriter.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"

namespace {

constexpr size_t kEntriesPerArchive = 50000;
constexpr size_t kPackedSize = 4u << 20;
constexpr size_t kTextKeys = 20000;

// A temporary run folder holding the archives, removed at exit.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orrin-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void put(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The stored (zstd) bytes of the packed entry, exactly as the reader reads them.
  std::string packedFrame;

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

// The stored bytes of `name` in an archive made by archiveOf.
std::string storedBytes(const std::string& archive, std::string_view name) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(archive.data());
  const ArchiveHeader header = decodeArchiveHeader(bytes);
  ArchiveIndex index;
  std::string error;
  if (!index.parse(std::vector<uint8_t>(bytes, bytes + header.indexSize), error)) std::abort();
  const int64_t at = index.find(name);
  if (at < 0) std::abort();
  const ArchiveIndexEntry& entry = index.entry(static_cast<size_t>(at));
  if (!entry.isPacked()) std::abort();
  return archive.substr(entry.dataOffset, entry.storedSize);
}

std::string archiveOf(std::vector<ArchiveMember> members, const FileListNames& list) {
  std::string listBytes, archive, error;
  if (!writeFileList(list, listBytes, error)) std::abort();
  members.push_back({"filelist.dat", listBytes, false});
  if (!writeArchive(members, 3, archive, error)) std::abort();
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
  static RunFolder* f = [] {
    auto* run = new RunFolder();
    // 33 archives of 50,000 small members, each listed once.
    std::vector<ArchiveMember> members;
    FileListNames list;
    for (size_t i = 0; i < kEntriesPerArchive - 1; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%05zu.bin", i);
      members.push_back({name, std::to_string(i), false});
      list.topLevel.push_back(name);
    }
    const std::string big = archiveOf(members, list);
    for (const char* archive : kArchiveNames) run->put(std::string("data/default/") + archive, big);
    // The packed entry lives in its own extension folder's se.snd.
    const std::string se = archiveOf({{"packed.bin", packableBytes(kPackedSize), true}}, {{"packed.bin"}, {}});
    run->put("1_01/data/default/se.snd", se);
    run->packedFrame = storedBytes(se, "packed.bin");
    return run;
  }();
  return *f;
}

void mountAll() {
  FileSystem& fs = FileSystem::Instance();
  fs.finalize();
  addStandardMounts(fs, 0, false);
  if (!fs.createMountFileList()) std::abort();
}

void BM_CreateMountFileList(benchmark::State& state) {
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
  InsideRunFolder inside(folder());
  mountAll();
  std::vector<uint8_t> out(kPackedSize);
  for (auto _ : state) {
    FileReader reader;
    if (!reader.open(FileGroup::Se, 0)) std::abort();
    benchmark::DoNotOptimize(reader.read(out.data(), static_cast<uint32_t>(out.size())));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPackedSize));
}
BENCHMARK(BM_FileReaderReadPacked)->Unit(benchmark::kMillisecond);

// The frame the reader benchmark reads, decompressed by zstd alone.
void BM_ZstdDecompressAlone(benchmark::State& state) {
  const std::string& frame = folder().packedFrame;
  std::vector<uint8_t> out(kPackedSize);
  for (auto _ : state) {
    const size_t n = ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size());
    if (n != kPackedSize) std::abort();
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
    if (!pool.load(bytes.data(), bytes.size(), hash)) std::abort();
    benchmark::DoNotOptimize(pool.find(HashFnv1String("const_g_pszSampleMessage_7"), 0));
  }
  state.counters["keys"] = double(kTextKeys);
}
BENCHMARK(BM_TextPoolLoad)->Unit(benchmark::kMillisecond);

}  // namespace
