/*
 * Keeps strings under byte-string keys in a compressed prefix tree and answers prefix queries from
 * it. Find does the descent for both sides: Insert reads from its result whether to split an edge,
 * attach a child or fill a node, and FindByPrefix which subtree to collect. Register puts a
 * category byte and a position byte before the text it inserts; QueryForCategory filters on the
 * first and strips both. A node owns its first child and its next sibling, so a whole level hangs
 * on one chain.
 */
#include "game/dictionaries/autocompletetree.h"

#include <algorithm>

#include "vx/text/encoding.h"

namespace {

using Node = AutoCompleteTree::Node;

constexpr uint8_t kNotALeadByte = 255;  // Utf8SequenceLength of a continuation byte

// Frees a chain of nodes without recursion: long sibling chains and deep
// keys must not exhaust the stack.
void freeNodes(std::unique_ptr<Node> first) {
  std::vector<std::unique_ptr<Node>> pending;
  if (first) pending.push_back(std::move(first));
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    // Both links are moved out before the node dies at the end of the pass, so its destructor
    // finds them null and does not recurse.
    if (node->firstChild) pending.push_back(std::move(node->firstChild));
    if (node->nextSibling) pending.push_back(std::move(node->nextSibling));
  }
}

std::unique_ptr<Node> makeNode(std::string_view label, std::string_view value) {
  auto node = std::make_unique<Node>();
  node->label.assign(label);
  node->value.assign(value);
  // An empty value still counts as stored, so presence is kept in this flag and not read from the
  // string.
  node->hasValue = true;
  return node;
}

}  // namespace

AutoCompleteTree& AutoCompleteTree::getInstance() {
  static AutoCompleteTree tree;
  return tree;
}

AutoCompleteTree::AutoCompleteTree() : root_(std::make_unique<Node>()) {}

AutoCompleteTree::~AutoCompleteTree() { Clear(); }

void AutoCompleteTree::Clear() {
  // The root itself stays, because Find follows root_ without a null check.
  freeNodes(std::move(root_->firstChild));
  root_->value.clear();
  root_->hasValue = false;
  count_ = 0;
}

// With the single edge "car" in the tree, "cat" gives {2, 2, car node}, "car" gives {3, 0, car
// node} and "dog" gives {0, 0, root}. The node comes back mutable although the method is const;
// Insert depends on that.
AutoCompleteTree::FindResult AutoCompleteTree::Find(std::string_view key) const {
  Node* node = root_.get();
  size_t p = 0;
  for (;;) {
    if (!node->firstChild || p >= key.size()) return {p, 0, node};
    Node* child = node->firstChild.get();
    while (child && (child->label.empty() || child->label[0] != key[p])) child = child->nextSibling.get();
    if (!child) return {p, 0, node};
    // Byte 0 was already compared when the child was chosen.
    size_t i = 1;
    for (;; ++i) {
      if (i == child->label.size()) break;  // the whole edge matched
      // The end of the key is tested first, so key[p + i] is not read past it.
      if (p + i == key.size() || child->label[i] != key[p + i]) return {p + i, i, child};
    }
    if (p + i >= key.size()) return {p + i, 0, child};
    node = child;
    p += i;
  }
}

bool AutoCompleteTree::Insert(std::string_view key, std::string_view value) {
  const FindResult found = Find(key);
  Node* x = found.node;
  if (found.inEdge > 0) {
    // Split the edge: the rest of it, with x's value and children, becomes
    // x's only child.
    auto rest = std::make_unique<Node>();
    // The node keeps its place in the parent's chain and only the upper part of its label.
    // Inserting "cat" beside "car" shortens the node to "ca", with the children "t" and then "r".
    rest->label = x->label.substr(found.inEdge);
    rest->value = std::move(x->value);
    rest->hasValue = x->hasValue;
    rest->firstChild = std::move(x->firstChild);
    x->label.resize(found.inEdge);
    x->value.clear();
    x->hasValue = false;
    if (found.matched < key.size()) {
      std::unique_ptr<Node> added = makeNode(key.substr(found.matched), value);
      added->nextSibling = std::move(rest);
      x->firstChild = std::move(added);
    } else {
      x->firstChild = std::move(rest);
      x->value.assign(value);
      x->hasValue = true;
    }
  } else if (found.matched < key.size()) {
    std::unique_ptr<Node> added = makeNode(key.substr(found.matched), value);
    added->nextSibling = std::move(x->firstChild);
    x->firstChild = std::move(added);
  } else {
    // A node left by a split has no value, so its key can still be filled here; only a key with a
    // value is refused, before the count changes.
    if (x->hasValue) return false;
    x->value.assign(value);
    x->hasValue = true;
  }
  ++count_;
  return true;
}

std::vector<std::string> AutoCompleteTree::FindByPrefix(std::string_view prefix) const {
  std::vector<std::string> values;
  const FindResult found = Find(prefix);
  // The prefix may end inside an edge: "c" matches one byte of "car", and everything from that
  // node down still starts with it.
  if (found.matched != prefix.size()) return values;
  if (found.node->hasValue) values.push_back(found.node->value);
  std::vector<const Node*> pending;
  // Only the children are followed. The siblings of the found node belong to other prefixes.
  if (found.node->firstChild) pending.push_back(found.node->firstChild.get());
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node->hasValue) values.push_back(node->value);
    if (node->nextSibling) pending.push_back(node->nextSibling.get());
    if (node->firstChild) pending.push_back(node->firstChild.get());
  }
  std::sort(values.begin(), values.end());  // char_traits<char> compares bytes as unsigned
  return values;
}

void AutoCompleteTree::Register(int32_t category, int32_t position, std::string_view key, std::string_view text) {
  std::string value;
  value.reserve(text.size() + 2);
  // Category and position keep their low 8 bits; position 256 is stored as 0.
  value += static_cast<char>(static_cast<uint8_t>(category));
  value += static_cast<char>(static_cast<uint8_t>(position));
  value.append(text);
  if (!key.empty()) {
    const uint8_t length = Utf8SequenceLength(static_cast<uint8_t>(key[0]));
    if (length != kNotALeadByte) {
      // The search covers the key's whole first character, cut to the key's length when its last
      // bytes are missing. The position byte is left out of the comparison, so the same text at
      // another position counts as a duplicate.
      for (const std::string& held : FindByPrefix(key.substr(0, std::min<size_t>(length, key.size())))) {
        if (held.size() >= 2 && held[0] == value[0] && std::string_view(held).substr(2) == text) return;
      }
    }
  }
  static_cast<void>(Insert(key, value));
}

void AutoCompleteTree::QueryForCategory(std::string_view prefix, int32_t category, std::vector<std::string>& out) const {
  // The same narrowing as in Register, so categories above 127 compare equal even where char is
  // signed.
  const char wanted = static_cast<char>(static_cast<uint8_t>(category));
  for (const std::string& value : FindByPrefix(prefix)) {
    if (value.size() >= 2 && value[0] == wanted) out.push_back(value.substr(2));
  }
}
