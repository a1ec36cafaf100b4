#pragma once
// LibraryAbilityTable: the ability text the library shows per actor type,
// read at start-up from the library archive's first chunk (global list
// "LibraryAbility" of {actor_type, ability}); a later entry for a type
// replaces the earlier text. Main thread only.
#include <string>
#include <unordered_map>

class LuaDataReader;
class ScriptManager;

class LibraryAbilityTable {
 public:
  static LibraryAbilityTable& getInstance();

  void Clear() { abilities_.clear(); }
  void Read(LuaDataReader& reader);
  // Null for a type without a text.
  const std::string* Find(int actorType) const;
  size_t Size() const { return abilities_.size(); }

 private:
  std::unordered_map<int, std::string> abilities_;
};

// Publishes the game enumerations, runs chunk 0 of the library archive and
// reads the list; false (logged) when the chunk is missing or fails.
bool LoadLibraryAbility(ScriptManager& scripts);
// The same over a chunk in memory.
bool LoadLibraryAbilityChunk(ScriptManager& scripts, const std::string& chunk);
