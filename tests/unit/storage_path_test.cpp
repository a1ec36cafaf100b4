/*
 * Checks the path functions of vx on strings, most of them through tables of input and expected
 * output that one loop runs and labels with the failing input. No table row needs a file on disk;
 * the absolute path test alone depends on the process, through its current folder. Both slash
 * kinds appear as input: splitting and normalizing treat a backslash as '/', while joining leaves
 * it as an ordinary character.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace {

using vx::WString;

// Gives UTF-8 so that a failed comparison and its streamed label print as plain text.
std::string u8(const WString& s) { return vx::wideToUtf8(s); }

TEST(PathJoin, Table) {
  struct Case {
    WString base;
    std::vector<WString> pieces;
    bool trailing;
    WString expected;
  };
  // Empty pieces add nothing, and a '/' goes in only when the text so far is non-empty and doesn't
  // already end in one. Just the left side is looked at, so "a/" with "/b" keeps both slashes.
  const Case cases[] = {
      {u"a", {u"b", u"", u"c"}, true, u"a/b/c/"},
      {u"a/", {u"/b"}, false, u"a//b"},
      {u"", {u"b"}, false, u"b"},
      {u"", {}, true, u""},
      {u"", {u"", u""}, true, u""},
      {u"a", {}, true, u"a/"},
      {u"a/", {}, true, u"a/"},
      {u"a\\", {u"b"}, false, u"a\\/b"},
      {u"/", {u"x"}, false, u"/x"},
      {u"a", {u"b/"}, true, u"a/b/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(u8(vx::joinPath(c.base, std::span<const WString>(c.pieces), c.trailing)), u8(c.expected))
        << u8(c.base);
  }
  // The list form gives the same as the span form.
  EXPECT_EQ(vx::joinPath(u"a", {u"b", u"", u"c"}, true), u"a/b/c/");
  EXPECT_EQ(vx::joinPath(u"root", {u"x"}), u"root/x");
}

TEST(PathSplit, Table) {
  struct Case {
    WString path, folder, name;
  };
  // The cut is at the last separator, which belongs to neither part. So "/file" and "file.txt"
  // both give an empty folder, and "//x" keeps one '/'.
  const Case cases[] = {
      {u"dir\\sub\\file.txt", u"dir/sub", u"file.txt"},
      {u"file.txt", u"", u"file.txt"},
      {u"/file", u"", u"file"},
      {u"dir/", u"dir", u""},
      {u"", u"", u""},
      {u"a/b\\c", u"a/b", u"c"},
      {u"//x", u"/", u"x"},
  };
  for (const Case& c : cases) {
    // The junk start values prove that both outputs are overwritten even when the result is empty.
    WString folder = u"junk", name = u"junk";
    vx::splitPath(c.path, folder, name);
    EXPECT_EQ(u8(folder), u8(c.folder)) << u8(c.path);
    EXPECT_EQ(u8(name), u8(c.name)) << u8(c.path);
  }
}

TEST(PathSplitExtension, CutsAtFirstDot) {
  struct Case {
    WString path, stem, rest;
  };
  // The dot stays with the rest, so stem + rest gives the path back in each row.
  const Case cases[] = {
      {u"a.b/c.png", u"a", u".b/c.png"},
      {u"image.png", u"image", u".png"},
      {u"archive.tar.gz", u"archive", u".tar.gz"},
      {u"noext", u"noext", u""},
      {u"", u"", u""},
      {u".hidden", u"", u".hidden"},
      {u"dir/x.", u"dir/x", u"."},
  };
  for (const Case& c : cases) {
    WString stem = u"junk", rest = u"junk";
    vx::splitExtension(c.path, stem, rest);
    EXPECT_EQ(u8(stem), u8(c.stem)) << u8(c.path);
    EXPECT_EQ(u8(rest), u8(c.rest)) << u8(c.path);
  }
}

TEST(PathNormalize, Table) {
  struct Case {
    WString in, out;
  };
  // A "." or ".." is resolved only when a '/' follows it: "a/b/../c" shrinks, "a/b/.." stays. A
  // ".." with no folder left to remove is kept, so "a/../../b" becomes "../b".
  const Case cases[] = {
      {u"a/b/../c", u"a/c"},
      {u"./a", u"a"},
      {u"a//b", u"a/b"},
      {u"../a", u"../a"},
      {u"a/../../b", u"../b"},
      {u"../../a", u"../../a"},
      {u"a/b/..", u"a/b/.."},
      {u"a/.", u"a/."},
      {u".", u"."},
      {u"..", u".."},
      {u"a\\b\\c", u"a/b/c"},
      {u"a\\.\\b\\..\\c", u"a/c"},
      {u"a/b/", u"a/b/"},
      {u"/a/b", u"/a/b"},
      {u"//a", u"/a"},
      {u"a///b//", u"a/b/"},
      {u"", u""},
      {u"a/./b/./c/", u"a/b/c/"},
      {u"x/y/z/../../w", u"x/w"},
      // A ".." can remove the leading root, as the rule says.
      {u"/../a", u"a"},
      {u"..a/b", u"..a/b"},
      {u"a/..b/c", u"a/..b/c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(u8(vx::normalizePath(c.in)), u8(c.out)) << "input: " << u8(c.in);
  }
}

TEST(PathNormalize, NeverLongerThanInput) {
  const WString inputs[] = {u"a/b/../c", u"\\\\x\\..\\..\\y", u"./././", u"../..//../a/./b"};
  for (const WString& in : inputs) EXPECT_LE(vx::normalizePath(in).size(), in.size());
  // Long inputs take the same path as short ones.
  WString longPath;
  for (int i = 0; i < 600; ++i) longPath += u"ab/./";
  const WString normalized = vx::normalizePath(longPath);
  // Each "ab/./" shrinks from five characters to "ab/", three.
  EXPECT_EQ(normalized.size(), 600u * 3);
  EXPECT_EQ(normalized.find(u"./"), WString::npos);
}

TEST(PathSlash, TurnsBackslashes) {
  EXPECT_EQ(vx::toSlashPath(u"a\\b/c\\"), u"a/b/c/");
  EXPECT_EQ(vx::toSlashPath(u""), u"");
}

WString currentFolder() {
  char buffer[PATH_MAX];
  EXPECT_NE(getcwd(buffer, sizeof buffer), nullptr);
  std::string s = buffer;
  // getcwd ends in '/' only at the root, so the slash is added just when it is absent.
  if (s.back() != '/') s += '/';
  return vx::utf8ToWide(s);
}

TEST(PathAbsolute, JoinsCurrentFolder) {
  const WString cwd = currentFolder();
  EXPECT_EQ(vx::toAbsolutePath(u"x/./y/../z"), cwd + u"x/z");
  EXPECT_EQ(vx::toAbsolutePath(u"sub\\f.txt"), cwd + u"sub/f.txt");
  // Always relative to the current folder, even when it starts with '/'.
  EXPECT_EQ(vx::toAbsolutePath(u"/abs"), cwd + u"abs");
}

TEST(PathRelative, Table) {
  struct Case {
    WString path, base, expected;
  };
  // Shared leading folders drop out, then each one left in the base costs a "..": from "a/x/y" to
  // "a/b/c" that is two, then "b/c".
  const Case cases[] = {
      {u"dir/file.txt", u"dir", u"file.txt"},
      {u"dir/sibling", u"dir/other", u"../sibling"},
      {u"dir/x", u"dir/x", u"."},
      {u"a/b/c", u"a/x/y", u"../../b/c"},
      {u"dir", u"dir/sub/deeper", u"../.."},
      // A trailing '/' on the base does not add a "..".
      {u"dir/file.txt", u"dir/", u"file.txt"},
      {u"dir/", u"dir", u"."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(u8(vx::toRelativePath(c.path, c.base)), u8(c.expected)) << u8(c.path) << " from " << u8(c.base);
  }
}

}  // namespace
