// CTime: a point in time, to the second, shown in local time.
#pragma once

#include <ctime>
#include <functional>

#include "CString.h"

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::time_t time) : m_time(time) {}
  // A local date and time (month 1-12, day 1-31, hour 0-23); daylight saving is the
  // system's rule for that date.
  CTime(int year, int month, int day, int hour, int minute, int second);

  static CTime GetCurrentTime();
  // Where GetCurrentTime takes the time from; an empty function restores the system clock.
  // Lets a test run the program at a fixed moment.
  static void SetClock(std::function<std::time_t()> clock);

  std::time_t GetTime() const { return m_time; }
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday

  // strftime conventions in the "C" locale. The format is CP932 text: every byte outside a
  // conversion is copied unchanged, so double-byte characters pass through whole.
  CString Format(const char* format) const;

  friend bool operator==(const CTime&, const CTime&) = default;

 private:
  std::tm Local() const;

  std::time_t m_time = 0;
};
