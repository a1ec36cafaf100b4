// libFuzzer target over the password confirmation: "exists_password" and
// the three text functions answer generated Lua values (nothing, several
// values, numbers, tables, an error, a missing function, and generated
// strings: long ones and invalid UTF-8), the screens are shown for
// generated passwords and driven by generated menu keys. The body's plate is
// never lower than its fixed parts, the answer is 0 or 1, and the script
// state's stack is left as it was.
// Inputs that crash are kept as cases in tests/unit/ui_passwordconfirm_test.cpp.
#include <fuzzer/FuzzedDataProvider.h>

#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/input/virtualkey.h"
#include "fuzz/menu_keys_fuzz.h"
#include "game/menu/passwordscript.h"
#include "game/script/scriptmanager.h"
#include "game/ui/password/passwordconfirm.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

constexpr const char* kConfirmAnswers[] = {
    "return true", "return false", "return", "return 'a', 'b'", "return 12", "return {}", "error('refused')",
    "return nil", "return t", "local s = t .. 'x' for i = 1, 9 do s = s .. s end return s",
    "return t .. '\\255\\254'", "local s = '\\n' for i = 1, 5 do s = s .. s end return s",
};
constexpr const char* kConfirmFunctions[] = {"exists_password", "get_mainscenario_text_from_password",
                                             "get_subscenario_text_from_password",
                                             "get_description_text_from_password"};
// 50 + 40 + 75: the plate of a password whose every text is empty and unmeasured.
constexpr int32_t kConfirmLowestPlate = 165;

ScriptManager* gConfirmScripts = nullptr;

void DefineAnswer(lua_State* L, const char* name, int pick) {
  if (pick < 0) {
    lua_pushnil(L);
    lua_setglobal(L, name);
    return;
  }
  const std::string code = std::string("function ") + name + "(t) " +
                           kConfirmAnswers[static_cast<size_t>(pick) % std::size(kConfirmAnswers)] + " end";
  if (luaL_dostring(L, code.c_str()) != 0) lua_pop(L, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gConfirmScripts = new ScriptManager();
  if (!gConfirmScripts->Initialize()) std::abort();
  gConfirmScripts->OpenLibraries(ScriptManager::LibTable);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::shared_ptr<menu_keys_fuzz::HeldKeys>& keyboard = menu_keys_fuzz::Keyboard();
  Orrin::InputSystem::QzVirtualKey* const keys = menu_keys_fuzz::MenuKeys();
  Orrin::UI::UIServices::getInstance().keys = keys;
  lua_State* L = gConfirmScripts->GetState();
  const int top = lua_gettop(L);

  FuzzedDataProvider in(data, size);
  Orrin::UI::PasswordConfirmScreens screens([L] { return L; });
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        for (const char* function : kConfirmFunctions) DefineAnswer(L, function, in.ConsumeIntegralInRange(-1, 15));
        break;
      case 1: {
        const std::string password = in.ConsumeRandomLengthString(64);
        if (PasswordExists(L, password)) {
          screens.ShowConfirmation(password);
          const int32_t plate = screens.GetRoot()->GetConfirm()->GetBody()->GetPlateHeight();
          if (plate < kConfirmLowestPlate) std::abort();
        } else {
          screens.ShowBadPassword();
        }
        break;
      }
      case 2: {  // a frame of keys
        std::set<int> held;
        const uint16_t bits = in.ConsumeIntegral<uint16_t>();
        for (int k = 0; k < Orrin::UI::kMenuKeyCount; ++k) {
          if ((bits >> k & 1u) != 0) held.insert(Orrin::UI::kFirstMenuKey + k);
        }
        keyboard->down = held;
        keys->update();
        screens.Update(1.0f / 60.0f);
        screens.Draw();
        if (screens.IsConfirmationDone() || screens.IsBadPasswordDone()) {
          const int32_t answer = screens.GetConfirmationAnswer();
          if (answer != 0 && answer != 1) std::abort();
          screens.HideAll();
        }
        break;
      }
      case 3: screens.HideAll(); break;
    }
    if (lua_gettop(L) != top) std::abort();
  }
  keyboard->down.clear();
  keys->update();
  Orrin::UI::UIServices::getInstance().keys = nullptr;
  return 0;
}
