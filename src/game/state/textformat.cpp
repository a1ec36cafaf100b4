#include "game/state/textformat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <iterator>
#include <string>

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

}  // namespace

bool TryFormatText(std::string& out, std::string_view pattern, std::span<const TextArg> args, std::string* reason) {
  out.clear();
  bool ok = specsBounded(pattern, reason);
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
      fmt::vformat_to(LimitedAppender(&out, &overflow), fmt::string_view(pattern.data(), pattern.size()), store);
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
