#pragma once
// What the game-file fuzzers do with one input, shared with the unit test
// that replays the inputs they found: parse the bytes as an archive index, a
// file list or a text pool and use everything the parser accepted. Broken
// invariants trap, so the fuzzer reports them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/files/archiveformat.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"

namespace orrin::fuzz {

inline void check(bool holds) {
  if (!holds) std::abort();
}

inline void runArchiveIndex(const uint8_t* data, size_t size) {
  ArchiveIndex index;
  std::string error;
  if (!index.parse(std::vector<uint8_t>(data, data + size), error)) {
    check(index.entryCount() == 0 && !error.empty());
    return;
  }
  for (size_t i = 0; i < index.entryCount(); ++i) {
    const std::string name(index.name(i));
    // Only entries whose name gives their stored hash are accepted.
    check(hashFileName(name) == index.entry(i).nameHash);
    const int64_t found = index.find(name, index.entry(i).nameHash);
    check(found >= 0 && found <= static_cast<int64_t>(i));
    index.find(name);
  }
  index.find("filelist.dat");
}

inline void runFileList(const uint8_t* data, size_t size) {
  FileList list;
  std::string error;
  if (!parseFileList(data, size, list, error)) {
    check(list.topLevel.empty() && list.subgroups.empty());
    return;
  }
  const char* begin = reinterpret_cast<const char*>(data);
  auto inside = [&](std::string_view name) {
    check(name.data() >= begin && name.data() + name.size() < begin + size && name.data()[name.size()] == '\0');
  };
  for (std::string_view name : list.topLevel) inside(name);
  for (const auto& subgroup : list.subgroups) {
    for (std::string_view name : subgroup) inside(name);
  }
}

inline void runTextPool(const uint8_t* data, size_t size) {
  TextPoolLib::TextPool pool;
  if (!pool.load(data, size, [](std::string_view key) { return HashFnv1(key.data(), key.size()); })) return;
  for (const TextPoolLib::TextPool::Key& key : pool.keys()) {
    const char* text = pool.find(key.hash, 0);
    check(text != nullptr);
    check(key.entry->texts.empty() ? *text == '\0' : text == key.entry->texts[0].c_str());
  }
}

}  // namespace orrin::fuzz
