/*
 * Fills a map of tag records from the global list that a start-up script leaves in Lua, and
 * answers lookups by tag hash. Load takes the script from the start-up entries and LoadChunk from
 * a string, but both open a script scope, publish the UI enumerations, run the script and hand a
 * reader to read(), which rebuilds the map. Lookups end in Find, so FindTag has to hash a tag
 * exactly as read() does.
 */
#include "game/dictionaries/extendfontcharacter.h"

#include "game/dictionaries/startuptables.h"
#include "game/dictionaries/uipictureenums.h"
#include "game/files/filesystem.h"
#include "game/files/textkeyhash.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

constexpr size_t kInitialBuckets = 8;
constexpr const char* kTableName = "ExtendFontCharacterDesc";

// Only the first character counts: "AB" gives 65. Empty text, bytes that do not decode and the
// invalid code point all give 0.
uint32_t firstCodePoint(const std::string& text) {
  if (text.empty()) return 0;
  uint32_t code = 0;
  const uint8_t length = DecodeUtf8CodePoint(code, text.data(), text.data() + text.size());
  return length == 0 || code == kInvalidCodePoint ? 0 : code;
}

}  // namespace

ExtendFontCharacterDesc& ExtendFontCharacterDesc::getInstance() {
  static ExtendFontCharacterDesc instance;
  return instance;
}

ExtendFontCharacterDesc::ExtendFontCharacterDesc() { Clear(); }

void ExtendFontCharacterDesc::Clear() {
  records_.clear();
  records_.max_load_factor(1.0f);
  records_.rehash(kInitialBuckets);
}

bool ExtendFontCharacterDesc::Load(FileId& fileId, ScriptManager& scripts) {
  StartupScriptScope scope(scripts);
  const char* file = kArchiveNames[FileGroup::ExtendFontCharacter];
  if (scope.thread() == nullptr) {
    VX_LOG_ERROR << file << " not read: no script state";
    return false;
  }
  // Published before the script runs, so that it can use the enumerations. The result is dropped:
  // a failure here does not by itself fail the load.
  static_cast<void>(scope.publish(&RegisterUIEnums, "UI enumerations"));
  // Leaving before read() keeps the earlier records when the script cannot be run.
  if (!RunStartupEntries(fileId, scripts, FileGroup::ExtendFontCharacter, 1)) return false;
  scope.holdCollector();
  LuaDataReader reader = StartupReader(scope.thread(), file);
  read(reader);
  return true;
}

bool ExtendFontCharacterDesc::LoadChunk(ScriptManager& scripts, const std::string& chunk) {
  StartupScriptScope scope(scripts);
  const std::string name = gameFileName(FileGroup::ExtendFontCharacter, -1, 0);
  if (scope.thread() == nullptr) return false;
  static_cast<void>(scope.publish(&RegisterUIEnums, "UI enumerations"));
  // In a Lua chunk name the leading "=" makes messages show the rest of the name as it stands.
  if (!scripts.RunChunk(chunk.data(), chunk.size(), ("=" + name).c_str())) return false;
  scope.holdCollector();
  LuaDataReader reader = StartupReader(scope.thread(), name);
  read(reader);
  return true;
}

void ExtendFontCharacterDesc::read(LuaDataReader& r) {
  const int n = r.OpenGlobalList(kTableName);
  // A global that is no table keeps what was there.
  if (lua_istable(r.L, -1)) {
    Clear();
    r.Enter(kTableName);
    r.ForEachRecord(n, [&](int) {
      std::string tag;
      r.Text("tagText", tag);
      // A repeated tag gets its existing record back. Every field is assigned below, so nothing of
      // the earlier element survives.
      Record& record = records_[HashFnv1(tag.data(), tag.size())];
      record.targetFont = r.Integer<int32_t>("target_font", -1);
      record.spriteId = r.Integer<int32_t>("sprite_id", -1);
      // An explicit -1 counts as absent: -1 with sprite_id_xbox 12 gives 12, while sprite_id 0 is
      // kept.
      if (record.spriteId == -1) record.spriteId = r.Integer<int32_t>("sprite_id_xbox", -1);
      std::string character;
      r.Text("character", character);
      record.character = firstCodePoint(character);
    });
    r.Leave();
  }
  r.Pop();
}

// The pointer leads into the map and goes stale at the next Clear or successful reload.
const ExtendFontCharacterDesc::Record* ExtendFontCharacterDesc::Find(uint32_t tagHash) const {
  const auto found = records_.find(tagHash);
  return found == records_.end() ? nullptr : &found->second;
}

const ExtendFontCharacterDesc::Record* ExtendFontCharacterDesc::FindTag(const std::string& tagText) const {
  return Find(HashFnv1(tagText.data(), tagText.size()));
}

int32_t ExtendFontCharacterDesc::FindSprite(uint32_t tagHash) const {
  const Record* record = Find(tagHash);
  return record ? record->spriteId : -1;
}
