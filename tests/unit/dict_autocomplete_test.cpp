// The item-name completion tree: edge splits, refused second inserts, the
// per-category query's order, prefixes that leave the tree, and a long random
// run checked against a plain map of every key.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/dictionaries/autocompletetree.h"

namespace {

using Node = AutoCompleteTree::Node;

// The labels of a node's children, in sibling order.
std::vector<std::string> children(const Node& node) {
  // Walks the first child and then the sibling chain. The raw pointers only look; the nodes stay
  // owned by the tree.
  std::vector<std::string> labels;
  for (const Node* child = node.firstChild.get(); child; child = child->nextSibling.get()) labels.push_back(child->label);
  return labels;
}

// The stored form that Register gives an entry: one byte of category, one byte of position, then
// the text. value(5, 2, "Mist Card") is byte 5, byte 2 and the nine characters.
std::string value(int category, int position, const std::string& text) {
  return std::string(1, static_cast<char>(category)) + static_cast<char>(position) + text;
}

TEST(AutoCompleteTreeTest, ASharedPrefixSplitsItsEdgeAndTheNewKeyComesFirst) {
  AutoCompleteTree tree;
  ASSERT_TRUE(tree.Insert("abc", "1"));
  ASSERT_TRUE(tree.Insert("abd", "2"));
  EXPECT_EQ(tree.Count(), 2u);
  // Fatal, because the next line dereferences the first child.
  ASSERT_EQ(children(tree.Root()), std::vector<std::string>{"ab"});
  const Node& ab = *tree.Root().firstChild;
  EXPECT_FALSE(ab.hasValue);
  // "abc" was inserted first, yet its rest "c" comes second: the new branch goes to the front of
  // the sibling chain.
  EXPECT_EQ(children(ab), (std::vector<std::string>{"d", "c"}));
  EXPECT_EQ(ab.firstChild->value, "2");
  EXPECT_EQ(ab.firstChild->nextSibling->value, "1");
}

TEST(AutoCompleteTreeTest, AShorterKeySplitsTheEdgeAndTakesTheValueOnTheSplit) {
  AutoCompleteTree tree;
  ASSERT_TRUE(tree.Insert("abc", "long"));
  // The key ends inside the edge "abc", so the split node itself holds the value and no extra leaf
  // is made; the old value moves down to "c".
  ASSERT_TRUE(tree.Insert("ab", "short"));
  EXPECT_EQ(tree.Count(), 2u);
  const Node& ab = *tree.Root().firstChild;
  EXPECT_EQ(ab.label, "ab");
  EXPECT_TRUE(ab.hasValue);
  EXPECT_EQ(ab.value, "short");
  ASSERT_EQ(children(ab), std::vector<std::string>{"c"});
  EXPECT_EQ(ab.firstChild->value, "long");
  // A longer key below a whole edge becomes a child of its own.
  ASSERT_TRUE(tree.Insert("abcde", "longer"));
  // `ab` was taken before this insert and is still valid, since the new node hangs below "c" and
  // leaves the nodes above in place.
  EXPECT_EQ(children(*ab.firstChild), std::vector<std::string>{"de"});
}

TEST(AutoCompleteTreeTest, ASecondInsertOfAKeyIsRefusedAndTheFirstValueStays) {
  AutoCompleteTree tree;
  ASSERT_TRUE(tree.Insert("abc", "first"));
  EXPECT_FALSE(tree.Insert("abc", "second"));
  EXPECT_EQ(tree.Count(), 1u);
  EXPECT_EQ(tree.FindByPrefix("abc"), std::vector<std::string>{"first"});
  // The same for a key that ends on a split.
  ASSERT_TRUE(tree.Insert("abd", "x"));
  ASSERT_TRUE(tree.Insert("ab", "y"));
  EXPECT_FALSE(tree.Insert("ab", "z"));
  // Results are ordered by value, not by key: "ab" holds "y" and is the shortest key, but comes
  // last.
  EXPECT_EQ(tree.FindByPrefix("ab"), (std::vector<std::string>{"first", "x", "y"}));
  EXPECT_EQ(tree.Count(), 3u);
}

TEST(AutoCompleteTreeTest, FindReportsWhereTheSearchEnded) {
  AutoCompleteTree tree;
  ASSERT_TRUE(tree.Insert("abc", "1"));
  ASSERT_TRUE(tree.Insert("abxyz", "2"));
  // `matched` counts the key bytes followed from the root. `inEdge` is how many of them lie in an
  // edge the search stopped partway through, and 0 when it stopped at the end of a node's label.
  struct Case {
    const char* key;
    size_t matched;
    size_t inEdge;
    const char* label;
  };
  // For "abx" the node "ab" is passed whole and one byte of "xyz" matches, giving 3 and 1. "abxq"
  // ends at the same place, as the q matches nothing. "q" never leaves the root, whose label is
  // empty.
  const Case cases[] = {
      {"", 0, 0, ""},        {"q", 0, 0, ""},       {"a", 1, 1, "ab"},   {"ab", 2, 0, "ab"},
      {"abc", 3, 0, "c"},    {"abx", 3, 1, "xyz"},  {"abxq", 3, 1, "xyz"}, {"abcd", 3, 0, "c"},
      {"abq", 2, 0, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const AutoCompleteTree::FindResult found = tree.Find(c.key);
    EXPECT_EQ(found.matched, c.matched);
    EXPECT_EQ(found.inEdge, c.inEdge);
    ASSERT_NE(found.node, nullptr);
    EXPECT_EQ(found.node->label, c.label);
  }
}

TEST(AutoCompleteTreeTest, PrefixQueriesSortByBytesAndPrefixesLeavingTheTreeGiveNothing) {
  AutoCompleteTree tree;
  ASSERT_TRUE(tree.Insert("apple", "b"));
  ASSERT_TRUE(tree.Insert("apricot", "\xC3\xA9"));  // a byte above 0x7F sorts last
  ASSERT_TRUE(tree.Insert("ap", "a"));
  ASSERT_TRUE(tree.Insert("banana", "ab"));
  // std::string compares its characters as unsigned bytes, so the value starting with 0xC3 follows
  // the ASCII ones.
  EXPECT_EQ(tree.FindByPrefix("a"), (std::vector<std::string>{"a", "b", "\xC3\xA9"}));
  EXPECT_EQ(tree.FindByPrefix("").size(), 4u);
  EXPECT_EQ(tree.FindByPrefix("").front(), "a") << "a proper prefix sorts first";
  // The prefix ends inside the edge "ple" below "ap"; the entry under that edge still counts.
  EXPECT_EQ(tree.FindByPrefix("appl"), std::vector<std::string>{"b"});
  // These leave the tree in different ways: "c" and "apq" find no child to go on with, "aq"
  // differs inside the edge "ap", and "applesauce" and "bananas" run on past a leaf.
  for (const char* gone : {"c", "applesauce", "apq", "bananas", "aq"}) {
    EXPECT_TRUE(tree.FindByPrefix(gone).empty()) << gone;
  }
}

TEST(AutoCompleteTreeTest, TheCategoryQueryKeepsItsCategorySortedByPositionThenText) {
  AutoCompleteTree tree;
  tree.Register(3, 1, "ash", "Ash Rod");
  tree.Register(4, 0, "amber", "Amber Draught");
  tree.Register(3, 0, "alder", "Alder Staff");
  tree.Register(3, 1, "aspen", "Aspen Rod");
  tree.Register(3, 0, "bark", "Bark Shield");
  // The query appends to the list it is given, so an entry already there must stay in front,
  // outside the sorting.
  std::vector<std::string> out{"kept"};
  tree.QueryForCategory("a", 3, out);
  // Position 0 puts Alder Staff first; the two of position 1 then go by text. The category and
  // position bytes are stripped from the results.
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "Alder Staff", "Ash Rod", "Aspen Rod"}));
  out.clear();
  tree.QueryForCategory("am", 3, out);
  EXPECT_TRUE(out.empty());
  tree.QueryForCategory("", 4, out);
  EXPECT_EQ(out, std::vector<std::string>{"Amber Draught"});
}

TEST(AutoCompleteTreeTest, RegisteringATextTwiceUnderOneFirstCharacterKeepsTheFirst) {
  AutoCompleteTree tree;
  tree.Register(5, 0, "kiri", "Mist Card");
  tree.Register(5, 1, "kasumi", "Mist Card");  // same category, same first character: dropped
  tree.Register(6, 0, "kumo", "Mist Card");    // another category: kept
  tree.Register(5, 2, "mist", "Mist Card");    // another first character: kept
  // Left are "kiri", "kumo" and "mist"; the dropped "kasumi" must not be counted.
  EXPECT_EQ(tree.Count(), 3u);
  EXPECT_EQ(tree.FindByPrefix("ka").size(), 0u);
  // A multi-byte first character is compared whole ("\xE3\x81\x8B" and
  // "\xE3\x81\x8D" share two bytes but are two characters).
  tree.Register(5, 3, "\xE3\x81\x8B\xE3\x81\x8B", "Leaf Card");
  tree.Register(5, 4, "\xE3\x81\x8D", "Leaf Card");
  tree.Register(5, 5, "\xE3\x81\x8B", "Leaf Card");
  // Two of the three are added: the last one begins with the same whole character as the first and
  // has the same text.
  EXPECT_EQ(tree.Count(), 5u);
  // A key holding a value keeps it; a key starting with a continuation byte
  // skips the text check.
  tree.Register(9, 0, "mist", "Other");
  tree.Register(5, 6, "\x81x", "Mist Card");
  // Unlike the category query, this one returns the stored value with its two leading bytes, which
  // shows that category 5 kept the key against category 9.
  EXPECT_EQ(tree.FindByPrefix("mist"), std::vector<std::string>{value(5, 2, "Mist Card")});
  EXPECT_EQ(tree.Count(), 6u);
}

TEST(AutoCompleteTreeTest, ARandomRunAgreesWithAPlainMapOfTheKeys) {
  // A fixed seed, and a generator whose output the standard defines, so a failing step comes back
  // on the next run.
  std::mt19937 random(12345);
  AutoCompleteTree tree;
  std::map<std::string, std::string> model;
  // Four bytes only, so that keys often repeat or share prefixes, and edges can split between the
  // two bytes of one character.
  const std::string alphabet = "ab\xC3\x80";
  auto randomText = [&](size_t maxLength) {
    // Lengths run from 0 to maxLength, so the empty key and the empty prefix take part too.
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string key = randomText(7);
    // The step number at the end makes each value unique, so a refused insert that still replaced
    // the value would show in a later query.
    const std::string v = randomText(3) + std::to_string(step);
    // emplace leaves an existing entry alone and reports false, the same contract the tree's
    // Insert has to keep.
    EXPECT_EQ(tree.Insert(key, v), model.emplace(key, v).second) << key;
    if (step % 50 == 0) {
      const std::string prefix = randomText(4);
      std::vector<std::string> expected;
      for (const auto& [k, held] : model) {
        if (k.compare(0, prefix.size(), prefix) == 0) expected.push_back(held);
      }
      // The map yields its entries in key order, while the tree sorts by value.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(tree.FindByPrefix(prefix), expected) << prefix;
    }
  }
  EXPECT_EQ(tree.Count(), model.size());
  // Children of a node never start with the same byte.
  std::vector<const Node*> pending{&tree.Root()};
  // Walks all the nodes with an explicit stack. Were two siblings to share a first byte, a search
  // following one of them could miss keys under the other.
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    std::string firsts;
    for (const Node* child = node->firstChild.get(); child; child = child->nextSibling.get()) {
      ASSERT_FALSE(child->label.empty());
      EXPECT_EQ(firsts.find(child->label[0]), std::string::npos);
      firsts += child->label[0];
      pending.push_back(child);
    }
  }
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0u);
  EXPECT_TRUE(tree.FindByPrefix("").empty());
}

}  // namespace
