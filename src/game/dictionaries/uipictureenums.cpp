/*
 * Builds the picture enumerations once, from name tables and numbered series, and exports them as
 * Lua tables in which a member's position is its value. Build() fills a static list on first use;
 * RegisterUIEnums() derives a parallel list of name pointers from it and hands both to the Lua
 * state. Since values come from position alone, inserting, dropping or reordering a member
 * renumbers those behind it. The strings must stay put once built, because the pointer lists refer
 * to their characters.
 */
#include "game/dictionaries/uipictureenums.h"

#include <cstdio>

#include "game/script/luahelpers.h"

namespace Orrin::UI {

namespace {

// The characters of the per-character tables, in publishing order.
const char* const kCharNames[] = {"XFgandrel", "dremola",  "pelk",     "frelka",   "morlevan", "huvel",
                                  "kelvane",   "dolvane",  "nevelisk", "bendrel",  "festrel",  "talvo",
                                  "talvor",    "talvosanta", "talvoswim", "faldune", "brisvane", "lormi",
                                  "dunvelle",  "pellidor", "marvosse", "brimvald", "bramvelle"};
const char* const kFaceNames[] = {"dremola",  "pelk",        "dobrak",     "morlevan", "obrek",     "kelvane",
                                  "dolvane",  "nevelisk",    "bendrel",    "festrel",  "talvo",     "talvo_r",
                                  "talvo_santa", "talvo_swim", "faldune",  "brisvane", "lormi",     "dunvelle",
                                  "pellidor", "marvosse",    "brimvald",   "bramvelle", "bramvelle2"};
// Differs from the face list in one entry: "wallestre" stands where the faces have "brimvald", so
// the two lists cannot be merged.
const char* const kHudNames[] = {"dremola",  "pelk",        "dobrak",     "morlevan",  "obrek",     "kelvane",
                                 "dolvane",  "nevelisk",    "bendrel",    "festrel",   "talvo",     "talvo_r",
                                 "talvo_santa", "talvo_swim", "faldune",  "brisvane",  "lormi",     "dunvelle",
                                 "pellidor", "marvosse",    "wallestre",  "bramvelle", "bramvelle2"};

const char* const kFaceMembers[] = {"BadStatus", "Berserk", "Danger", "Max", "Normal", "Select", "Starve"};
// Build() edits copies of this list by fixed index (7, 9 and 18), so adding, removing or moving a
// name here means checking those offsets.
const char* const kHudMembers[] = {"bar",
                                   "command_commandAccompany",
                                   "command_commandAttack",
                                   "command_commandExplore",
                                   "command_commandStay",
                                   "crossmenuExpFrame1",
                                   "crossmenuExpFrame2",
                                   "dialogFrameDeco1",
                                   "equipExpFrame",
                                   "equipExpFrame2",
                                   "floorFrame",
                                   "floorFrameNoLevel",
                                   "moneyFrame",
                                   "partnerFace",
                                   "partnerHpGauge",
                                   "playerFace",
                                   "playerLevelMin",
                                   "power",
                                   "shot_shot1Large",
                                   "shot_shot2Large",
                                   "shot_shot3Large",
                                   "shot_shot4Large",
                                   "shotFrameMin",
                                   "shotRevolver",
                                   "shotRevolverFrame"};

// The `*` takes the width from the argument ahead of the number. Width is a minimum: 7 at width 3
// gives "007", while 1000 would give "1000" and no longer sort by its number.
std::string Numbered(const char* stem, size_t number, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*zu", width, number);
  return std::string(stem) + buffer;
}

// stem + first .. first + count - 1, zero-padded.
std::vector<std::string> Series(const char* stem, size_t first, size_t count, int width) {
  // Number and position differ when first is not 0: the BossFrossim_ series runs from 001 at
  // position 0 to 051 at position 50.
  std::vector<std::string> out;
  for (size_t i = 0; i < count; ++i) out.push_back(Numbered(stem, first + i, width));
  return out;
}

// A list whose names the data scripts choose: the named leading members,
// then stem + the member's own position up to count. Every stem sorts after
// the named members, so the list stays in order.
std::vector<std::string> Open(std::initializer_list<const char*> named, const char* stem, size_t count) {
  // The count includes the named members. For eUIDictionary, two names and a count of 44 give
  // frame_002 at position 2 up to frame_043 at position 43, so a numbered name tells its own
  // value.
  std::vector<std::string> out(named.begin(), named.end());
  while (out.size() < count) out.push_back(Numbered(stem, out.size(), 3));
  return out;
}

std::vector<UIPictureEnum> Build() {
  std::vector<UIPictureEnum> e;
  e.push_back({"eDictionary_BossFrossim", Series("BossFrossim_", 1, 51, 3)});
  e.push_back({"eDictionary_Grathol", Series("grathol_", 0, 8, 3)});
  e.push_back({"eDictionary_Deviltrent", Series("Deviltrent_", 1, 126, 3)});
  e.push_back({"eDictionary_EvilBoss", Series("EvilBoss_", 0, 64, 3)});
  e.push_back({"eDictionary_GreatGlendroveAngel", Series("GreatGlendroveAngel_", 1, 14, 3)});
  e.push_back({"eDictionary_ZezadePalvorth", Series("ZezadePalvorth_", 0, 16, 3)});
  // Each character gets a table with a single member at position 0, called "body" except for the
  // two names tested here. Wrapping c in std::string compares the text; a bare == would compare
  // pointers.
  for (const char* c : kCharNames) {
    std::string member = "body";
    if (std::string(c) == "frelka") member = "UIChar_dobrak";
    if (std::string(c) == "morlevan") member = "UIChar_morlevan";
    e.push_back({std::string("eUIChar_") + c, {member}});
  }
  e.push_back({"eUIDictionary", Open({"buttonL", "buttonR"}, "frame_", 44)});
  e.push_back({"eUIDictionary_chara", Open({}, "chara_", 58)});
  e.push_back({"eUIDictionary_cond", Open({"Activity", "Amnesia", "Armor"}, "cond_", 56)});
  e.push_back({"eUIDictionary_land", Open({}, "land_", 30)});
  e.push_back({"eUIDictionary_sd", Open({}, "sd_", 154)});
  e.push_back({"eUIDictionary_shot", Open({}, "shot_", 86)});
  e.push_back({"eUIDictionary_trap", Open({"AddTrap", "Blast", "Blow"}, "trap_", 29)});
  e.push_back({"eUIFace", {"empty"}});
  for (const char* c : kFaceNames) {
    e.push_back({std::string("eUIFace_") + c, {std::begin(kFaceMembers), std::end(kFaceMembers)}});
  }
  e.push_back({"eUIHx", Open({}, "hx_", 143)});
  e.push_back({"eUIHx2", Open({}, "hx2_", 287)});
  e.push_back({"eUIVendalMap", Open({}, "map_", 27)});
  for (const char* c : kHudNames) {
    // A fresh copy for each character, so the edits below stay within that character's table.
    std::vector<std::string> members(std::begin(kHudMembers), std::end(kHudMembers));
    const std::string name = c;
    if (name == "nevelisk") {
      // Five more barrage pieces, sorted in after "power".
      const auto power = members.begin() + 18;
      // "power" is at 17, so 18 is the slot right behind it. The double underscore sorts ahead of
      // "shot_shot1Large", which moves from 18 to 23, and the table grows from 25 members to 30.
      members.insert(power, {"shot__shot2Large_a", "shot__shot2Large_b", "shot__shot2Large_c",
                             "shot__shot2Large_d", "shot__shot2Large_e"});
    } else if (name == "bramvelle2") {
      // The erase has to come first: it moves equipExpFrame2 from 9 to 8, which makes 9 the slot
      // behind it for the insert. The table keeps 25 members, and floorFrame and those after it
      // keep their positions.
      members.erase(members.begin() + 7);                        // dialogFrameDeco1
      members.insert(members.begin() + 9, std::string("Extended"));  // after equipExpFrame2
    }
    e.push_back({"eUIHUD_" + name, std::move(members)});
  }
  e.push_back({"eUIItem_icon", Series("", 0, 62, 2)});
  std::vector<std::string> numbers = {"commaLarge", "commaMiddle", "commaSmall", "minusMiddle"};
  for (int d = 0; d < 10; ++d) {
    // Behind the four leading names, digit d takes positions 4 + 3d to 6 + 3d, so num3_middle is 4
    // + 9 + 1 = 14 and plusMiddle ends the list at 34.
    for (const char* size : {"_large", "_middle", "_small"}) numbers.push_back("num" + std::to_string(d) + size);
  }
  numbers.push_back("plusMiddle");
  e.push_back({"eUINumber", std::move(numbers)});
  e.push_back({"eUIRoute", Open({}, "route_", 24)});
  e.push_back({"eUITitle", Open({}, "title_", 60)});
  e.push_back({"eUITrim", Open({"ADV_choiceHover", "ADV_choiceNormal"}, "trim_", 215)});
  e.push_back({"eUITrim2", Open({}, "trim2_", 40)});
  e.push_back({"eUIUntrim", Open({"ADV_talkNext", "HUD_arrow"}, "untrim_", 275)});
  e.push_back({"eUIUntrim2", Open({}, "untrim2_", 26)});
  return e;
}

}  // namespace

const std::vector<UIPictureEnum>& UIPictureEnums() {
  static const std::vector<UIPictureEnum> enums = Build();
  return enums;
}

}  // namespace Orrin::UI

void RegisterUIEnums(lua_State* L) {
  // Pointer lists made once; the names live as long as the tables above.
  static const std::vector<std::vector<const char*>> pointers = [] {
    std::vector<std::vector<const char*>> out;
    // Bound by reference on purpose: pointers taken from a copied enumeration would dangle as soon
    // as the copy was destroyed.
    for (const Orrin::UI::UIPictureEnum& e : Orrin::UI::UIPictureEnums()) {
      std::vector<const char*> names;
      for (const std::string& m : e.members) names.push_back(m.c_str());
      out.push_back(std::move(names));
    }
    return out;
  }();
  const auto& enums = Orrin::UI::UIPictureEnums();
  // One index serves both lists because the pointer lists were made by walking the same
  // enumerations in the same order.
  for (size_t i = 0; i < enums.size(); ++i) {
    LuaExportEnum(L, enums[i].name.c_str(), "Max", static_cast<int>(pointers[i].size()), pointers[i].data());
  }
}
