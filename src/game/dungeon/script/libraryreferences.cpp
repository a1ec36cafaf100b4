/*
 * Checks a Lua source, without running it, for names such as Item.get_orb that the script
 * libraries do not define. The known names come from a throwaway script state that is built once
 * and then shared by later calls. Each source is first copied with its comments and strings
 * blanked, then searched for the table names, and every unknown name after a dot becomes one line
 * in the caller's list.
 */
#include "game/dungeon/script/libraryreferences.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <set>
#include <string_view>

#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/script/scriptmanager.h"

namespace {

// Used both to collect the published names and to search the source. A name listed here whose
// table no module publishes would make every dotted use of it a problem.
constexpr const char* kReferenceTables[] = {"Dungeon", "GameObj", "Actor", "Item"};

// "Table.name" of every function the modules publish; empty when the state
// cannot be built.
const std::set<std::string>& publishedFunctions() {
  // Built on the first call and kept for the life of the program. That includes a failure: an
  // empty set stays empty, and there is no second attempt.
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    ScriptManager manager;
    for (IScriptCommand* module : {static_cast<IScriptCommand*>(new DungeonCommand(nullptr)),
                                   static_cast<IScriptCommand*>(new GameObjCommand(nullptr)),
                                   static_cast<IScriptCommand*>(new ItemCommand())}) {
      if (!manager.AddCommand(module)) {
        delete module;
        return out;
      }
    }
    if (!manager.Initialize()) return out;
    lua_State* L = manager.GetState();
    for (const char* table : kReferenceTables) {
      lua_getglobal(L, table);
      if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
          // The type test must come first: lua_tostring turns a number key into a string in place,
          // which would confuse the following lua_next.
          if (lua_type(L, -2) == LUA_TSTRING) out.insert(std::string(table) + "." + lua_tostring(L, -2));
          // Drops the value but leaves the key, which lua_next needs to go on.
          lua_pop(L, 1);
        }
      }
      lua_pop(L, 1);
    }
    return out;
  }();
  return names;
}

// The cast matters for bytes above 127, as in UTF-8 text: a negative char is undefined behaviour
// in isalnum.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of a long bracket's opening "[==[" at i (0 when none) and its level.
size_t longBracket(std::string_view text, size_t i, size_t& level) {
  if (i >= text.size() || text[i] != '[') return 0;
  size_t j = i + 1;
  while (j < text.size() && text[j] == '=') ++j;
  if (j >= text.size() || text[j] != '[') return 0;
  // For "[==[" at i = 0, j stops at 3, so the level is 2 and the length 4.
  level = j - i - 1;
  return j - i + 1;
}

// The source with comments and strings blanked (newlines kept, so lines stay).
std::string codeOnly(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  auto blankTo = [&](size_t end) {
    for (; i < end && i < out.size(); ++i) {
      if (out[i] != '\n') out[i] = ' ';
    }
  };
  // A bracket that is never closed runs to the end of the text.
  auto closeOf = [&](size_t from, size_t level) {
    const std::string close = "]" + std::string(level, '=') + "]";
    const size_t at = text.find(close, from);
    return at == std::string_view::npos ? text.size() : at + close.size();
  };
  while (i < text.size()) {
    size_t level = 0;
    if (text.compare(i, 2, "--") == 0) {
      const size_t open = longBracket(text, i + 2, level);
      if (open > 0) {
        blankTo(closeOf(i + 2 + open, level));
      } else {
        const size_t end = text.find('\n', i);
        blankTo(end == std::string_view::npos ? text.size() : end);
      }
    } else if (const size_t open = longBracket(text, i, level); open > 0) {
      // A plain index such as t[1] gives length 0 and does not come here.
      blankTo(closeOf(i + open, level));
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i];
      size_t j = i + 1;
      while (j < text.size() && text[j] != quote && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      // A backslash skips two characters, so j can pass the end of the text. An unclosed string
      // ends at its newline.
      blankTo(std::min(j + 1, text.size()));
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace

// Appends to problems without clearing it; entries follow the table order, then the position in
// the source.
bool CheckLibraryReferences(const char* bytes, size_t size, const std::string& name,
                            std::vector<std::string>& problems) {
  const std::set<std::string>& published = publishedFunctions();
  if (published.empty()) {
    problems.push_back(name + ": the dungeon's script libraries could not be built to check against");
    return false;
  }
  const std::string code = codeOnly(std::string_view(bytes, size));
  bool ok = true;
  for (const char* table : kReferenceTables) {
    const std::string_view word(table);
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + word.size())) {
      // A table of its own, not a field of another or part of a longer name.
      if (at > 0 && (isNameChar(code[at - 1]) || code[at - 1] == '.' || code[at - 1] == ':')) continue;
      size_t i = at + word.size();
      if (i < code.size() && isNameChar(code[i])) continue;
      while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
      // Only dotted access is checked; Item:name and Item["name"] are passed over.
      if (i >= code.size() || code[i] != '.') continue;
      ++i;
      while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
      size_t end = i;
      while (end < code.size() && isNameChar(code[end])) ++end;
      // Spaces around the dot are left out, so "Item . get_orb" is looked up as "Item.get_orb".
      const std::string reference = std::string(word) + "." + code.substr(i, end - i);
      if (published.count(reference) != 0) continue;
      const auto line = 1 + std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n');
      problems.push_back(name + ":" + std::to_string(line) + ": " + reference + " is no function of the " + table +
                         " library");
      ok = false;
    }
  }
  return ok;
}
