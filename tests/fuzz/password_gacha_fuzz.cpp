// libFuzzer target over the password entry and the gacha list:
// - the entry, in a script state whose "exists_password" and
//   "exec_function_from_password" answer generated values (nothing, several
//   values, booleans, numbers, strings, tables, an error, a missing
//   function), is opened on generated texts (invalid UTF-8, four-byte
//   characters past sixteen cells) and driven by generated menu keys, its
//   answer screens answering at random. The text is always whole cells of at
//   most four bytes, the caret and cursor stay on the grid, the script
//   state's stack is left as it was.
// - the gacha list takes generated material lists (negative, huge and
//   repeated types) and is drawn; its rows never pass four columns' worth.
// Npc.open_gachalist's own argument reading (non-tables, sparse and huge
// tables) is fuzzed by fuzz_talk_functions.
// Inputs that crash are kept as cases in tests/unit/menu_password_test.cpp.
#include <fuzzer/FuzzedDataProvider.h>

#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/virtualkey.h"
#include "fuzz/menu_keys_fuzz.h"
#include "game/menu/gachalistmenu.h"
#include "game/menu/passwordmenu.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "unit/support/item_database_chunks.h"

namespace {

// Answer screens that answer what the input says.
class FuzzAnswers final : public IPasswordAnswerScreens {
 public:
  void ShowConfirmation(const std::string&) override { shown = true; }
  void ShowBadPassword() override { shown = true; }
  void HideAll() override { shown = done = false; }
  bool IsConfirmationDone() const override { return done; }
  int32_t GetConfirmationAnswer() const override { return answer; }
  bool IsBadPasswordDone() const override { return done; }
  void Update(float) override {}
  void Draw() override {}
  bool shown = false;
  bool done = false;
  int32_t answer = 0;
};

// The script functions' bodies the input picks from.
constexpr const char* kPasswordAnswers[] = {
    "return true", "return false", "return", "return true, true", "return 1", "return 'true'", "return {}",
    "error('refused')", "return nil", "return false, 'x'", "local t = {} for i = 1, 300 do t[i] = true end return unpack(t)",
};

ScriptManager* gScripts = nullptr;
orrin::test::LoadedItemDatabase* gDatabase = nullptr;

void Define(lua_State* L, const char* name, int pick) {
  if (pick < 0) {
    lua_pushnil(L);
    lua_setglobal(L, name);
    return;
  }
  const std::string code = std::string("function ") + name + "(t) " +
                           kPasswordAnswers[static_cast<size_t>(pick) % std::size(kPasswordAnswers)] + " end";
  if (luaL_dostring(L, code.c_str()) != 0) lua_pop(L, 1);
}

void CheckInput(const CQuelsworthPasswordInput& input) {
  if (input.GetCaret() < 0 || input.GetCaret() >= CQuelsworthPasswordInput::kTextCells) std::abort();
  const char* cell = CQuelsworthPasswordInput::GridCell(input.GetCursor());
  if (cell == nullptr || std::string(cell) == "@" || std::string(cell) == "/") std::abort();
  size_t cells = 0;
  for (int32_t i = 0; i < CQuelsworthPasswordInput::kTextCells; ++i) {
    const std::string text = input.TextCell(i);
    if (text.size() > 4) std::abort();
    if (!text.empty()) ++cells;
  }
  if (input.BuildText().size() > 4 * cells) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gScripts = new ScriptManager();
  if (!gScripts->Initialize()) std::abort();
  gScripts->OpenLibraries(ScriptManager::LibTable);
  gDatabase = new orrin::test::LoadedItemDatabase();
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[10] += "for t = 0, 162 do Desc[t + 1] = { rarity = t % 7 } end\n";
  if (!gDatabase->load(chunks)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::shared_ptr<menu_keys_fuzz::HeldKeys>& keyboard = menu_keys_fuzz::Keyboard();
  Orrin::InputSystem::QzVirtualKey* const keys = menu_keys_fuzz::MenuKeys();
  GameServices::getInstance().keys = keys;
  lua_State* L = gScripts->GetState();
  const int top = lua_gettop(L);

  FuzzedDataProvider in(data, size);
  auto answers = std::make_unique<FuzzAnswers>();
  FuzzAnswers* screens = answers.get();
  DungeonMenuHost host;
  host.script = [L] { return L; };
  QuelsworthPasswordMenu menu(host, std::move(answers));
  GachaListMenu gacha;
  menu.Open(0);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0:
        Define(L, "exists_password", in.ConsumeIntegralInRange(-1, 15));
        Define(L, "exec_function_from_password", in.ConsumeIntegralInRange(-1, 15));
        break;
      case 1: menu.GetInput().Reset(in.ConsumeRandomLengthString(80), 1.0f); break;
      case 2: {  // a frame of keys
        std::set<int> held;
        const uint16_t bits = in.ConsumeIntegral<uint16_t>();
        for (int k = 0; k < Orrin::UI::kMenuKeyCount; ++k) {
          if ((bits >> k & 1u) != 0) held.insert(Orrin::UI::kFirstMenuKey + k);
        }
        keyboard->down = held;
        keys->update();
        menu.StepFade(1.0f / 60.0f);
        if (menu.Update(1.0f / 60.0f) != MenuCode::Stay) menu.Open(0);
        break;
      }
      case 3:
        screens->done = in.ConsumeBool();
        screens->answer = in.ConsumeIntegralInRange(-1, 2);
        break;
      case 4: {
        std::vector<int32_t> materials;
        const size_t count = in.ConsumeIntegralInRange<size_t>(0, 200);
        for (size_t i = 0; i < count; ++i) materials.push_back(in.ConsumeIntegral<int32_t>() % 400);
        gacha.SetList(materials);
        if (gacha.GetColumns() < 1 || gacha.GetColumns() > GachaListMenu::kMaxColumns) std::abort();
        gacha.Open(0);
        gacha.StepFade(1.0f);
        gacha.Draw();
        break;
      }
    }
    CheckInput(menu.GetInput());
    if (lua_gettop(L) != top) std::abort();
  }
  keyboard->down.clear();
  keys->update();
  GameServices::getInstance().keys = nullptr;
  return 0;
}
