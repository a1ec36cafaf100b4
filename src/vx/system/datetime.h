#pragma once
// Calendar time with clamped fields and a millisecond count since 1601-01-01.
#include <cstdint>

#include "vx/text/wstring.h"

namespace vx {

class DateTime {
 public:
  DateTime() = default;
  // Each field is clamped on its own; the day is not checked against the month.
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

  static DateTime now();
  // Last-write time of the file in local time; 2001-01-01 00:00:00.000 when it can't be read.
  static DateTime getFileModifiedTime(WStringView path);
  // Fields of the instant, not clamped. Counts past 30827-12-31 23:59:59.999
  // (the last instant the calendar conversion covers) give that instant.
  static DateTime fromMilliseconds(uint64_t milliseconds);

  uint64_t toMilliseconds() const;

  uint16_t getYear() const { return year_; }
  uint16_t getMonth() const { return month_; }
  uint16_t getDay() const { return day_; }
  uint16_t getHour() const { return hour_; }
  uint16_t getMinute() const { return minute_; }
  uint16_t getSecond() const { return second_; }
  uint16_t getMillisecond() const { return millisecond_; }

  bool operator==(const DateTime&) const = default;

 private:
  uint16_t year_ = 2001;
  uint16_t month_ = 1;
  uint16_t day_ = 1;
  uint16_t hour_ = 0;
  uint16_t minute_ = 0;
  uint16_t second_ = 0;
  uint16_t millisecond_ = 0;
};

}  // namespace vx
