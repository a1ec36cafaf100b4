/*
 * A table of command lines checks how arguments are grouped into a map from option name to list of
 * values. The helper puts a program path in front of the arguments of a case, and the whole map is
 * compared, so an extra key fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vx/system/argmap.h"
#include "vx/text/encoding.h"

namespace {

using vx::WString;

vx::ArgumentMap parse(const std::vector<WString>& args) {
  // The parser has to skip this entry, since the first case expects an empty map. The other
  // pointers borrow from args, which outlives the call.
  std::vector<const char16_t*> argv{u"/usr/bin/orrin"};
  for (const WString& a : args) argv.push_back(a.c_str());
  return vx::parseArguments(static_cast<int32_t>(argv.size()), argv.data());
}

TEST(ArgumentMap, Table) {
  struct Case {
    const char* what;
    std::vector<WString> args;
    vx::ArgumentMap expected;
  };
  const Case cases[] = {
      {"nothing but the program", {}, {}},
      {"values before options go under the empty name", {u"x", u"-a", u"1", u"2", u"-b"},
       {{u"", {u"x"}}, {u"-a", {u"1", u"2"}}, {u"-b", {}}}},
      {"double dash with a list; later plain values stay with the single-dash option",
       {u"-a", u"--size=3,4", u"5"}, {{u"-a", {u"5"}}, {u"--size", {u"3", u"4"}}}},
      {"an option given again starts over", {u"-a", u"1", u"-b", u"-a", u"2"},
       {{u"-a", {u"2"}}, {u"-b", {}}}},
      {"two equals signs: ignored", {u"--a=b=c"}, {}},
      {"flag alone", {u"--flag"}, {{u"--flag", {}}}},
      {"empty value", {u"--x="}, {{u"--x", {u""}}}},
      {"empty list pieces are kept", {u"--l=,a,"}, {{u"--l", {u"", u"a", u""}}}},
      {"a lone dash is an option", {u"-", u"v"}, {{u"-", {u"v"}}}},
      {"the framework's own forms are plain values here", {u"force_v_mode", u"k=v=x"},
       {{u"", {u"force_v_mode", u"k=v=x"}}}},
      {"double dash resets its own list", {u"--x=1", u"--x"}, {{u"--x", {}}}},
      {"an empty argument is a value", {u"-a", u""}, {{u"-a", {u""}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.args), c.expected) << c.what;
  }
}

}  // namespace
