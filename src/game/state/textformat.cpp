#include "game/state/textformat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxSpecDigits = 4;

// Appends to a string up to kMaxFormattedText bytes and notes whether more
// came. It never throws: fmt flushes it from a destructor. The bounded
// widths and precisions keep what it is offered small.
class LimitedAppender {
 public:
  using iterator_category = std::output_iterator_tag;
  using value_type = void;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = void;

  LimitedAppender(std::string* out, bool* overflow) : out_(out), overflow_(overflow) {}
  LimitedAppender& operator=(char c) {
    if (out_->size() < kMaxFormattedText) {
      out_->push_back(c);
    } else {
      *overflow_ = true;
    }
    return *this;
  }
  LimitedAppender& operator*() { return *this; }
  LimitedAppender& operator++() { return *this; }
  LimitedAppender operator++(int) { return *this; }

 private:
  std::string* out_;
  bool* overflow_;
};

// Refuses what fmt would accept but a text must not hold: a width or
// precision of more than kMaxSpecDigits digits, or one taken from an
// argument (a brace inside a placeholder). Everything else is fmt's to judge.
bool specsBounded(std::string_view pattern, std::string* reason) {
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      i += 2;
      continue;
    }
    size_t digits = 0;
    for (++i; i < pattern.size() && pattern[i] != '}'; ++i) {
      if (pattern[i] == '{') {
        if (reason != nullptr) *reason = "a width or precision taken from an argument";
        return false;
      }
      digits = (pattern[i] >= '0' && pattern[i] <= '9') ? digits + 1 : 0;
      if (digits > kMaxSpecDigits) {
        if (reason != nullptr) *reason = "a number of more than four digits in a placeholder";
        return false;
      }
    }
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The argument reads as the number 1: the count that takes the first word.
bool IsOne(const TextArg& arg) {
  switch (arg.kind()) {
    case TextArg::Kind::Signed: return arg.asSigned() == 1;
    case TextArg::Kind::Unsigned: return arg.asUnsigned() == 1;
    case TextArg::Kind::Real: return arg.asReal() == 1.0;
    case TextArg::Kind::Text: return arg.asText() == "1";
  }
  return false;
}

// Replaces each word choice "{n|one|other}" by its word; everything else,
// escaped braces and fmt's placeholders, is copied as it stands. False, with
// the reason, for a choice that is cut short, lacks a word, holds a brace in
// a word or names an argument that is not there.
bool ChooseWords(std::string_view pattern, std::span<const TextArg> args, std::string& out, std::string* reason) {
  const auto refuse = [reason](const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  out.clear();
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '{' || (i + 1 < pattern.size() && pattern[i + 1] == '{')) {
      const size_t step = pattern[i] == '{' ? 2 : 1;
      out.append(pattern.substr(i, step));
      i += step;
      continue;
    }
    // At most four digits: a longer number is fmt's to refuse.
    size_t at = i + 1;
    size_t index = 0;
    while (at < pattern.size() && at - i <= kMaxSpecDigits && IsDigit(pattern[at])) {
      index = index * 10 + static_cast<size_t>(pattern[at] - '0');
      ++at;
    }
    if (at == i + 1 || at >= pattern.size() || pattern[at] != '|') {
      out.push_back('{');  // a placeholder: fmt's to read
      ++i;
      continue;
    }
    std::string_view words[2];
    size_t start = at + 1;
    for (int w = 0; w < 2; ++w) {
      const size_t end = pattern.find_first_of("{}|", start);
      if (end == std::string_view::npos) return refuse("a word choice that is not closed");
      if (pattern[end] != (w == 0 ? '|' : '}')) {
        return refuse("a word choice without exactly two words, or with a brace in a word");
      }
      words[w] = pattern.substr(start, end - start);
      start = end + 1;
    }
    if (index >= args.size()) return refuse("a word choice without its argument");
    out.append(words[IsOne(args[index]) ? 0 : 1]);
    i = start;
  }
  return true;
}

}  // namespace

bool TryFormatText(std::string& out, std::string_view pattern, std::span<const TextArg> args, std::string* reason) {
  out.clear();
  std::string chosen;
  bool ok = ChooseWords(pattern, args, chosen, reason) && specsBounded(chosen, reason);
  if (ok) {
    try {
      fmt::dynamic_format_arg_store<fmt::format_context> store;
      store.reserve(args.size(), 0);
      for (const TextArg& a : args) {
        switch (a.kind()) {
          case TextArg::Kind::Signed: store.push_back(a.asSigned()); break;
          case TextArg::Kind::Unsigned: store.push_back(a.asUnsigned()); break;
          case TextArg::Kind::Real: store.push_back(a.asReal()); break;
          case TextArg::Kind::Text: store.push_back(fmt::string_view(a.asText().data(), a.asText().size())); break;
        }
      }
      bool overflow = false;
      fmt::vformat_to(LimitedAppender(&out, &overflow), fmt::string_view(chosen.data(), chosen.size()), store);
      if (overflow) {
        if (reason != nullptr) {
          *reason = "the text would be longer than " + std::to_string(kMaxFormattedText) + " bytes";
        }
        ok = false;
      }
    } catch (const std::exception& e) {
      if (reason != nullptr) *reason = e.what();
      ok = false;
    } catch (...) {
      if (reason != nullptr) *reason = "formatting failed";
      ok = false;
    }
  }
  if (!ok) out.assign(pattern);
  return ok;
}
