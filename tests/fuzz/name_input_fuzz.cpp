// libFuzzer target over the item name entry's text: SetText with random
// bytes (bad sequences, characters above U+FFFF), the keyboard's typed units
// and selections as the editor takes them in keyboard mode, and the grid's
// keys (type, variant, delete, caret, page) in between. After every step the
// entry's text, and every committed name, is valid UTF-8 of at most 16 UTF-16
// units; a saved name read back keeps a valid prefix of itself.
// Inputs that crash are kept as cases in tests/unit/menu_nameinput_test.cpp.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/input/virtualkey.h"
#include "game/item/itemnamechars.h"
#include "game/menu/nameinput.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "vx/platform/textinput.h"
#include "vx/text/encoding.h"

namespace {

// Menu key k bound to code k of a stand-in keyboard.
class HeldKeys final : public Orrin::InputSystem::IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return down.count(code) != 0; }
  std::set<int> down;
};

// The entry with the committed names checked as they come.
class CheckedNameInput final : public CNameInput {
 protected:
  void Commit() override { committed = GetText(); }

 public:
  std::string committed;
};

void CheckName(const std::string& name) {
  if (WholeUtf8Length(name) != name.size()) std::abort();
  vx::WString wide;
  ConvertUtf8ToUtf16(name, wide);
  if (wide.size() > kItemNameUnits) std::abort();
  if (WholeUtf16ToUtf8(wide) != name) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto keyboard = std::make_shared<HeldKeys>();
  static Orrin::InputSystem::QzVirtualKey* keys = [] {
    auto* made = new Orrin::InputSystem::QzVirtualKey();
    made->addDevice(keyboard);
    for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::kLastMenuKey; ++k) made->bindKey(k, 0, k);
    return made;
  }();
  GameServices::getInstance().keys = keys;
  GameServices::getInstance().language = GameLanguage::Japanese;
  vx::TextInput* editor = vx::createTextInput();

  FuzzedDataProvider in(data, size);
  bool escape = false;
  CheckedNameInput input;
  input.SetEscapeSource([&escape] { return escape; });
  input.Setup(1.0f);
  input.Begin();
  keys->setDeviceDisabled(0, false);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: input.SetText(in.ConsumeRandomLengthString(64)); break;
      case 1: {  // typed units while the editor is active
        const size_t count = in.ConsumeIntegralInRange<size_t>(0, 24);
        for (size_t i = 0; i < count; ++i) editor->inputCharacter(in.ConsumeIntegral<char16_t>());
        break;
      }
      case 2: {  // a selection the keyboard's Shift moves can make
        const int32_t a = in.ConsumeIntegralInRange<int32_t>(-2, 20);
        editor->setSelection(a, in.ConsumeIntegralInRange<int32_t>(-2, 20));
        break;
      }
      case 3: {  // one frame with menu keys held
        keyboard->down.clear();
        const int held = in.ConsumeIntegralInRange(0, 2);
        for (int i = 0; i < held; ++i) {
          keyboard->down.insert(in.ConsumeIntegralInRange(Orrin::UI::kFirstMenuKey, Orrin::UI::kLastMenuKey));
        }
        input.SetCursor(in.ConsumeIntegralInRange(0, CNameInput::kCells - 1));
        keys->update();
        if (!input.Update()) {
          CheckName(input.committed);
          input.Begin();
        }
        break;
      }
      case 4:
        escape = true;
        static_cast<void>(input.Update());
        escape = false;
        break;
      default: {  // a saved name read back
        std::string saved = in.ConsumeRandomLengthString(64);
        const std::string original = saved;
        KeepWholeUtf8(saved);
        if (original.compare(0, saved.size(), saved) != 0 || WholeUtf8Length(saved) != saved.size()) std::abort();
        break;
      }
    }
    if (editor->getLength() > kItemNameUnits) std::abort();
    CheckName(input.GetText());
  }
  keys->setDeviceDisabled(0, false);
  keyboard->down.clear();
  keys->resetAllStates();
  vx::destroyTextInput();
  GameServices::getInstance().keys = nullptr;
  return 0;
}
