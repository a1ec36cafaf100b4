/*
 * Turns key script text into a list of steps ordered by frame. LoadKeyScript checks the file's
 * size and reads it, ParseKeyScript cuts the text into lines and checks each step against the one
 * before, and ParseKeyScriptLine picks the line's form from its second field. Fields are views
 * into the caller's text, taken one by one off the front of a shrinking remainder. Each form fills
 * a step of its own and copies it out on success alone. An error gains context on its way up: the
 * reason, then the line's number and text, then the path.
 */
#include "play/keyscript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/keynames.h"
#include "game/attack/spellcardmethod.h"
#include "game/save/keyconfig.h"
#include "vx/input/keycodes.h"

namespace {

// The next whitespace-separated field of `rest`, which loses it; empty at the end.
std::string_view NextKeyScriptField(std::string_view& rest) {
  const size_t start = rest.find_first_not_of(" \t");
  // Nothing but blanks is left: both views become empty, so callers can ask for further fields and
  // keep getting empty ones.
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  // The last field has no blank after it; find_first_of then gives npos, which the minimum turns
  // into the remaining length.
  const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end);
  return field;
}

// A step's frame; false (with the reason) for a field that is not one.
bool ParseKeyScriptFrame(std::string_view text, int64_t& frame, std::string& error) {
  frame = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frame);
  // The whole field has to be used up: "12x" parses as 12 but stops at the x, and is refused. An
  // empty field, a leading plus sign or a number too large for 64 bits is refused as well.
  if (ec != std::errc() || end != text.data() + text.size() || frame < 0 || frame > kKeyScriptLastFrame) {
    error = "the frame is not a number from 0 to " + std::to_string(kKeyScriptLastFrame);
    return false;
  }
  return true;
}

// A whole field that is a number from `low` to `high`.
bool ParseKeyScriptNumber(std::string_view text, int low, int high, int& value) {
  // The value may be overwritten even when the answer is false: "150" against 0 to 99 leaves 150
  // in it. Callers therefore parse into a step they drop on failure.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// "<frame> item pickup", the frame already split off.
KeyScriptLine ParseKeyScriptPickUpStep(std::string_view frameText, std::string_view rest, KeyScriptStep& out,
                                       std::string& error) {
  if (!NextKeyScriptField(rest).empty()) {
    error = "expected <frame> item pickup, with no bag index";
    return KeyScriptLine::Bad;
  }
  // The index keeps its default of -1, since a pick-up names no bag item.
  KeyScriptStep step;
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  step.item = KeyScriptItemAction::PickUp;
  out = step;
  return KeyScriptLine::Step;
}

// "<frame> item <action> <index>", the frame and the action already split off.
KeyScriptLine ParseKeyScriptItemStep(std::string_view frameText, std::string_view actionText, std::string_view rest,
                                     KeyScriptStep& out, std::string& error) {
  // Sent off before an index is asked for, as this is the one item action without one.
  if (actionText == "pickup") return ParseKeyScriptPickUpStep(frameText, rest, out, error);
  const std::string_view indexText = NextKeyScriptField(rest);
  // Exactly one field may follow the action. For "5 item use 3 4" the index is "3", and the
  // leftover "4" makes the line bad.
  if (indexText.empty() || !NextKeyScriptField(rest).empty()) {
    error = "expected <frame> item use|equip|exchange|throw|put|insert|retrieve <index>";
    return KeyScriptLine::Bad;
  }
  KeyScriptStep step;
  // The frame is checked before the action's name, so a line with both wrong reports the frame.
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  if (actionText == "use") step.item = KeyScriptItemAction::Use;
  else if (actionText == "equip") step.item = KeyScriptItemAction::Equip;
  else if (actionText == "exchange") step.item = KeyScriptItemAction::Exchange;
  else if (actionText == "throw") step.item = KeyScriptItemAction::Throw;
  else if (actionText == "put") step.item = KeyScriptItemAction::Put;
  else if (actionText == "insert") step.item = KeyScriptItemAction::Insert;
  else if (actionText == "retrieve") step.item = KeyScriptItemAction::Retrieve;
  else {
    error = "the item action is \"" + std::string(actionText) +
            "\", not use, equip, exchange, throw, put, insert, retrieve or pickup";
    return KeyScriptLine::Bad;
  }
  // With a limit of 100 the last index accepted is 99. Whether the player carries anything there
  // is not known at this point.
  if (!ParseKeyScriptNumber(indexText, 0, kKeyScriptMaxItemIndex - 1, step.itemIndex)) {
    error = "the bag index is not a number from 0 to " + std::to_string(kKeyScriptMaxItemIndex - 1);
    return KeyScriptLine::Bad;
  }
  out = step;
  return KeyScriptLine::Step;
}

// "<frame> present versus|caution <value>", the frame and the presentation already split off.
KeyScriptLine ParseKeyScriptPresentStep(std::string_view frameText, std::string_view whatText, std::string_view rest,
                                        KeyScriptStep& out, std::string& error) {
  const std::string_view valueText = NextKeyScriptField(rest);
  if (valueText.empty() || !NextKeyScriptField(rest).empty()) {
    error = "expected <frame> present versus|caution <kind or level>";
    return KeyScriptLine::Bad;
  }
  KeyScriptStep step;
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  if (whatText == "versus") step.present = KeyScriptPresentation::Versus;
  else if (whatText == "caution") step.present = KeyScriptPresentation::Caution;
  else {
    error = "the presentation is \"" + std::string(whatText) + "\", not versus or caution";
    return KeyScriptLine::Bad;
  }
  // Negative values pass too, from_chars reading a leading minus sign: -1000 and 1000 are both
  // accepted, 1001 is not.
  if (!ParseKeyScriptNumber(valueText, -kKeyScriptPresentLimit, kKeyScriptPresentLimit, step.presentValue)) {
    error = "the kind or level is not a number from " + std::to_string(-kKeyScriptPresentLimit) + " to " +
            std::to_string(kKeyScriptPresentLimit);
    return KeyScriptLine::Bad;
  }
  out = step;
  return KeyScriptLine::Step;
}

// "<frame> window panel|name <index>", the frame and the window already split off.
KeyScriptLine ParseKeyScriptWindowStep(std::string_view frameText, std::string_view whatText, std::string_view rest,
                                       KeyScriptStep& out, std::string& error) {
  const std::string_view indexText = NextKeyScriptField(rest);
  if (indexText.empty() || !NextKeyScriptField(rest).empty()) {
    error = "expected <frame> window panel|name <index>";
    return KeyScriptLine::Bad;
  }
  KeyScriptStep step;
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  if (whatText == "panel") step.window = KeyScriptWindow::Panel;
  else if (whatText == "name") step.window = KeyScriptWindow::Name;
  else {
    error = "the window is \"" + std::string(whatText) + "\", not panel or name";
    return KeyScriptLine::Bad;
  }
  // The index shares its field with item steps. The step's item action stays None, so a reader
  // tells the two forms apart by window and item, not by itemIndex.
  if (!ParseKeyScriptNumber(indexText, 0, kKeyScriptMaxItemIndex - 1, step.itemIndex)) {
    error = "the bag index is not a number from 0 to " + std::to_string(kKeyScriptMaxItemIndex - 1);
    return KeyScriptLine::Bad;
  }
  out = step;
  return KeyScriptLine::Step;
}

// "<frame> cast <entry>", the frame already split off.
KeyScriptLine ParseKeyScriptCastStep(std::string_view frameText, std::string_view entryText, std::string_view rest,
                                     KeyScriptStep& out, std::string& error) {
  // The entry is the line's third field, already taken off by the caller, so anything still in the
  // rest is one field too many.
  if (entryText.empty() || !NextKeyScriptField(rest).empty()) {
    error = "expected <frame> cast <entry>";
    return KeyScriptLine::Bad;
  }
  KeyScriptStep step;
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  if (!ParseKeyScriptNumber(entryText, 0, kSpellCardCount - 1, step.castEntry)) {
    error = "the spell-card entry is not a number from 0 to " + std::to_string(kSpellCardCount - 1);
    return KeyScriptLine::Bad;
  }
  out = step;
  return KeyScriptLine::Step;
}

// A step that only sets a flag of its own at its frame: `wellFormed` says
// whether the rest of the line is as `usage` shows.
KeyScriptLine ParseKeyScriptFlagStep(std::string_view frameText, bool wellFormed, const char* usage,
                                     bool KeyScriptStep::*flag, KeyScriptStep& out, std::string& error) {
  // The usage text becomes the error as it stands, so callers pass a full "expected ..." phrase.
  if (!wellFormed) {
    error = usage;
    return KeyScriptLine::Bad;
  }
  KeyScriptStep step;
  if (!ParseKeyScriptFrame(frameText, step.frame, error)) return KeyScriptLine::Bad;
  // The member pointer says which flag is set, which lets close, story keys, short waits and dump
  // share this function.
  step.*flag = true;
  out = step;
  return KeyScriptLine::Step;
}

}  // namespace

// Takes up to three fields off the line, then lets the second decide its form. The form words are
// compared before any key lookup, so a key spelled like one of them could not be named in a
// script. On Bad and Skipped the caller's step is left as it was.
KeyScriptLine ParseKeyScriptLine(std::string_view line, KeyScriptStep& out, std::string& error) {
  // Lines are cut at the line feed, so a file with CRLF endings leaves the carriage return here.
  // It does not count as a blank between fields, and "down\r" would not match "down".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  const std::string_view frameText = NextKeyScriptField(rest);
  // The test is on the first field, so a comment may be indented.
  if (frameText.empty() || frameText.front() == '#') return KeyScriptLine::Skipped;
  const std::string_view keyText = NextKeyScriptField(rest);
  const std::string_view stateText = NextKeyScriptField(rest);
  if (keyText == "item") return ParseKeyScriptItemStep(frameText, stateText, rest, out, error);
  if (keyText == "present") return ParseKeyScriptPresentStep(frameText, stateText, rest, out, error);
  if (keyText == "window") return ParseKeyScriptWindowStep(frameText, stateText, rest, out, error);
  if (keyText == "cast") return ParseKeyScriptCastStep(frameText, stateText, rest, out, error);
  if (keyText == "close") {
    // An empty third field already means that the line has ended, so no further field needs
    // checking.
    return ParseKeyScriptFlagStep(frameText, stateText.empty(), "expected <frame> close", &KeyScriptStep::close, out,
                                  error);
  }
  if (keyText == "story") {
    // The extra field is looked for only once the word has matched; either failure gives the same
    // usage message.
    return ParseKeyScriptFlagStep(frameText, stateText == "keys" && NextKeyScriptField(rest).empty(),
                                  "expected <frame> story keys", &KeyScriptStep::storyKeys, out, error);
  }
  if (keyText == "waits") {
    return ParseKeyScriptFlagStep(frameText, stateText == "short" && NextKeyScriptField(rest).empty(),
                                  "expected <frame> waits short", &KeyScriptStep::shortWaits, out, error);
  }
  if (keyText == "dump") {
    return ParseKeyScriptFlagStep(frameText, stateText.empty(), "expected <frame> dump", &KeyScriptStep::dump, out,
                                  error);
  }
  if (stateText.empty()) {
    error = "expected <frame> <key> down|up";
    return KeyScriptLine::Bad;
  }
  if (!NextKeyScriptField(rest).empty()) {
    error = "more than three fields";
    return KeyScriptLine::Bad;
  }
  int64_t frame = -1;
  if (!ParseKeyScriptFrame(frameText, frame, error)) return KeyScriptLine::Bad;
  const int key = GameKeyConfigSetting::FindKeyboardKey(keyText);
  if (key < 0) {
    error = "no key is named \"" + std::string(keyText) + "\"";
    return KeyScriptLine::Bad;
  }
  // A key can have a name in the configuration and still map to no keyboard key; a step for it
  // could not be played.
  if (Orrin::InputSystem::lookupKeyCode(key) == vx::KeyNone) {
    error = "the key \"" + std::string(keyText) + "\" has no keyboard key";
    return KeyScriptLine::Bad;
  }
  if (stateText != "down" && stateText != "up") {
    error = "the key's state is \"" + std::string(stateText) + "\", not down or up";
    return KeyScriptLine::Bad;
  }
  // The values follow the order of the struct's first five members; those after them take their
  // defaults, which keeps this a plain key step. A member added among the first five has to be
  // added here too.
  out = {frame, key, stateText == "down", KeyScriptItemAction::None, -1};
  return KeyScriptLine::Step;
}

// Stops at the first bad line. The list is emptied at the start and then holds the steps read
// before that line, so it is complete only when the result is true.
bool ParseKeyScript(std::string_view text, std::vector<KeyScriptStep>& out, std::string& error) {
  out.clear();
  size_t number = 0;
  while (!text.empty()) {
    // Blank and comment lines count as well, so the number in an error matches the one an editor
    // shows.
    ++number;
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // Drops the line and its line feed. For "a\nb" the first pass removes two characters; the
    // second finds no line feed and is held to the one left, as removing more than the view holds
    // is undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
    KeyScriptStep step;
    std::string why;
    const KeyScriptLine kind = ParseKeyScriptLine(line, step, why);
    // Equal frames are allowed, so several steps can share one: 5 then 5 passes, 5 then 4 does
    // not. The kind is tested first because a skipped line leaves the step's frame at its default
    // 0.
    if (kind == KeyScriptLine::Step && !out.empty() && step.frame < out.back().frame) {
      why = "frame " + std::to_string(step.frame) + " comes before the previous line's " +
            std::to_string(out.back().frame);
    } else if (kind == KeyScriptLine::Step && !out.empty() && out.back().close) {
      // Blank and comment lines may still follow the close, since they yield no step.
      why = "a step after the window's close";
    }
    // An empty reason stands for success, so every path that returns Bad has to set one.
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why + ": " + std::string(line);
      return false;
    }
    if (kind == KeyScriptLine::Step) out.push_back(step);
  }
  return true;
}

// Does the file's side of the work and leaves the script's rules to ParseKeyScript. The list is
// left untouched if the file fails before parsing starts.
bool LoadKeyScript(const std::string& path, std::vector<KeyScriptStep>& out, std::string& error) {
  std::error_code ec;
  // The overload with an error code reports a missing file through it instead of throwing.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path + ": " + ec.message();
    return false;
  }
  // A file of exactly the limit, 1048576 bytes, is still accepted.
  if (size > kKeyScriptMaxBytes) {
    error = path + ": " + std::to_string(size) + " bytes, more than a key script's " +
            std::to_string(kKeyScriptMaxBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) {
    error = path + ": cannot be read";
    return false;
  }
  if (!ParseKeyScript(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
