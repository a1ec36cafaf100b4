#pragma once
// Sprite sheets: the description files (JSON, names containing "tps-data")
// that say where each sprite lies in its sheet image. For every sprite the
// atlas keeps its rectangle in normalized coordinates of the sheet, found by
// makeStringId of the sprite's full name: the description file's folder
// followed by the sprite's name ("ui/menu/" + "cursor.png"). The sheet image
// itself is loaded elsewhere, by the id its page records.
//
// One instance for the whole run, used from the main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

struct AtlasPage;

struct AtlasFrame {
  float uvLeft = 0.0f;
  float uvTop = 0.0f;
  float uvRight = 0.0f;
  float uvBottom = 0.0f;
  // The four "source" values of the description, stored unchanged.
  int16_t source[4] = {0, 0, 0, 0};
  // The sprite's source image size ("size").
  int16_t width = 0;
  int16_t height = 0;
  // makeStringId of the full name.
  uint32_t id = 0;
  // Stored rotated in the sheet; recorded, not applied.
  bool rotated = false;
  const AtlasPage* page = nullptr;
};

struct AtlasPage {
  // makeStringId of the sheet image's full name.
  uint32_t imageId = 0;
  int16_t width = 0;
  int16_t height = 0;
  // Allocated once for all the sheet's sprites, so frame addresses stay fixed.
  std::vector<AtlasFrame> frames;
};

class TextureAtlas {
 public:
  // Creates the instance with empty tables when there is none; false only
  // when it cannot be allocated.
  static bool createInstance();
  // Null before createInstance and after destroyInstance.
  static TextureAtlas* getInstance();
  // Clears everything (the names too) and destroys the instance.
  static void destroyInstance();

  TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;
  ~TextureAtlas();

  // Loads every description file the archive system lists (pattern
  // "*tps-data*"), in its order; stops at the first failure and returns
  // false. True also when there is none.
  bool loadAll();
  // Loads one description file by its path in the archives. True when it is
  // loaded now or was already; false, with nothing added, when no archive
  // holds it or its text is not valid JSON.
  bool load(WStringView path);
  // Whether the page of that description file is loaded.
  bool contains(WStringView path) const;
  // The frame of a full-name id, or null. The pointer stays valid until clear.
  const AtlasFrame* findFrame(uint32_t id) const;
  // Drops every page and frame entry; the names list stays.
  void clear();

  // The full names of all loaded sprites (UTF-8), in load order.
  const std::vector<std::string>& getNames() const { return names_; }
  size_t getPageCount() const { return pages_.size(); }
  // The page of a description file's id (makeStringId of its path), or null.
  const AtlasPage* findPage(uint32_t pageId) const;

 private:
  // Ids are hashes already: they serve as their own hash.
  struct IdHash {
    size_t operator()(uint32_t id) const noexcept { return id; }
  };

  std::unordered_map<uint32_t, std::unique_ptr<AtlasPage>, IdHash> pages_;
  std::unordered_map<uint32_t, const AtlasFrame*, IdHash> frames_;
  std::vector<std::string> names_;
};

// The folder prefix of a description file's path: up to and including its
// last separator, backslashes written as '/'. A file at the root of an
// archive has an empty prefix.
WString atlasFolderOf(WStringView path);

}  // namespace vx
