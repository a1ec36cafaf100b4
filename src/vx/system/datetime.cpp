#include "vx/system/datetime.h"

#include <algorithm>

#include "vx/platform/os.h"

namespace vx {

namespace {
constexpr int64_t kDaysFrom1601To1970 = 134774;
constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (month may exceed the
// month's length: it rolls into the next month, as a day count does).
constexpr int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

// The last instant the calendar conversion covers: 30827-12-31 23:59:59.999.
constexpr uint64_t kMaxMilliseconds =
    static_cast<uint64_t>((daysFromCivil(30827, 12, 31) + kDaysFrom1601To1970 + 1) * kMsPerDay - 1);

uint16_t clampField(int v, int lo, int hi) { return static_cast<uint16_t>(std::clamp(v, lo, hi)); }

DateTime fromLocal(const os::LocalTime& t) {
  return DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : year_(clampField(year, 2001, 9999)),
      month_(clampField(month, 1, 12)),
      day_(clampField(day, 1, 31)),
      hour_(clampField(hour, 0, 23)),
      minute_(clampField(minute, 0, 59)),
      second_(clampField(second, 0, 59)),
      millisecond_(clampField(millisecond, 0, 999)) {}

DateTime DateTime::now() { return fromLocal(os::localTimeNow()); }

DateTime DateTime::getFileModifiedTime(WStringView path) {
  os::LocalTime t{};
  if (!os::fileModifiedLocalTime(os::toNativePath(path), t)) return DateTime();
  return fromLocal(t);
}

uint64_t DateTime::toMilliseconds() const {
  const int64_t days = daysFromCivil(year_, month_, day_) + kDaysFrom1601To1970;
  const int64_t ms = days * kMsPerDay + ((int64_t(hour_) * 60 + minute_) * 60 + second_) * 1000 + millisecond_;
  return static_cast<uint64_t>(ms);
}

DateTime DateTime::fromMilliseconds(uint64_t milliseconds) {
  // Later counts would not fit the 16-bit year; they give the last instant covered.
  const int64_t total = static_cast<int64_t>(std::min(milliseconds, kMaxMilliseconds));
  const int64_t days = total / kMsPerDay;
  int64_t rest = total % kMsPerDay;
  int64_t y = 0, m = 0, d = 0;
  civilFromDays(days - kDaysFrom1601To1970, y, m, d);
  DateTime t;
  t.year_ = static_cast<uint16_t>(y);
  t.month_ = static_cast<uint16_t>(m);
  t.day_ = static_cast<uint16_t>(d);
  t.millisecond_ = static_cast<uint16_t>(rest % 1000);
  rest /= 1000;
  t.second_ = static_cast<uint16_t>(rest % 60);
  rest /= 60;
  t.minute_ = static_cast<uint16_t>(rest % 60);
  t.hour_ = static_cast<uint16_t>(rest / 60);
  return t;
}

}  // namespace vx
