#pragma once
// Text formats: a text of the pool with placeholders "{0}", "{1:>6}", "{}"
// (fmt's syntax: argument number, then an optional format option) filled from
// a list of numbers and strings, and word choices by count, "{0|coin|coins}":
// the first word when argument 0 is the number 1 (an integer 1, a real 1.0 or
// the text "1"), the second for any other value, so that "{0} {0|coin|coins}"
// reads "1 coin" and "2 coins". Formatting never throws and never ends the
// process: a pattern the formatter refuses gives the pattern itself,
// unformatted, and one warning naming the text. Refused are a malformed
// pattern (a word choice without its two words, or with a brace in a word),
// a placeholder or a word choice without its argument, an option that does not suit its
// argument, a width or precision of more than four digits or taken from an
// argument (a text would grow without bound), and a result longer than
// kMaxFormattedText bytes. Any thread; nothing is shared.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One argument: a signed or unsigned integer, a floating-point number or a
// string (not copied: it must outlive the call).
class TextArg {
 public:
  enum class Kind : uint8_t { Signed, Unsigned, Real, Text };

  TextArg(int32_t v) : kind_(Kind::Signed), signed_(v) {}
  TextArg(int64_t v) : kind_(Kind::Signed), signed_(v) {}
  TextArg(uint32_t v) : kind_(Kind::Unsigned), unsigned_(v) {}
  TextArg(uint64_t v) : kind_(Kind::Unsigned), unsigned_(v) {}
  TextArg(double v) : kind_(Kind::Real), real_(v) {}
  TextArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  TextArg(const char* v) : kind_(Kind::Text), text_(v != nullptr ? v : "") {}
  TextArg(const std::string& v) : kind_(Kind::Text), text_(v) {}

  Kind kind() const { return kind_; }
  int64_t asSigned() const { return signed_; }
  uint64_t asUnsigned() const { return unsigned_; }
  double asReal() const { return real_; }
  std::string_view asText() const { return text_; }

 private:
  Kind kind_;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

inline constexpr size_t kMaxFormattedText = 4096;

// Writes the formatted text into out and returns true; when the pattern is
// refused, out holds the pattern, reason (when given) why, and the result is
// false. Logs nothing.
bool TryFormatText(std::string& out, std::string_view pattern, std::span<const TextArg> args,
                   std::string* reason = nullptr);

// The formatted text; a refused pattern is logged once, naming `name` (the
// text's key), and comes back unformatted.
std::string FormatText(std::string_view name, std::string_view pattern, std::span<const TextArg> args);
inline std::string FormatText(std::string_view name, std::string_view pattern, std::initializer_list<TextArg> args) {
  return FormatText(name, pattern, std::span<const TextArg>(args.begin(), args.size()));
}

// The pool's text of the key (GetConstText), formatted as FormatText does.
std::string FormatConstText(const char* key, std::initializer_list<TextArg> args);
