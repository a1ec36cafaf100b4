#pragma once
// AutoCompleteTree: the completions the item-name input proposes. Each entry
// of an item's `auto_complete` list pairs a reading (what the player types)
// with a display text; the item database's text loader registers them all at
// start-up, and the name-entry screen asks for the texts of an item category
// whose readings start with what has been typed.
//
// A compressed prefix tree over byte strings (UTF-8 is not decoded): a node's
// key is the concatenation of the edge labels from the root, shared prefixes
// are stored once, and no two children of a node start with the same byte. A
// stored value is the category byte, the entry's position in its list (8
// bits), then the display text. A key holds one value: a second insert of it
// is refused. One tree for the run (Instance); main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AutoCompleteTree {
 public:
  struct Node {
    std::string label;  // the key's part on the edge from the parent
    std::string value;
    std::unique_ptr<Node> firstChild;
    std::unique_ptr<Node> nextSibling;
    bool hasValue = false;
  };
  // Where a search ended: bytes of the key matched, bytes matched of the last
  // edge when the search ended inside it (0 otherwise), and that edge's node
  // (or the node the search stopped at).
  struct FindResult {
    size_t matched = 0;
    size_t inEdge = 0;
    Node* node = nullptr;
  };

  static AutoCompleteTree& getInstance();

  AutoCompleteTree();
  ~AutoCompleteTree();
  AutoCompleteTree(const AutoCompleteTree&) = delete;
  AutoCompleteTree& operator=(const AutoCompleteTree&) = delete;

  FindResult Find(std::string_view key) const;
  // False when the key holds a value already (the value stays).
  bool Insert(std::string_view key, std::string_view value);
  // Every value whose key starts with prefix, sorted by unsigned byte
  // comparison (a proper prefix first); empty when no key does.
  std::vector<std::string> FindByPrefix(std::string_view prefix) const;
  // Adds one `auto_complete` entry of an item category. Nothing is added when
  // the category already has the same text under a reading that starts with
  // the same character as this one, or when the reading holds a value.
  void Register(int32_t category, int32_t position, std::string_view key, std::string_view text);
  // Appends the display texts of the category's values under prefix, in the
  // order of FindByPrefix (by position, then text).
  void QueryForCategory(std::string_view prefix, int32_t category, std::vector<std::string>& out) const;

  uint32_t Count() const { return count_; }
  const Node& Root() const { return *root_; }
  // Frees every node but the root.
  void Clear();

 private:
  std::unique_ptr<Node> root_;
  uint32_t count_ = 0;
};
