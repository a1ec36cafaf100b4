#pragma once
// TextPoolLib::TextPool: every localized text of the game, found by the
// 32-bit hash of its key (textkeyhash.h). The pool is loaded once at start-up
// from one MessagePack file (file 0 of the text group) and read-only
// afterwards; all lookups come from the main thread. It knows nothing of
// languages: the mounts decide which language's file is read.
//
// File format: one MessagePack array with one element per entry; an element
// is [] (empty key, no texts), [key] (no texts) or [key, [text, ...]] with
// further elements ignored. Keys and texts are strings. Texts are kept as
// written, placeholders ("{0}") and inline tags ("</color>") included.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace TextPoolLib {

struct TextEntry {
  std::string key;
  std::vector<std::string> texts;
};

using KeyHashFunction = std::function<uint32_t(std::string_view key)>;

class TextPool {
 public:
  struct Key {
    uint32_t hash;
    const TextEntry* entry;
  };

  TextPool() = default;
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;

  // Replaces the pool with the file's entries, indexing each by the hash of
  // its key up to the first zero byte; of entries with equal hashes the first
  // is the one found. False, with a line saying why, when the bytes are not
  // one complete value of the format; the pool is then left as it was.
  bool load(const void* bytes, size_t count, const KeyHashFunction& hash);

  // Text `index` of the entry with this hash; the empty text when no entry
  // has it or the entry has fewer texts. Valid as long as the pool lives.
  const char* find(uint32_t hash, size_t index) const;

  // Every distinct hash with its entry, in file order of first appearance.
  const std::vector<Key>& keys() const { return keys_; }
  const std::vector<TextEntry>& entries() const { return entries_; }

 private:
  struct Identity {
    size_t operator()(uint32_t h) const { return h; }
  };

  std::vector<TextEntry> entries_;
  std::unordered_map<uint32_t, const TextEntry*, Identity> index_;
  std::vector<Key> keys_;
};

// The file's bytes for these entries, as the text-pool builder writes them:
// [key] for an entry without texts, [key, [texts]] otherwise.
std::string packTextPool(const std::vector<TextEntry>& entries);

// The game's pool: file 0 of the text group read whole through the file
// reader and loaded with HashFnv1 of the keys. Null when the file cannot be
// opened or read (silently) or does not load (with the loader's line).
std::shared_ptr<TextPool> createTextPool();

}  // namespace TextPoolLib
