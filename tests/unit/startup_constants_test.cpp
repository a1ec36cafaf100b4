// Constants the framework and the engine share from before main: their values.
#include <gtest/gtest.h>

#include <string>

#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "vx/input/keycodes.h"
#include "vx/math/matrix.h"
#include "vx/platform/savedata_slotinfo.h"
#include "vx/platform/savedatastore.h"
#include "vx/platform/thread.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

TEST(StartupConstants, NamesHaveTheirFixedValues) {
  EXPECT_EQ(std::u16string(vx::kSlotInfoFileName), u"slotinfo.dat");
  EXPECT_EQ(vx::Thread::Attributes().name, "vx::Thread");
  EXPECT_EQ(vx::Logging::getLogFileName(), u"__temp.log");
  EXPECT_EQ(vx::WString(vx::getKeyName(vx::KeyNone)), u"None");

  // The save-data root's last component.
  orrin::test::TempDir dir;
  // Set before the store is built, so the root lies under the temporary directory whether the
  // constructor or getRootFolder reads the variable.
  orrin::test::ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
  const vx::SaveDataStore store(u"Maker", u"Title");
  std::string root = vx::wideToUtf8(store.getRootFolder());
  // A root with or without a final slash passes; the empty check keeps back() off an empty string.
  if (!root.empty() && root.back() == '/') root.pop_back();
  EXPECT_EQ(root, dir.path() + "/Maker/Title/savedata");
}

TEST(StartupConstants, TheIdentityMatrixIsTheIdentity) {
  // Declaring the copy constexpr compiles only if the matrix is a constant expression, so its
  // value cannot depend on the order in which static objects are initialised.
  constexpr vx::Matrix identity = vx::kIdentityMatrix;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) EXPECT_EQ(identity.m[row][column], row == column ? 1.0f : 0.0f);
}

}  // namespace
