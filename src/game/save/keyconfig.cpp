/*
 * Turns the key bindings into JSON text and back, and supplies their defaults. Constant tables
 * give each game key and pad button its name and number. The maps built from them and from the
 * engine's key names lead back from a name to its number. WriteJson passes every code through
 * codeName. ReadJson sends the text through the helper checks into local copies and replaces the
 * object's bindings only when no check found a fault. On both ways "None" stands for code -1.
 */
#include "game/save/keyconfig.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/input/keynames.h"
#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "vx/system/json.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

// Indexed by Kind, so the order follows the enum: 0 is the pad, 1 the keyboard. WriteJson and
// FindKind both take the spelling from here, so after a change to a string ReadJson refuses files
// that hold the former one.
constexpr const char* kKindNames[GameKeyConfigSetting::KindCount] = {"GamePad", "Keybord"};

// A row carries no number of its own: its index in kGameKeys is the game key.
struct GameKeyRow {
  const char* name;
  GameKeyConfigSetting::Binding keyboard;
  GameKeyConfigSetting::Binding pad;
};

// Keyboard codes are engine key codes (keynames.h), pad codes the button codes below.
constexpr int16_t kNone = GameKeyConfigSetting::kNoCode;
// Row n belongs to game key n, so the rows keep the order of the GameKey enum. An enum entry
// without a row would leave a null name, from which NameTables cannot build its string key. Game
// keys may share a code: keyboard 43 serves DUNGEON_ATTACK, ADV_NEXT and MENU_OK. Only
// DUNGEON_FOOT_STEPPING has two codes by default, pad 5 and 4, which are eLK_B and eLK_A below.
constexpr GameKeyRow kGameKeys[GameKeyConfigSetting::kGameKeyCount] = {
    {"DUNGEON_MOVE_UP", {120, kNone}, {0, kNone}},
    {"DUNGEON_MOVE_DOWN", {125, kNone}, {1, kNone}},
    {"DUNGEON_MOVE_LEFT", {122, kNone}, {3, kNone}},
    {"DUNGEON_MOVE_RIGHT", {123, kNone}, {2, kNone}},
    {"DUNGEON_ATTACK", {43, kNone}, {5, kNone}},
    {"DUNGEON_DASH", {44, kNone}, {4, kNone}},
    {"DUNGEON_CROSS_MENU", {29, kNone}, {6, kNone}},
    {"DUNGEON_DIRECTION_SWITCH", {45, kNone}, {7, kNone}},
    {"DUNGEON_BARRAGE_SHOT", {31, kNone}, {11, kNone}},
    {"DUNGEON_BARRAGE_SWITCH", {30, kNone}, {13, kNone}},
    {"DUNGEON_INSTANT_DASH", {32, kNone}, {10, kNone}},
    {"DUNGEON_OBLIQUE_FIXED", {28, kNone}, {12, kNone}},
    {"DUNGEON_OPTION_MENU", {17, kNone}, {8, kNone}},
    {"DUNGEON_MINIMAP_HIGHLIGHT", {56, kNone}, {9, kNone}},
    {"DUNGEON_FOOT_STEPPING", {14, kNone}, {5, 4}},
    {"ADV_TEXT_SPEED_UP", {121, kNone}, {2, kNone}},
    {"ADV_TEXT_SPEED_DOWN", {126, kNone}, {3, kNone}},
    {"ADV_NEXT", {43, kNone}, {5, kNone}},
    {"ADV_HIDE", {44, kNone}, {4, kNone}},
    {"ADV_AUTO", {56, kNone}, {9, kNone}},
    {"ADV_OPTION", {29, kNone}, {6, kNone}},
    {"ADV_BACK_LOG", {45, kNone}, {7, kNone}},
    {"ADV_SKIP", {32, kNone}, {10, kNone}},
    {"ADV_END_CHAPTER", {17, kNone}, {8, kNone}},
    {"MENU_CURSOR_UP", {120, kNone}, {0, kNone}},
    {"MENU_CURSOR_DOWN", {125, kNone}, {1, kNone}},
    {"MENU_CURSOR_LEFT", {122, kNone}, {3, kNone}},
    {"MENU_CURSOR_RIGHT", {123, kNone}, {2, kNone}},
    {"MENU_OK", {43, kNone}, {5, kNone}},
    {"MENU_CANCEL", {44, kNone}, {4, kNone}},
    {"MENU_TAB_LEFT", {31, kNone}, {11, kNone}},
    {"MENU_TAB_RIGHT", {32, kNone}, {10, kNone}},
    {"MENU_SCROLL_UP", {121, kNone}, {20, kNone}},
    {"MENU_SCROLL_DOWN", {126, kNone}, {21, kNone}},
    {"MENU_FUNCTION_1", {45, kNone}, {7, kNone}},
    {"MENU_FUNCTION_2", {29, kNone}, {6, kNone}},
    {"MENU_FUNCTION_3", {17, kNone}, {8, kNone}},
    {"MENU_FUNCTION_4", {16, kNone}, {9, kNone}},
    {"MENU_FUNCTION_5", {41, kNone}, {14, kNone}},
};

// The index in kPadButtons is the pad code, so moving an entry changes what the codes in kGameKeys
// mean. Right comes before left: eLK_RIGHT is 2 and eLK_LEFT is 3, hence the 3 in the
// DUNGEON_MOVE_LEFT row.
struct PadButton {
  const char* name;  // null: the code has no name and is never stored
  char32_t glyph;
};
// Codes 16..19 are the left stick's directions.
constexpr PadButton kPadButtons[] = {
    {"eLK_UP", 0x21E7},    {"eLK_DOWN", 0x21E9},  {"eLK_RIGHT", 0x21E8}, {"eLK_LEFT", 0x21E6},
    {"eLK_A", 0x24B6},     {"eLK_B", 0x24B7},     {"eLK_X", 0x24CD},     {"eLK_Y", 0x24CE},
    {"eLK_START", 0x24C9}, {"eLK_SELECT", 0x24BA}, {"eLK_R1", 0x3280},   {"eLK_L1", 0x3220},
    {"eLK_R2", 0x3281},    {"eLK_L2", 0x3221},    {"eLK_R3", 0x3282},    {"eLK_L3", 0x3222},
    {nullptr, 0},          {nullptr, 0},          {nullptr, 0},          {nullptr, 0},
    {"eLK_R_UP", 0x21D1},  {"eLK_R_DOWN", 0x21D3}, {"eLK_R_RIGHT", 0x21D2}, {"eLK_R_LEFT", 0x21D0},
};
constexpr int kPadCodeCount = static_cast<int>(std::size(kPadButtons));

// Stored for an empty slot, and also for a code that has no name, so such a code comes back as -1
// after a write and a read.
constexpr const char* kNoneName = "None";

using NameTable = std::unordered_map<std::string, int>;

// The way back from names to indexes. emplace keeps the first entry of a name, so if two codes
// shared a name, the lower one would be found.
struct NameTables {
  NameTable kinds, gameKeys, padButtons, keyboardKeys;
  NameTables() {
    for (int i = 0; i < GameKeyConfigSetting::KindCount; ++i) kinds.emplace(kKindNames[i], i);
    for (int i = 0; i < GameKeyConfigSetting::kGameKeyCount; ++i) gameKeys.emplace(kGameKeys[i].name, i);
    for (int i = 0; i < kPadCodeCount; ++i) {
      // Codes 16 to 19 have a null name, from which no string key can be made. Left out here, they
      // cannot be reached from any name in a file.
      if (kPadButtons[i].name) padButtons.emplace(kPadButtons[i].name, i);
    }
    for (int i = 0; i < Orrin::InputSystem::EngineKeyCount; ++i) {
      keyboardKeys.emplace(Orrin::InputSystem::getKeyName(i), i);
    }
  }
};

// Built once for the process, on first use; constant afterwards.
const NameTables& tables() {
  // A function-local static is initialised once even if several threads make the first call
  // together, and it does not depend on the start-up order of other globals.
  static const NameTables instance;
  return instance;
}

// The map is keyed by std::string, so the view is copied for the look-up. The -1 for an unknown
// name equals kNoCode; a caller that also accepts "None" has to tell the two apart, as
// readBindings does.
int find(const NameTable& table, std::string_view name) {
  const auto it = table.find(std::string(name));
  return it == table.end() ? -1 : it->second;
}

std::string utf8(char32_t c) {
  std::string out;
  EncodeUtf8CodePoint(out, static_cast<uint32_t>(c));
  return out;
}

// Any kind but GamePad is taken as the keyboard. A null name, as for pad code -1 or 17, becomes
// "None", so WriteJson has a string for every slot.
const char* codeName(int kind, int code) {
  const char* name = kind == GameKeyConfigSetting::GamePad ? GameKeyConfigSetting::GetPadButtonName(code)
                                                           : Orrin::InputSystem::getKeyName(code);
  return name ? name : kNoneName;
}

// The members the file holds besides "KeyConfig", with the one value the
// game writes for each.
struct FixedMember {
  const char* name;
  int value;
};
// The values follow the constants: 39, 2 and 2. fixedMemberFault wants an exact match, so adding a
// game key makes ReadJson refuse the files written with 39.
constexpr FixedMember kFixedMembers[] = {
    {"GameKeysMaxCount", GameKeyConfigSetting::kGameKeyCount},
    {"KeyCombinationMax", GameKeyConfigSetting::kCodesPerBinding},
    {"KeyConfigType_Max", GameKeyConfigSetting::KindCount},
};
constexpr const char* kDeadZoneMember = "GamePadStickDeadZone";
constexpr const char* kConfigMember = "KeyConfig";
// A dead zone is a fraction of the stick's travel.
constexpr double kDeadZoneMax = 1.0;

// JSON text of a value for a log line, cut short when long.
std::string shown(const vx::json::Value& v) {
  constexpr size_t kShown = 40;
  std::string text = vx::json::dump(v);
  // A text of 41 bytes becomes 40 bytes and three dots, so one large value cannot flood the log
  // line.
  if (text.size() > kShown) {
    text.resize(kShown);
    text += "...";
  }
  return text;
}

// The bindings a "KeyConfig" object gives; on the first value no save holds,
// `fault` names it and the reading stops.
void readBindings(const vx::json::Value& config, std::array<GameKeyConfigSetting::Bindings, 2>& out,
                  std::string& fault) {
  // The fill matters because code 0 is a real button (eLK_UP): a game key the file leaves out has
  // to end as -1, not as the zero of a value-initialised array.
  for (GameKeyConfigSetting::Bindings& kind : out) kind.fill({kNone, kNone});
  for (const auto& [kindName, keys] : vx::json::objectItems(config)) {
    const std::string at = std::string("\"") + kConfigMember + "\".\"" + kindName + "\"";
    const int kind = GameKeyConfigSetting::FindKind(kindName);
    if (kind < 0) {
      fault = at + " is no binding kind";
      return;
    }
    if (!keys.is_object()) {
      fault = at + " is " + shown(keys) + ", not an object";
      return;
    }
    for (const auto& [keyName, codes] : vx::json::objectItems(keys)) {
      const std::string key = at + ".\"" + keyName + "\"";
      const int gameKey = GameKeyConfigSetting::FindGameKey(keyName);
      if (gameKey < 0) {
        fault = key + " is no game key";
        return;
      }
      // The type is tested first, so the size is asked only of an array, and the exact size keeps
      // both element reads below within it. A single code therefore still needs its second name,
      // as in ["eLK_B","None"].
      if (!codes.is_array() || vx::json::arrayItems(codes).size() != GameKeyConfigSetting::kCodesPerBinding) {
        fault = key + " is " + shown(codes) + ", not an array of two names";
        return;
      }
      for (int i = 0; i < GameKeyConfigSetting::kCodesPerBinding; ++i) {
        const vx::json::Value& element = vx::json::element(codes, static_cast<size_t>(i));
        const std::string& name = vx::json::stringValue(element);
        const int code = !element.is_string()   ? kNone
                         : name == kNoneName    ? kNone
                         : kind == GameKeyConfigSetting::GamePad ? GameKeyConfigSetting::FindPadButton(name)
                                                                 : GameKeyConfigSetting::FindKeyboardKey(name);
        // A code of -1 alone does not show a fault, since both "None" and an unknown name give it;
        // the name decides. "eLK_B" under "Keybord" is looked up among the keyboard names, not the
        // pad's.
        if (!element.is_string() || (code < 0 && name != kNoneName)) {
          fault = key + "[" + std::to_string(i) + "] is " + shown(element) + ", which names no " +
                  (kind == GameKeyConfigSetting::GamePad ? "pad button" : "key");
          return;
        }
        // The result is filled as the reading goes, so after a later fault it holds part of the
        // file. The caller must then drop it, as ReadJson does.
        out[static_cast<size_t>(kind)][static_cast<size_t>(gameKey)][static_cast<size_t>(i)] =
            static_cast<int16_t>(code);
      }
    }
  }
}

// The dead zone the file gives (none: `kept`); `fault` names a value outside 0..1.
double readDeadZone(const vx::json::Value& root, double kept, std::string& fault) {
  const vx::json::Value& v = vx::json::member(root, kDeadZoneMember);
  // A null can mean an absent member or a stored null. Absent keeps the old dead zone; a stored
  // null goes on and is refused as no number.
  if (v.is_null() && !root.contains(kDeadZoneMember)) return kept;
  const double value = vx::json::numberValue(v);
  // The negated range test also refuses a NaN, for which both comparisons are false. The ends
  // belong to the range: 0 and 1 pass, 1.01 does not.
  if (!v.is_number() || !(value >= 0.0 && value <= kDeadZoneMax)) {
    fault = std::string("\"") + kDeadZoneMember + "\" is " + shown(v) + ", not a number from 0 to 1";
    return kept;
  }
  return value;
}

// The first member that is no member of the file, or holds another value than the game writes.
std::string fixedMemberFault(const vx::json::Value& root) {
  // Only members that are present are checked, so a file without one of the counts still passes.
  for (const auto& member : vx::json::objectItems(root)) {
    const std::string& name = member.first;
    const vx::json::Value& value = member.second;
    if (name == kConfigMember || name == kDeadZoneMember) continue;
    const auto fixed = std::find_if(std::begin(kFixedMembers), std::end(kFixedMembers),
                                    [&name](const FixedMember& m) { return name == m.name; });
    if (fixed == std::end(kFixedMembers)) return "\"" + name + "\" is no member of the file";
    // A "GameKeysMaxCount" of 38 gives the fault: "GameKeysMaxCount" is 38, not 39.
    if (!value.is_number_integer() || vx::json::intValue(value) != fixed->value) {
      return "\"" + name + "\" is " + shown(value) + ", not " + std::to_string(fixed->value);
    }
  }
  return {};
}

}  // namespace

// Asking for the tables here has them built by the time the first object exists, rather than in
// the middle of a later look-up.
GameKeyConfigSetting::GameKeyConfigSetting() {
  static_cast<void>(tables());
  ResetToDefaults();
}

void GameKeyConfigSetting::ResetToDefaults() {
  GetDefaultBindings(GamePad, bindings_[GamePad]);
  GetDefaultBindings(Keyboard, bindings_[Keyboard]);
  stickDeadZone = kDefaultStickDeadZone;
}

// Writes all 39 entries whatever the kind, so nothing the caller had in the array remains.
void GameKeyConfigSetting::GetDefaultBindings(int kind, Bindings& out) {
  for (int key = 0; key < kGameKeyCount; ++key) {
    if (kind == GamePad) {
      out[key] = kGameKeys[key].pad;
    } else if (kind == Keyboard) {
      out[key] = kGameKeys[key].keyboard;
    } else {
      out[key] = {kNoCode, kNoCode};
    }
  }
}

bool GameKeyConfigSetting::ReadJson(std::string_view text, std::string_view source) {
  // The game writes its text alone: bytes after a zero byte are no part of it.
  if (const size_t end = text.find('\0'); end != std::string_view::npos) {
    // The count includes the zero byte itself: a text of 100 bytes with its first zero at index 90
    // is reported with 10.
    VX_LOG_WARNING << source << " has " << text.size() - end << " bytes after its record; the key bindings stay as "
                   << "they were and the file as it is.";
    return false;
  }
  std::string error;
  const vx::json::Value root = vx::json::parse(text, &error);
  if (root.is_null()) {
    VX_LOG_WARNING << source << " is not JSON (" << error << "); the key bindings stay as they were.";
    return false;
  }
  const vx::json::Value& config = vx::json::member(root, kConfigMember);
  if (!config.is_object()) {
    // Replacing every binding by nothing would leave the game without input.
    VX_LOG_WARNING << source << " holds no \"KeyConfig\" object; the key bindings stay as they were.";
    return false;
  }
  // A value the game never writes is named, and nothing of the file is used.
  std::string fault = fixedMemberFault(root);
  // Bindings are gathered here and not in bindings_, so a fault at the last key leaves the current
  // ones whole.
  std::array<Bindings, KindCount> read{};
  if (fault.empty()) readBindings(config, read, fault);
  // Each check runs only while the fault is empty, so the log names the first one found: fixed
  // members, then bindings, then the dead zone.
  const double deadZone = fault.empty() ? readDeadZone(root, stickDeadZone, fault) : stickDeadZone;
  if (!fault.empty()) {
    VX_LOG_WARNING << source << ": " << fault << "; the key bindings stay as they were and the file as it is.";
    return false;
  }
  bindings_ = read;
  stickDeadZone = deadZone;
  return true;
}

// Every game key of both kinds is written, unbound ones too, because ReadJson unbinds whatever the
// text leaves out.
std::string GameKeyConfigSetting::WriteJson() const {
  vx::json::Object config;
  for (int kind = 0; kind < KindCount; ++kind) {
    vx::json::Object keys;
    for (int key = 0; key < kGameKeyCount; ++key) {
      const Binding& b = bindings_[kind][key];
      // The default pad binding of DUNGEON_ATTACK, {5, -1}, becomes ["eLK_B","None"].
      keys[kGameKeys[key].name] = vx::json::Array{codeName(kind, b[0]), codeName(kind, b[1])};
    }
    config[kKindNames[kind]] = std::move(keys);
  }
  vx::json::Object root;
  root["GameKeysMaxCount"] = kGameKeyCount;
  root["GamePadStickDeadZone"] = stickDeadZone;
  root["KeyCombinationMax"] = kCodesPerBinding;
  root["KeyConfig"] = std::move(config);
  root["KeyConfigType_Max"] = static_cast<int>(KindCount);
  return vx::json::dump(vx::json::Value(std::move(root)));
}

const char* GameKeyConfigSetting::GetGameKeyName(int gameKey) {
  return gameKey >= 0 && gameKey < kGameKeyCount ? kGameKeys[gameKey].name : nullptr;
}

// The range is tested here because GetGameKeyGlyph only adds: key 38 gives 0x1F326, and 39 would
// give a code point that belongs to no game key.
std::string GameKeyConfigSetting::GetGameKeyGlyphText(int gameKey) {
  return gameKey >= 0 && gameKey < kGameKeyCount ? utf8(GetGameKeyGlyph(gameKey)) : std::string();
}

const char* GameKeyConfigSetting::GetGameKeyLabelKey(int gameKey) {
  // The label keys are the game keys' names behind a common prefix, kept in
  // the text table as "GameKeyLabel_<name>".
  static const std::array<std::string, kGameKeyCount> keys = [] {
    std::array<std::string, kGameKeyCount> out;
    for (int i = 0; i < kGameKeyCount; ++i) out[i] = std::string("GameKeyLabel_") + kGameKeys[i].name;
    return out;
  }();
  // The strings live in a static array that is not changed after it is built, so the pointer stays
  // valid while the program runs.
  return gameKey >= 0 && gameKey < kGameKeyCount ? keys[gameKey].c_str() : nullptr;
}

std::optional<std::string> GameKeyConfigSetting::GetGameKeyLabel(int gameKey) {
  const char* key = GetGameKeyLabelKey(gameKey);
  if (key == nullptr) return std::nullopt;
  return std::string(GetConstText(HashFnv1String(key)));
}

const char* GameKeyConfigSetting::GetPadButtonName(int code) {
  return code >= 0 && code < kPadCodeCount ? kPadButtons[code].name : nullptr;
}

std::string GameKeyConfigSetting::GetPadButtonGlyph(int code) {
  // The name test covers both the range and the unnamed codes, so the table is indexed below only
  // with a code from 0 to 23 that has a glyph.
  if (GetPadButtonName(code) == nullptr) return kNoGlyph;
  return utf8(kPadButtons[code].glyph);
}

const char* GameKeyConfigSetting::GetKindName(int kind) {
  return kind >= 0 && kind < KindCount ? kKindNames[kind] : nullptr;
}

// The four look-ups differ only in their table, so a name of one sort is unknown to the others:
// FindPadButton("MENU_OK") is -1.
int GameKeyConfigSetting::FindKind(std::string_view name) { return find(tables().kinds, name); }
int GameKeyConfigSetting::FindGameKey(std::string_view name) { return find(tables().gameKeys, name); }
int GameKeyConfigSetting::FindPadButton(std::string_view name) { return find(tables().padButtons, name); }
int GameKeyConfigSetting::FindKeyboardKey(std::string_view name) { return find(tables().keyboardKeys, name); }
