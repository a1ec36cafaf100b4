/*
 * Tests a calendar time type that converts to and from milliseconds counted from the start of
 * 1601. Two helpers built on the standard chrono calendar do the same conversions independently,
 * and the results are compared with them, mostly as printed text so that a failure shows the whole
 * date. The field constructor, the clock and file times clamp the year to 2001 through 9999, while
 * conversion from a count reaches from 1601 to the end of 30827. The file tests create their files
 * in a temporary directory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "vx/system/datetime.h"

namespace {

using vx::DateTime;
namespace chr = std::chrono;

// Plain ints without checks, so that a table can hold out-of-range input such as month 65537 or
// INT_MIN for the constructor to clamp.
struct Fields {
  int year, month, day, hour, minute, second, millisecond;
};

Fields fieldsOf(const DateTime& t) {
  return {t.getYear(), t.getMonth(), t.getDay(), t.getHour(), t.getMinute(), t.getSecond(), t.getMillisecond()};
}

std::string show(const Fields& f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour, f.minute,
                f.second, f.millisecond);
  return buf;
}

std::string show(const DateTime& t) { return show(fieldsOf(t)); }

// Independent reference: the standard library's proleptic Gregorian calendar.
constexpr chr::sys_days kOrigin = chr::sys_days(chr::year(1601) / 1 / 1);

// Adds the whole days since the origin to the time of day, so 1601-01-02 00:00 gives 86400000. The
// date must be real and not before 1601, because the result is unsigned.
uint64_t referenceMilliseconds(const Fields& f) {
  const chr::sys_days day = chr::year(f.year) / f.month / f.day;
  const auto ms = (day - kOrigin) + chr::hours(f.hour) + chr::minutes(f.minute) + chr::seconds(f.second) +
                  chr::milliseconds(f.millisecond);
  return static_cast<uint64_t>(chr::duration_cast<chr::milliseconds>(ms).count());
}

// Splits the count into whole days and a remainder below one day. For 86400000 that is one day and
// 0 ms, which gives 1601-01-02 at midnight. The count must fit in a signed 64-bit integer.
Fields referenceFields(uint64_t count) {
  const chr::milliseconds ms(static_cast<int64_t>(count));
  const auto days = chr::floor<chr::days>(ms);
  const chr::year_month_day ymd(kOrigin + days);
  chr::hh_mm_ss<chr::milliseconds> tod(ms - days);
  return {int(ymd.year()),       int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(tod.hours().count()), int(tod.minutes().count()), int(tod.seconds().count()),
          int(tod.subseconds().count())};
}

// The largest count that converts without being limited; the tests use it as the upper end of the
// range.
const uint64_t kLastCount = referenceMilliseconds({30827, 12, 31, 23, 59, 59, 999});

TEST(DateTime, DefaultIsTheEarliestValue) {
  EXPECT_EQ(show(DateTime()), "2001-01-01 00:00:00.000");
}

// The day is limited to 1 through 31 without regard to the month, so February 31 stays as it is.
// Nothing carries over either: hour 25 becomes 23 and leaves the day alone.
TEST(DateTime, ConstructorClampsEachFieldOnItsOwn) {
  struct Case {
    Fields in;
    const char* expected;
  };
  const Case cases[] = {
      {{2024, 2, 31, 25, 61, 61, 1000}, "2024-02-31 23:59:59.999"},
      {{2000, 12, 31, 0, 0, 0, 0}, "2001-12-31 00:00:00.000"},
      {{2000, 0, 0, -1, -1, -1, -1}, "2001-01-01 00:00:00.000"},
      {{10000, 13, 32, 24, 60, 60, 1000}, "9999-12-31 23:59:59.999"},
      {{2001, 1, 1, 0, 0, 0, 0}, "2001-01-01 00:00:00.000"},
      {{9999, 12, 31, 23, 59, 59, 999}, "9999-12-31 23:59:59.999"},
      {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, "9999-12-31 23:59:59.999"},
      {{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, "2001-01-01 00:00:00.000"},
      // Beyond 16 bits: must clamp, not wrap (70000 would wrap to 4464).
      {{70000, 65537, 65537, 65537, 65537, 65537, 65537}, "9999-12-31 23:59:59.999"},
  };
  for (const auto& c : cases) {
    const Fields& f = c.in;
    EXPECT_EQ(show(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond)), c.expected);
  }
}

TEST(DateTime, OriginIsZero) {
  const DateTime origin = DateTime::fromMilliseconds(0);
  EXPECT_EQ(show(origin), "1601-01-01 00:00:00.000");
  EXPECT_EQ(origin.toMilliseconds(), 0u);
}

TEST(DateTime, KnownInstants) {
  struct Case {
    uint64_t count;
    const char* fields;
  };
  // The distance from 1601 to 1970 is 134774 days of 86400000 ms each. Adding it turns a Unix time
  // in milliseconds into a count of this type.
  constexpr uint64_t kUnixEpochMs = 11644473600000ull;
  const Case cases[] = {
      {1, "1601-01-01 00:00:00.001"},
      {86399999, "1601-01-01 23:59:59.999"},
      {86400000, "1601-01-02 00:00:00.000"},
      {kUnixEpochMs, "1970-01-01 00:00:00.000"},
      {kUnixEpochMs + 946684800000ull, "2000-01-01 00:00:00.000"},
      {kUnixEpochMs + 951782400000ull, "2000-02-29 00:00:00.000"},
      {kUnixEpochMs + 1709164800000ull + 45296789ull, "2024-02-29 12:34:56.789"},
      {kLastCount, "30827-12-31 23:59:59.999"},
  };
  for (const auto& c : cases) {
    const DateTime t = DateTime::fromMilliseconds(c.count);
    EXPECT_EQ(show(t), c.fields) << c.count;
    EXPECT_EQ(t.toMilliseconds(), c.count) << c.fields;
  }
}

TEST(DateTime, FromMillisecondsDoesNotClamp) {
  // 1999 lies below the constructor's lowest year, so a clamp on this path would show as 2001.
  const DateTime t = DateTime::fromMilliseconds(referenceMilliseconds({1999, 6, 15, 8, 0, 0, 0}));
  EXPECT_EQ(show(t), "1999-06-15 08:00:00.000");
}

TEST(DateTime, CountsPastTheLastYearGiveTheLastInstant) {
  // The second count lands beyond year 70000, too large for a 16-bit year, and INT64_MAX + 1 turns
  // negative if it is treated as signed. Both must end at the last instant instead of wrapping.
  for (uint64_t count : std::initializer_list<uint64_t>{kLastCount + 1, kLastCount + 86400000ull * 366 * 40000, uint64_t(INT64_MAX),
                         uint64_t(INT64_MAX) + 1, UINT64_MAX}) {
    const DateTime t = DateTime::fromMilliseconds(count);
    EXPECT_EQ(show(t), "30827-12-31 23:59:59.999") << count;
  }
}

TEST(DateTime, RoundTripsAcrossTheWholeRange) {
  std::vector<uint64_t> counts = {0, kLastCount};
  // Both sides of each century and leap day, and of the last day.
  for (int year : {1601, 1700, 1800, 1900, 2000, 2001, 2100, 2400, 9999, 10000, 30827}) {
    // With the neighbours added below, these dates show whether February 28 is followed by the
    // 29th or by March 1, which differs between 1900 and 2000.
    for (Fields f : {Fields{year, 1, 1, 0, 0, 0, 0}, Fields{year, 2, 28, 23, 59, 59, 999},
                     Fields{year, 3, 1, 0, 0, 0, 0}, Fields{year, 12, 31, 23, 59, 59, 999}}) {
      const uint64_t c = referenceMilliseconds(f);
      counts.push_back(c);
      // The first date of 1601 has count 0, and subtracting 1 from it would wrap to the largest
      // unsigned value.
      if (c > 0) counts.push_back(c - 1);
      // A count past the end is limited to the last instant, so it could not come back unchanged.
      if (c < kLastCount) counts.push_back(c + 1);
    }
  }
  // The fixed seed gives the same counts on each run with the same library, so a failure can be
  // repeated.
  std::mt19937_64 rng(42);
  std::uniform_int_distribution<uint64_t> any(0, kLastCount);
  for (int i = 0; i < 100000; ++i) counts.push_back(any(rng));
  // Small counts too, where the days are few and the time of day matters.
  std::uniform_int_distribution<uint64_t> early(0, 86400000ull * 400);
  for (int i = 0; i < 10000; ++i) counts.push_back(early(rng));

  for (uint64_t c : counts) {
    const DateTime t = DateTime::fromMilliseconds(c);
    const Fields expected = referenceFields(c);
    // ASSERT stops at the first mismatch, since one error in the calendar arithmetic could
    // otherwise print many thousands of failures.
    ASSERT_EQ(show(t), show(expected)) << c;
    ASSERT_EQ(t.toMilliseconds(), c) << show(t);
  }
}

TEST(DateTime, ToMillisecondsOfClampedValues) {
  // The earliest value and the latest one the constructor can build.
  EXPECT_EQ(DateTime().toMilliseconds(), referenceMilliseconds({2001, 1, 1, 0, 0, 0, 0}));
  // The constructor accepts this value unchanged, so the count can be compared directly with the
  // reference.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).toMilliseconds(),
            referenceMilliseconds({9999, 12, 31, 23, 59, 59, 999}));
  // A day beyond the month's length runs on into the next month.
  EXPECT_EQ(DateTime(2023, 2, 31, 0, 0, 0, 0).toMilliseconds(), referenceMilliseconds({2023, 3, 3, 0, 0, 0, 0}));
}

TEST(DateTime, NowIsClampedLocalTime) {
  const DateTime a = DateTime::now();
  const DateTime b = DateTime::now();
  EXPECT_GE(a.getYear(), 2001);
  EXPECT_LE(a.getYear(), 9999);
  EXPECT_LE(a.getHour(), 23);
  EXPECT_LE(a.getSecond(), 59);
  EXPECT_LE(a.getMillisecond(), 999);
  EXPECT_LE(a.toMilliseconds(), b.toMilliseconds());
  // If the second reading were earlier, this unsigned difference would wrap to a huge number and
  // fail as well.
  EXPECT_LT(b.toMilliseconds() - a.toMilliseconds(), 5000u);
}

// The test framework builds a new fixture for each test, so each one gets its own directory
// object.
class FileModifiedTime : public ::testing::Test {
 protected:
  std::string makeFile(const std::string& name) {
    const std::string path = dir_.path() + "/" + name;
    // The temporary stream closes at the end of this statement, so the content is written before a
    // test reads or sets the file's time.
    std::ofstream(path) << "x";
    return path;
  }
  // Widens byte by byte, which is right only for ASCII paths.
  static vx::WString wide(const std::string& ascii) { return vx::WString(ascii.begin(), ascii.end()); }

  orrin::test::TempDir dir_;
};

TEST_F(FileModifiedTime, MissingFileGivesTheEarliestValue) {
  EXPECT_EQ(show(DateTime::getFileModifiedTime(wide(dir_.path() + "/missing.txt"))), "2001-01-01 00:00:00.000");
  EXPECT_EQ(show(DateTime::getFileModifiedTime(u"")), "2001-01-01 00:00:00.000");
}

TEST_F(FileModifiedTime, FreshFileIsCloseToNow) {
  // Taken before the file is made, so that this reading and the one after the lookup enclose the
  // modified time.
  const DateTime before = DateTime::now();
  const std::string path = makeFile("fresh.txt");
  const DateTime modified = DateTime::getFileModifiedTime(wide(path));
  const DateTime after = DateTime::now();
  // File systems may keep coarser times than the clock: allow a little slack before.
  EXPECT_GE(modified.toMilliseconds() + 2000, before.toMilliseconds()) << show(modified) << " vs " << show(before);
  EXPECT_LE(modified.toMilliseconds(), after.toMilliseconds()) << show(modified) << " vs " << show(after);
}

TEST_F(FileModifiedTime, BackslashSeparatorsFindTheFile) {
  const std::string path = makeFile("sep.txt");
  std::string windowsStyle = path;
  for (char& c : windowsStyle) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(DateTime::getFileModifiedTime(wide(windowsStyle)), DateTime::getFileModifiedTime(wide(path)));
  // A missing file gives the earliest value, so two failed lookups would also compare equal above.
  // This check rules that out.
  EXPECT_NE(show(DateTime::getFileModifiedTime(wide(windowsStyle))), "2001-01-01 00:00:00.000");
}

TEST_F(FileModifiedTime, OldFileKeepsMonthAndDayWithTheYearClamped) {
  const std::string path = makeFile("old.txt");
  // 1990-06-15 12:00:00 UTC: mid-day, mid-month, so every time zone keeps June.
  timespec times[2] = {{645451200, 0}, {645451200, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const DateTime t = DateTime::getFileModifiedTime(wide(path));
  // Only the year is moved, from 1990 to 2001; the month and day below must come through as they
  // were.
  EXPECT_EQ(t.getYear(), 2001);
  EXPECT_EQ(t.getMonth(), 6);
  // Noon UTC on the 15th is midnight of the 15th at UTC-12 and 02:00 on the 16th at UTC+14, so the
  // local day stays within these limits.
  EXPECT_GE(t.getDay(), 14);
  EXPECT_LE(t.getDay(), 16);
}

}  // namespace
