/*
 * Reads the whole keyboard once per frame as a block of scan-code bytes and translates it through
 * a fixed table into key codes. update rebuilds the live keys from that block and then flips them;
 * the key queries in the header answer from the same buffer. initialize opens the device, and
 * activation events acquire it or give it up. A failed read also leads update to acquire it again,
 * so input can come back without an event.
 */
#include "vx/input/dinputkeyboard.h"

#include <algorithm>

namespace vx {

namespace {

// Key codes by name, for the table below.
enum : uint8_t {
  // Several names stand for the start of a run that the table reaches by adding an offset: the
  // keypad digits take 8 to 17, F1 to F12 take 34 to 45, the digits 46 to 55 and the letters 67 to
  // 92. A new code must not land inside one of these runs.
  kBS = 0, kDel = 1, kTab = 2, kReturn = 4, kPause = 5, kEsc = 6, kSpace = 7,
  kKeypad0 = 8, kKeypadDecimal = 18, kKeypadDivide = 19, kKeypadMultiply = 20, kKeypadSubtract = 21,
  kKeypadAdd = 22, kKeypadEnter = 23, kKeypadEquals = 24,
  kUp = 25, kDown = 26, kRight = 27, kLeft = 28, kIns = 29, kHome = 30, kEnd = 31, kPgUp = 32, kPgDn = 33,
  kF1 = 34, k0 = 46, kApostrophe = 56, kComma = 57, kMinus = 58, kPeriod = 59, kSlash = 60, kSemicolon = 61,
  kEquals = 62, kLBracket = 63, kBackslash = 64, kRBracket = 65, kGrave = 66, kA = 67,
  kNumLock = 93, kCaps = 94, kScrLk = 95, kLShift = 96, kRShift = 97, kLCtrl = 98, kRCtrl = 99, kLAlt = 100,
  kRAlt = 101, kPSc = 105,
};

// Takes capital letters only: 'C' gives 67 + 2 = 69, and 'Z' gives 92, just below kNumLock.
constexpr uint8_t letter(char c) { return static_cast<uint8_t>(kA + (c - 'A')); }

}  // namespace

// The order of the rows doesn't matter, since update visits each one. Their number does: the rows
// fill the array exactly, and removing one without lowering ScanCodeKeyCount would leave a zeroed
// entry that maps scan code 0 to key code 0, which is kBS. In the digit row scan code 0x02 is the
// 1 key, so it pairs with k0 + 1 = 47, and the 0 key follows after 9.
const ScanCodeKey kDInputKeyboardKeys[ScanCodeKeyCount] = {
    {ScanCode::Escape, kEsc},
    {0x02, k0 + 1}, {0x03, k0 + 2}, {0x04, k0 + 3}, {0x05, k0 + 4}, {0x06, k0 + 5},
    {0x07, k0 + 6}, {0x08, k0 + 7}, {0x09, k0 + 8}, {0x0A, k0 + 9}, {ScanCode::D0, k0},
    {ScanCode::Minus, kMinus}, {ScanCode::Equals, kEquals},
    {ScanCode::Back, kBS}, {ScanCode::Tab, kTab}, {ScanCode::Return, kReturn}, {ScanCode::Space, kSpace},
    {ScanCode::A, letter('A')}, {ScanCode::B, letter('B')}, {ScanCode::C, letter('C')}, {ScanCode::D, letter('D')},
    {ScanCode::E, letter('E')}, {ScanCode::F, letter('F')}, {ScanCode::G, letter('G')}, {ScanCode::H, letter('H')},
    {ScanCode::I, letter('I')}, {ScanCode::J, letter('J')}, {ScanCode::K, letter('K')}, {ScanCode::L, letter('L')},
    {ScanCode::M, letter('M')}, {ScanCode::N, letter('N')}, {ScanCode::O, letter('O')}, {ScanCode::P, letter('P')},
    {ScanCode::Q, letter('Q')}, {ScanCode::R, letter('R')}, {ScanCode::S, letter('S')}, {ScanCode::T, letter('T')},
    {ScanCode::U, letter('U')}, {ScanCode::V, letter('V')}, {ScanCode::W, letter('W')}, {ScanCode::X, letter('X')},
    {ScanCode::Y, letter('Y')}, {ScanCode::Z, letter('Z')},
    {ScanCode::LBracket, kLBracket}, {ScanCode::RBracket, kRBracket}, {ScanCode::Semicolon, kSemicolon},
    {ScanCode::Apostrophe, kApostrophe}, {ScanCode::Grave, kGrave}, {ScanCode::Backslash, kBackslash},
    {ScanCode::Comma, kComma}, {ScanCode::Period, kPeriod}, {ScanCode::Slash, kSlash},
    {ScanCode::LShift, kLShift}, {ScanCode::RShift, kRShift}, {ScanCode::LControl, kLCtrl},
    {ScanCode::RControl, kRCtrl}, {ScanCode::LMenu, kLAlt}, {ScanCode::RMenu, kRAlt},
    {ScanCode::Capital, kCaps}, {ScanCode::NumLock, kNumLock}, {ScanCode::Scroll, kScrLk},
    {0x3B, kF1}, {0x3C, kF1 + 1}, {0x3D, kF1 + 2}, {0x3E, kF1 + 3}, {0x3F, kF1 + 4}, {0x40, kF1 + 5},
    {0x41, kF1 + 6}, {0x42, kF1 + 7}, {0x43, kF1 + 8}, {0x44, kF1 + 9}, {ScanCode::F11, kF1 + 10},
    {ScanCode::F12, kF1 + 11},
    {ScanCode::Numpad0, kKeypad0}, {ScanCode::Numpad1, kKeypad0 + 1}, {ScanCode::Numpad2, kKeypad0 + 2},
    {ScanCode::Numpad3, kKeypad0 + 3}, {ScanCode::Numpad4, kKeypad0 + 4}, {ScanCode::Numpad5, kKeypad0 + 5},
    {ScanCode::Numpad6, kKeypad0 + 6}, {ScanCode::Numpad7, kKeypad0 + 7}, {ScanCode::Numpad8, kKeypad0 + 8},
    {ScanCode::Numpad9, kKeypad0 + 9},
    {ScanCode::Decimal, kKeypadDecimal}, {ScanCode::Divide, kKeypadDivide}, {ScanCode::Multiply, kKeypadMultiply},
    {ScanCode::Subtract, kKeypadSubtract}, {ScanCode::Add, kKeypadAdd}, {ScanCode::NumpadEnter, kKeypadEnter},
    {ScanCode::NumpadEquals, kKeypadEquals},
    {ScanCode::SysRq, kPSc}, {ScanCode::Pause, kPause},
    {ScanCode::Insert, kIns}, {ScanCode::Delete, kDel}, {ScanCode::Home, kHome}, {ScanCode::End, kEnd},
    {ScanCode::Prior, kPgUp}, {ScanCode::Next, kPgDn},
    {ScanCode::Up, kUp}, {ScanCode::Down, kDown}, {ScanCode::Right, kRight}, {ScanCode::Left, kLeft},
};

DInputKeyboard::DInputKeyboard(std::shared_ptr<InputBackend> backend)
    : backend_(std::move(backend)), keys_(KeyKeyboardFirst, KeyKeyboardCount) {}

bool DInputKeyboard::initialize(NativeWindowHandle) {
  int keyCount = 0;
  if (!backend_ || !backend_->openKeyboard(keyCount)) return false;
  // Clamped to what int16_t holds, so a large or negative count can't wrap in the cast. The count
  // is only reported by getKeyCount; it doesn't limit which keys update reads.
  keyCount_ = static_cast<int16_t>(std::clamp(keyCount, 0, 32767));
  backend_->acquireKeyboard();  // may fail while the window is in the background
  return true;
}

bool DInputKeyboard::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (event && event->type == EventType::Activate && backend_) {
    if (static_cast<const Activate&>(*event).active) {
      backend_->acquireKeyboard();
    } else {
      backend_->unacquireKeyboard();
    }
  }
  return false;
}

void DInputKeyboard::update() {
  if (!backend_) return;
  // After a failed read the keyboard is acquired and read once more in the same frame. If that
  // fails too, the block is zeroed, because state_ is a member and its old bytes would otherwise
  // keep keys held down.
  if (!backend_->readKeyboard(state_)) {
    backend_->acquireKeyboard();
    if (!backend_->readKeyboard(state_)) state_.fill(0);
  }
  // The table loop only sets keys down, so every key has to start the frame as up.
  keys_.releaseAllLive();
  for (const ScanCodeKey& key : kDInputKeyboardKeys) {
    // Bit 0x80 of a scan code's byte means the key is down; the other bits are ignored.
    if (state_[key.scanCode] & 0x80) keys_.setLive(key.keyCode, true);
  }
  // Flipped once per update, and only after the whole table has been applied.
  keys_.flip();
}

}  // namespace vx
