// The UI object tree: links after adding, moving and deleting; the update
// and draw passes; transforms, alpha and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/uitree.h"
#include "support/ui_fixture.h"

namespace {

using Orrin::UI::UIObject;
using Orrin::UI::UIRect;
using Orrin::UI::UITree;
using orrin::test::LoggingNode;

// Names of the subtree in pre-order along the next links.
std::string preOrder(UIObject* from) {
  std::string out;
  // First node past the whole subtree, or null when the subtree ends the tree; either value stops
  // the walk.
  UIObject* end = from->GetNextSkipChildren();
  for (UIObject* n = from; n != end; n = n->GetNext()) {
    if (!out.empty()) out += " ";
    // Unchecked cast: this helper may be used only on trees made entirely of LoggingNode.
    out += static_cast<LoggingNode*>(n)->name();
  }
  return out;
}

// Every link of the tree agrees with a plain walk of the children.
void expectConsistent(UIObject* node) {
  // A node without children is its own last descendant.
  UIObject* last = node;
  UIObject* child = node->GetFirstChild();
  UIObject* previous = nullptr;
  UIObject* first = child;
  while (child != nullptr) {
    EXPECT_EQ(child->GetParent(), node);
    if (previous != nullptr) {
      EXPECT_EQ(child->GetPrevSibling(), previous);
      EXPECT_EQ(previous->GetLastDescendant()->GetNext(), child);
    }
    expectConsistent(child);
    last = child->GetLastDescendant();
    previous = child;
    // The next sibling is whatever follows the child's last descendant, but only if it has the
    // same parent. Otherwise that link already leaves this subtree, for example towards the
    // parent's own next sibling.
    UIObject* after = child->GetLastDescendant()->GetNext();
    child = (after != nullptr && after->GetParent() == node) ? after : nullptr;
  }
  if (first != nullptr) {
    // The first child's previous link wraps round to the last child, and an only child points to
    // itself.
    EXPECT_EQ(first->GetPrevSibling(), previous);
  }
  EXPECT_EQ(node->GetLastDescendant(), last);
}

struct Tree {
  // Nodes keep this address, so a Tree is declared before the UITree that takes its nodes over,
  // and outlives it.
  std::vector<std::string> log;
  LoggingNode* make(const char* name, bool shown = true, bool bounded = true) {
    return new LoggingNode(name, &log, shown, bounded);
  }
};

TEST(UITreeTest, ChildrenRunInReverseOrderOfAddition) {
  Tree t;
  LoggingNode* root = t.make("root");
  LoggingNode* a = t.make("a");
  root->AddChild(t.make("first"));
  root->AddChild(t.make("second"));
  root->AddChild(a);
  a->AddChild(t.make("a1"));
  // AddChild puts the new node in front of its siblings, so "a", added last, comes first with its
  // own child right behind it.
  EXPECT_EQ(preOrder(root), "root a a1 second first");
  expectConsistent(root);
  UITree tree;
  // The root is handed over so that the tree deletes the nodes.
  tree.SetRoot(root);
}

TEST(UITreeTest, MovingAChildCorrectsTheOldParentAndItsAncestors) {
  struct Case {
    const char* moved;
    const char* oldTree;
    const char* newTree;
  };
  // root(p(x(x1) y(y1)) q): x added last, so x comes first; y is p's last child.
  const Case cases[] = {
      {"y", "root p x x1 q", "q y y1"},  // the last child: p's last descendant becomes x1
      {"x", "root p y y1 q", "q x x1"},  // the first child
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    Tree t;
    LoggingNode* root = t.make("root");
    LoggingNode* p = t.make("p");
    LoggingNode* q = t.make("q");
    LoggingNode* x = t.make("x");
    LoggingNode* y = t.make("y");
    root->AddChild(q);
    root->AddChild(p);
    p->AddChild(y);
    y->AddChild(t.make("y1"));
    p->AddChild(x);
    x->AddChild(t.make("x1"));
    ASSERT_EQ(preOrder(root), "root p x x1 y y1 q");
    UIObject* moved = std::string(c.moved) == "x" ? static_cast<UIObject*>(x) : y;
    EXPECT_EQ(q->AddChild(moved), moved->GetFirstChild());
    // The full order is the old part followed by the new one without its leading "q ": "root p x
    // x1 q" and "q y y1" join to "root p x x1 q y y1".
    EXPECT_EQ(preOrder(root), std::string(c.oldTree) + " " + (std::string(c.newTree).substr(2)));
    EXPECT_EQ(preOrder(q), c.newTree);
    expectConsistent(root);
    UITree tree;
    tree.SetRoot(root);
  }
}

TEST(UITreeTest, OnlyChildMovedLeavesItsParentChildless) {
  Tree t;
  LoggingNode* root = t.make("root");
  LoggingNode* p = t.make("p");
  LoggingNode* q = t.make("q");
  LoggingNode* c = t.make("c");
  root->AddChild(q);
  root->AddChild(p);
  p->AddChild(c);
  // Adding a node that already has a parent first takes it out of there, so no explicit removal is
  // needed.
  q->AddChild(c);
  EXPECT_FALSE(p->HasChildren());
  EXPECT_EQ(preOrder(root), "root p q c");
  expectConsistent(root);
  UITree tree;
  tree.SetRoot(root);
}

TEST(UITreeTest, DeleteChildrenAndDestroyLeaveNoNode) {
  int alive = 0;
  struct Counted : LoggingNode {
    int* alive;
    // Counting in the constructor and destructor shows leaks and double deletes alike, as either
    // would leave the total off.
    Counted(std::vector<std::string>* log, int* a) : LoggingNode("n", log), alive(a) { ++*alive; }
    ~Counted() override { --*alive; }
  };
  std::vector<std::string> log;
  auto* root = new Counted(&log, &alive);
  auto* panel = new Counted(&log, &alive);
  auto* sibling = new Counted(&log, &alive);
  root->AddChild(sibling);
  root->AddChild(panel);
  // Three pairs below the panel plus root, panel and sibling make 9.
  for (int i = 0; i < 3; ++i) panel->AddChild(new Counted(&log, &alive))->AddChild(new Counted(&log, &alive));
  ASSERT_EQ(alive, 9);
  // The panel itself stays, and its next link must skip the six deleted nodes to reach the
  // sibling. The sibling was added first, so it remains the last node under root.
  panel->DeleteChildren();
  EXPECT_EQ(alive, 3);
  EXPECT_EQ(panel->GetNext(), sibling);
  EXPECT_EQ(root->GetLastDescendant(), sibling);
  expectConsistent(root);
  // Deleting the last subtree moves the ancestors' last descendant up.
  panel->AddChild(new Counted(&log, &alive));
  sibling->AddChild(new Counted(&log, &alive));
  // The sibling's child was also root's last descendant, so the deletion has to correct every
  // ancestor and not just the sibling.
  sibling->DeleteChildren();
  EXPECT_EQ(root->GetLastDescendant(), sibling);
  expectConsistent(root);

  UITree tree;
  tree.SetRoot(root);
  log.clear();
  tree.Destroy();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(tree.GetRoot(), nullptr);
  // One entry each for root, panel, the panel's child and the sibling; the log was cleared just
  // before.
  EXPECT_EQ(log, (std::vector<std::string>{"n:OnDestroy", "n:OnDestroy", "n:OnDestroy", "n:OnDestroy"}));
  tree.Destroy();  // an empty tree does nothing
}

TEST(UITreeTest, SetRootBuildsParentsFirstThenAnnouncesTheBuiltTree) {
  struct Panel : LoggingNode {
    using LoggingNode::LoggingNode;
    // The inherited constructors leave this pointer unset, so it has to be assigned before SetRoot
    // runs Build.
    std::vector<std::string>* logRef;
    void Build() override {
      LoggingNode::Build();
      // Added during the build pass behind the current node, so the same pass still reaches it and
      // builds it before "hidden".
      AddChild(new LoggingNode("made", logRef));
    }
  };
  std::vector<std::string> log;
  auto* root = new LoggingNode("root", &log);
  auto* panel = new Panel("panel", &log);
  panel->logRef = &log;
  root->AddChild(new LoggingNode("hidden", &log, false));
  root->AddChild(panel);
  UITree tree;
  tree.SetRoot(root);
  // Two passes in pre-order: Build runs over the whole tree first, so OnTreeBuilt can rely on
  // every node being built. The inactive node is built and told about the tree but gets no
  // OnActivate.
  EXPECT_EQ(log, (std::vector<std::string>{"root:Build", "panel:Build", "made:Build", "hidden:Build",
                                           "root:OnTreeBuilt", "root:OnActivate", "panel:OnTreeBuilt",
                                           "panel:OnActivate", "made:OnTreeBuilt", "made:OnActivate",
                                           "hidden:OnTreeBuilt"}));
}

TEST(UITreeTest, UpdatePassStartsOnceAndSkipsInactiveSubtrees) {
  Tree t;
  LoggingNode* root = t.make("root");
  LoggingNode* off = t.make("off", false);
  root->AddChild(off);
  off->AddChild(t.make("child"));  // active, under an inactive parent
  root->AddChild(t.make("a"));
  UITree tree;
  tree.SetRoot(root);
  t.log.clear();
  tree.Update(0.1f);
  tree.Update(0.1f);
  // Start comes right before a node's first Update and is not repeated in the second frame. The
  // inactive node takes its active child out of the pass, so neither appears.
  EXPECT_EQ(t.log, (std::vector<std::string>{"root:Start", "root:Update", "a:Start", "a:Update", "root:Update",
                                             "a:Update"}));
  EXPECT_TRUE(root->HasFlag(UIObject::Started));
  EXPECT_FALSE(off->HasFlag(UIObject::Started));
}

TEST(UITreeTest, ActivationVisibilityAndFocusReportAndSetTheirBits) {
  LoggingNode node("n", nullptr, false);
  EXPECT_EQ(node.GetFlags(), 0u);
  // Show, Hide, SetVisible, SetInvisible and SetFocus return the state from before the call, so a
  // caller can tell whether anything changed.
  EXPECT_FALSE(node.Show());
  EXPECT_EQ(node.GetFlags(), UIObject::Active | UIObject::Visible | UIObject::Fresh);
  // Hide clears all three bits that Show set, while KillFocus below removes only the focus and
  // leaves Fresh.
  EXPECT_TRUE(node.Hide());
  EXPECT_EQ(node.GetFlags(), 0u);
  EXPECT_FALSE(node.SetVisible());
  EXPECT_TRUE(node.SetInvisible());
  EXPECT_FALSE(node.SetFocus());
  EXPECT_EQ(node.GetFlags(), UIObject::Focused | UIObject::Fresh);
  EXPECT_TRUE(node.SetFocus());
  node.KillFocus();
  EXPECT_EQ(node.GetFlags(), UIObject::Fresh);
  EXPECT_EQ(LoggingNode("shown", nullptr).GetFlags(), 0x4Cu);
}

TEST(UITreeTest, DrawPassCullsAgainstTheCanvasAndDrawsByDepth) {
  Tree t;
  LoggingNode* root = t.make("root", true, false);  // no bounds: never drawn
  LoggingNode* hidden = t.make("hidden");
  LoggingNode* edgeLeft = t.make("edgeLeft");
  LoggingNode* edgeRight = t.make("edgeRight");
  LoggingNode* off = t.make("off");
  LoggingNode* front = t.make("front");
  root->AddChild(front);
  root->AddChild(off);
  root->AddChild(edgeRight);
  root->AddChild(edgeLeft);
  root->AddChild(hidden);
  hidden->AddChild(t.make("underHidden"));
  hidden->SetInvisible();
  // The nodes are 10 wide, so this one touches the canvas at x = 0 and the next at x = 1280.
  // Touching counts as on screen; "off" lies one unit further out.
  edgeLeft->SetPosition(-10.0f, 0.0f);  // max x = 0
  edgeRight->SetPosition(1280.0f, 710.0f);  // min x = 1280
  off->SetPosition(1281.0f, 0.0f);
  front->SetDepth(-1.0f);
  UITree tree;
  tree.SetRoot(root);
  t.log.clear();
  tree.Draw();
  // PrepareDraw runs before the bounds test, so "off" and the boundless root receive it too.
  // Drawing starts only after the whole tree has been walked, lowest depth first, which puts
  // "front" at -1 ahead of the others. The invisible node drops out together with its subtree.
  EXPECT_EQ(t.log, (std::vector<std::string>{"root:PrepareDraw", "edgeLeft:PrepareDraw", "edgeLeft:OnEnterScreen",
                                             "edgeRight:PrepareDraw", "edgeRight:OnEnterScreen", "off:PrepareDraw",
                                             "front:PrepareDraw", "front:OnEnterScreen", "front:Draw",
                                             "edgeLeft:Draw", "edgeRight:Draw"}));
  EXPECT_FALSE(root->HasFlag(UIObject::OnScreen));
  // Enter and leave fire once per change.
  t.log.clear();
  // Its right edge is now at -1. The second Draw finds it already off screen and must stay silent.
  edgeLeft->SetPosition(-11.0f, 0.0f);
  tree.Draw();
  tree.Draw();
  int leaves = 0;
  for (const std::string& s : t.log) leaves += s == "edgeLeft:OnLeaveScreen";
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(edgeLeft->HasFlag(UIObject::OnScreen));
}

TEST(UITreeTest, EqualDepthsKeepPreOrderInLongMixedLists) {
  std::vector<std::string> log;
  auto* root = new LoggingNode("root", &log, true, false);
  for (int i = 0; i < 100; ++i) {
    // Names count down because later children come first, so each name equals the node's place in
    // pre-order.
    auto* n = new LoggingNode(std::to_string(99 - i), &log);
    root->AddChild(n);
    // Depths cycle through 0, 1 and 2, so the sort has to move nodes past each other while keeping
    // equal ones in order. A short list could hide an unstable sort.
    n->SetDepth(static_cast<float>(i % 3));
  }
  UITree tree;
  tree.SetRoot(root);
  tree.Draw();
  const auto& list = tree.GetDrawList();
  ASSERT_EQ(list.size(), 100u);
  for (size_t i = 1; i < list.size(); ++i) {
    const float d0 = list[i - 1]->GetWorldDepth();
    const float d1 = list[i]->GetWorldDepth();
    ASSERT_LE(d0, d1);
    if (d0 == d1) {
      EXPECT_LT(std::stoi(static_cast<LoggingNode*>(list[i - 1])->name()),
                std::stoi(static_cast<LoggingNode*>(list[i])->name()));
    }
  }
  // A steady frame keeps the draw list's storage.
  const auto* data = list.data();
  tree.Draw();
  EXPECT_EQ(tree.GetDrawList().data(), data);
}

TEST(UITreeTest, AnchorOffsetsFloorTheNegativeHalf) {
  struct Case {
    int32_t anchor;
    // The offset is rounded down, not towards zero: half of 5 gives -2.5, which becomes -3. The
    // last case moves by the full size instead of half.
    float w, h, dx, dy;
  };
  const Case cases[] = {
      {5, 5, 4, 0, 0},      {0, 5, 4, 0, 0},    {7, 5, 4, -3, 0},    {15, 5, 5, -3, -3},
      {13, 64, 32, 0, -16}, {2 | 8, 6, 4, -6, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    LoggingNode n("n", nullptr);
    n.SetAnchor(c.anchor);
    const auto [dx, dy] = n.GetAnchorOffset(c.w, c.h);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

TEST(UITreeTest, WorldValuesArePulledLazilyUnderRotationAndScale) {
  LoggingNode parent("p", nullptr);
  auto* child = new LoggingNode("c", nullptr);
  auto* grandchild = new LoggingNode("g", nullptr);
  parent.AddChild(child);
  child->AddChild(grandchild);
  parent.SetPosition(100.0f, 50.0f);
  parent.SetScale(2.0f, 3.0f);
  parent.SetRotation(static_cast<float>(M_PI / 2));
  child->SetPosition(10.0f, 5.0f);
  grandchild->SetPosition(1.0f, 0.0f);
  child->SetRotation(0.5f);
  // The setters only mark; a change on an ancestor or on the node itself leaves it dirty until a
  // world value is read.
  EXPECT_TRUE(grandchild->IsDirty());
  // p rotates by 90 degrees: local (10, 5) scaled by (2, 3) lands at (-15, 20).
  const auto [cx, cy] = child->GetWorldPosition();
  EXPECT_NEAR(cx, 100.0f - 15.0f, 1e-4);
  EXPECT_NEAR(cy, 50.0f + 20.0f, 1e-4);
  EXPECT_FALSE(child->IsDirty());
  // Reading the child refreshed the child but not what hangs below it.
  EXPECT_TRUE(grandchild->IsDirty());
  const auto [gx, gy] = grandchild->GetWorldPosition();
  const float theta = static_cast<float>(M_PI / 2) + 0.5f;
  // The local offset (1, 0) is scaled to length 2 by the inherited scale and then turned by the
  // sum of both rotations.
  EXPECT_NEAR(gx, cx + 2.0f * std::cos(theta), 1e-4);
  EXPECT_NEAR(gy, cy + 2.0f * std::sin(theta), 1e-4);
  EXPECT_NEAR(grandchild->GetWorldRotation(), theta, 1e-6);
  EXPECT_EQ(grandchild->GetWorldScale(), std::make_pair(2.0f, 3.0f));

  // An equal value marks nothing.
  child->SetPosition(10.0f, 5.0f);
  // A scale of 1 is what the child already had, so this too is an unchanged value.
  child->SetScale(1.0f, 1.0f);
  child->SetRotation(0.5f);
  EXPECT_FALSE(child->IsDirty());
  EXPECT_FALSE(grandchild->IsDirty());

  // SetWorldPosition subtracts the parent's world position only.
  child->SetWorldPosition(130.0f, 60.0f);
  // 130 - 100 and 60 - 50. The parent's rotation and scale are not undone, so the node lands on
  // the given point only under a parent without either.
  EXPECT_EQ(child->GetLocalX(), 30.0f);
  EXPECT_EQ(child->GetLocalY(), 10.0f);
}

TEST(UITreeTest, DepthAlphaAndColourFollowTheirOwnRules) {
  LoggingNode top("top", nullptr);
  auto* mid = new LoggingNode("mid", nullptr);
  auto* leaf = new LoggingNode("leaf", nullptr);
  top.AddChild(mid);
  mid->AddChild(leaf);
  leaf->SetDepth(3.0f);
  top.SetDepth(10.0f);
  EXPECT_EQ(leaf->GetWorldDepth(), 13.0f);
  // SetDepth takes a world depth and stores the difference from the parent: 20 - 10 = 10. The leaf
  // keeps its local 3, which it got while its ancestors were at 0, and so moves to 23.
  mid->SetDepth(20.0f);
  EXPECT_EQ(mid->GetLocalDepth(), 10.0f);
  EXPECT_EQ(leaf->GetWorldDepth(), 23.0f);

  top.SetAlpha(0.5f);
  mid->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(mid->GetEffectiveAlpha(), 0.25f);
  // The leaf's own alpha is still 1, so it shows the product of its ancestors, 0.5 x 0.5. Raising
  // the top to 1 changes the leaf without any call on it.
  EXPECT_FLOAT_EQ(leaf->GetEffectiveAlpha(), 0.25f);
  top.SetAlpha(1.0f);
  EXPECT_FLOAT_EQ(leaf->GetEffectiveAlpha(), 0.5f);

  // Unlike alpha, colour stays with the node it was set on.
  mid->SetColor(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(mid->GetColorG(), 0.0f);
  EXPECT_EQ(leaf->GetColorG(), 1.0f);
}

TEST(UITreeTest, BoundsFollowAnchorRotationAndScale) {
  LoggingNode n("n", nullptr);
  n.LocalRect() = {0, 0, 64, 32};
  n.SetAnchor(UIObject::AnchorCentreMiddle);
  n.SetPosition(100.0f, 100.0f);
  UIRect r = n.GetWorldBounds();
  // The anchor moves the rectangle by half its size: 100 - 32 = 68 on the left, 100 + 16 = 116 at
  // the bottom.
  EXPECT_EQ(r.minX, 68.0f);
  EXPECT_EQ(r.maxY, 116.0f);
  n.SetRotation(static_cast<float>(M_PI / 2));
  n.SetScale(2.0f, 1.0f);
  r = n.GetWorldBounds();
  // For these numbers the corners are turned first, so 64 x 32 becomes 32 x 64, and then the x
  // scale of 2 widens that to 64 x 64. Scaling before turning would give 32 x 128.
  EXPECT_NEAR(r.minX, 100.0f - 32.0f, 1e-3);
  EXPECT_NEAR(r.maxX, 100.0f + 32.0f, 1e-3);
  EXPECT_NEAR(r.minY, 100.0f - 32.0f, 1e-3);
  EXPECT_NEAR(r.maxY, 100.0f + 32.0f, 1e-3);

  // Wholly left of the origin: the box is the corners', not united with empty.
  n.SetRotation(0.0f);
  n.SetScale(1.0f, 1.0f);
  n.SetPosition(-200.0f, -200.0f);
  // -200 + 32. Starting the union from an empty rectangle at the origin would give 0 here.
  EXPECT_EQ(n.GetWorldBounds().maxX, -168.0f);

  // Subtree bounds pass over hidden nodes unless asked.
  LoggingNode parent("p", nullptr, true, false);
  auto* shown = new LoggingNode("s", nullptr);
  auto* hidden = new LoggingNode("h", nullptr);
  parent.AddChild(shown);
  parent.AddChild(hidden);
  hidden->SetPosition(500.0f, 500.0f);
  hidden->SetInvisible();
  UIRect all;
  parent.GetSubtreeBounds(all, false);
  // The parent has no bounds of its own, so the result is just the 10 wide visible child. With
  // hidden nodes included the edge moves to 500 + 10.
  EXPECT_EQ(all.maxX, 10.0f);
  parent.GetSubtreeBounds(all, true);
  EXPECT_EQ(all.maxX, 510.0f);
}

TEST(UITreeTest, FindByIdSearchesTheSubtreeAndTheAncestors) {
  LoggingNode root("root", nullptr);
  auto* a = new LoggingNode("a", nullptr);
  auto* b = new LoggingNode("b", nullptr);
  root.AddChild(a);
  a->AddChild(b);
  a->SetId(7);
  b->SetId(9);
  root.SetId(9);
  // The search tests the starting node first, so root wins over "b", which has the same id.
  EXPECT_EQ(root.FindById(9), &root);
  EXPECT_EQ(a->FindById(9), b);
  EXPECT_EQ(a->FindById(5), nullptr);
  EXPECT_EQ(b->FindAncestorById(7), a);
  // The ancestor search begins at the parent and does not look down, so "b" is not a candidate.
  EXPECT_EQ(a->FindAncestorById(9), &root);
}

TEST(UITreeTest, ClassIdsAreFnv1OfTheClassName) {
  // Fixed values pin the hash, so a change of algorithm shows here. The cast compares as unsigned,
  // since 0xF9CFEF8B does not fit a signed 32-bit integer.
  EXPECT_EQ(static_cast<uint32_t>(Orrin::UI::UIClassId("CharacterSelectMenu")), 0xF9CFEF8Bu);
  EXPECT_EQ(static_cast<uint32_t>(Orrin::UI::UIClassId("StatusMenu")), 0x7925836Au);
}

}  // namespace
