/*
 * Turns sheet description files from the archives into two lookup tables, one of pages by the id
 * of the description file's path and one of sprites by the id of their full name. A page owns its
 * frames, while the sprite table only points into them, so a frame lives as long as its page.
 * Loading everything is a loop over the single-file load, which skips a path already present.
 */
#include "vx/rendering/textureatlas.h"

#include <new>

#include "vx/archive/archivesystem.h"
#include "vx/system/json.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace vx {

namespace {

TextureAtlas* gTextureAtlas = nullptr;

constexpr size_t kInitialBuckets = 8;

// The value is narrowed to 16 bits, so only -32768 to 32767 comes through unchanged.
int16_t shortAt(const json::Value& array, size_t index) {
  return static_cast<int16_t>(json::intValue(json::element(array, index)));
}

}  // namespace

bool TextureAtlas::createInstance() {
  if (gTextureAtlas != nullptr) return true;
  gTextureAtlas = new (std::nothrow) TextureAtlas();
  return gTextureAtlas != nullptr;
}

TextureAtlas* TextureAtlas::getInstance() { return gTextureAtlas; }

void TextureAtlas::destroyInstance() {
  // The slot is emptied first, so getInstance already returns null while the destructor runs.
  TextureAtlas* atlas = gTextureAtlas;
  gTextureAtlas = nullptr;
  delete atlas;
}

TextureAtlas::TextureAtlas() : pages_(kInitialBuckets), frames_(kInitialBuckets) {
  pages_.max_load_factor(1.0f);
  frames_.max_load_factor(1.0f);
}

TextureAtlas::~TextureAtlas() {
  clear();
  names_.clear();
}

WString atlasFolderOf(WStringView path) {
  const WString slashed = toSlashPath(path);
  const size_t last = slashed.rfind(u'/');
  if (last == WString::npos) return {};
  return slashed.substr(0, last + 1);
}

bool TextureAtlas::loadAll() {
  ArchiveSystem* archives = ArchiveSystem::get();
  if (archives == nullptr) return true;
  for (const WString& name : archives->findFiles(u"*tps-data*")) {
    // Files loaded before the failing one stay loaded.
    if (!load(name)) return false;
  }
  return true;
}

bool TextureAtlas::load(WStringView path) {
  const uint32_t pageId = makeStringId(path);
  if (pages_.contains(pageId)) return true;

  ArchiveSystem* archives = ArchiveSystem::get();
  if (archives == nullptr) return false;
  std::shared_ptr<DataStream> stream = archives->openFile(pageId);
  if (!stream) return false;
  const std::string text = stream->readAll();
  stream.reset();

  std::string error;
  const json::Value root = json::parse(text, &error);
  if (!error.empty()) return false;

  const WString folder = atlasFolderOf(path);
  auto page = std::make_unique<AtlasPage>();
  AtlasPage* const target = page.get();
  // Every failure return lies above this line, so a failed load leaves the tables as they were.
  // The page is on the heap, so target stays valid after the move into the map.
  pages_.emplace(pageId, std::move(page));

  const json::Value& meta = json::member(root, "meta");
  target->imageId = makeStringId(folder + utf8ToWide(json::stringValue(json::member(meta, "image"))));
  const json::Value& size = json::member(meta, "size");
  target->width = shortAt(size, 0);
  target->height = shortAt(size, 1);
  // Not validated: a page size of 0 gives non-finite coordinates.
  const float inverseWidth = 1.0f / static_cast<float>(target->width);
  const float inverseHeight = 1.0f / static_cast<float>(target->height);

  const json::Object& members = json::objectItems(json::member(root, "frames"));
  // frames_ keeps addresses of this vector's elements. The loop adds exactly members.size() of
  // them, so the reservation prevents a reallocation that would leave those addresses dangling.
  target->frames.reserve(members.size());
  // Members come in byte order of their names.
  for (const auto& [name, description] : members) {
    const WString fullName = folder + utf8ToWide(name);
    const json::Value& rect = json::member(description, "frame");
    const json::Value& source = json::member(description, "source");
    const json::Value& spriteSize = json::member(description, "size");

    AtlasFrame frame;
    frame.uvLeft = static_cast<float>(json::intValue(json::element(rect, 0))) * inverseWidth;
    frame.uvTop = static_cast<float>(json::intValue(json::element(rect, 1))) * inverseHeight;
    // The rectangle is left, top, width, height, so the far edge is the scaled width plus the near
    // edge. In a sheet 512 wide, left 128 and width 64 give 0.25 and 0.375.
    frame.uvRight = static_cast<float>(json::intValue(json::element(rect, 2))) * inverseWidth + frame.uvLeft;
    frame.uvBottom = static_cast<float>(json::intValue(json::element(rect, 3))) * inverseHeight + frame.uvTop;
    for (size_t i = 0; i < 4; ++i) frame.source[i] = shortAt(source, i);
    frame.width = shortAt(spriteSize, 0);
    frame.height = shortAt(spriteSize, 1);
    frame.id = makeStringId(fullName);
    frame.rotated = json::boolValue(json::member(description, "rotated"));
    frame.page = target;

    target->frames.push_back(frame);
    // The first sprite loaded under an id keeps it.
    frames_.emplace(frame.id, &target->frames.back());
    // A sprite whose id was already taken is still listed here and in its page, though findFrame
    // returns the earlier one.
    names_.push_back(wideToUtf8(fullName));
  }
  return true;
}

bool TextureAtlas::contains(WStringView path) const { return pages_.contains(makeStringId(path)); }

const AtlasFrame* TextureAtlas::findFrame(uint32_t id) const {
  const auto it = frames_.find(id);
  return it == frames_.end() ? nullptr : it->second;
}

const AtlasPage* TextureAtlas::findPage(uint32_t pageId) const {
  const auto it = pages_.find(pageId);
  return it == pages_.end() ? nullptr : it->second.get();
}

void TextureAtlas::clear() {
  // The pointers go before the pages they point into.
  frames_.clear();
  pages_.clear();
}

}  // namespace vx
