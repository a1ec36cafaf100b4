/*
 * Checks how a GL version and texture limit become a capability triple, and how the same triple is
 * read from override text.
 */
#include <gtest/gtest.h>

#include "vx/graphics/graphicscapabilities.h"

namespace {

using vx::GraphicsCapabilities;

TEST(GraphicsCapabilities, GLVersionsMapToFeatureClasses) {
  struct Case {
    int major, minor, maxTexture;
    GraphicsCapabilities caps;
  };
  // The texture limit passes through up to a cap: 32768 comes out as 16384.
  const Case cases[] = {
      {4, 5, 16384, {3, 1, 16384}}, {4, 0, 32768, {3, 1, 16384}}, {3, 3, 8192, {1, 0, 8192}},
      {3, 2, 8192, {0, 0, 8192}},   {2, 1, 4096, {0, 0, 4096}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::capabilitiesForGL(c.major, c.minor, c.maxTexture), c.caps) << c.major << "." << c.minor;
  }
}

TEST(GraphicsCapabilities, OverrideText) {
  EXPECT_EQ(vx::parseCapabilities("0,0,4096"), (GraphicsCapabilities{0, 0, 4096}));
  EXPECT_EQ(vx::parseCapabilities("3,1,16384"), (GraphicsCapabilities{3, 1, 16384}));
  EXPECT_EQ(vx::parseCapabilities("-1,0,0"), (GraphicsCapabilities{-1, 0, 0}));
  // Spaces, empty fields and a wrong field count are refused; a minus sign is not.
  for (const char* bad : {"", "1,2", "1,2,3,4", "a,b,c", "1, 2,3", "1,2,3 ", "1,,3"}) {
    EXPECT_FALSE(vx::parseCapabilities(bad)) << bad;
  }
}

}  // namespace
