#pragma once

#include "engine/prelude.h"

// A length of time. The whole parts are truncated towards zero and share its sign.
struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds);

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return TotalSeconds() / 60; }
  double TotalHours() const { return TotalMinutes() / 60; }
  double TotalDays() const { return TotalHours() / 24; }
  int32_t Days() const { return static_cast<int32_t>(ticks / kTicksPerSecond / 86400); }
  int32_t Hours() const { return static_cast<int32_t>(ticks / kTicksPerSecond / 3600 % 24); }
  int32_t Minutes() const { return static_cast<int32_t>(ticks / kTicksPerSecond / 60 % 60); }
  int32_t Seconds() const { return static_cast<int32_t>(ticks / kTicksPerSecond % 60); }

  auto operator<=>(const TimeSpan&) const = default;
};

// A moment, with the zone in which its calendar fields are read: universal or the device's.
// Comparisons and differences go by the moment alone. It starts as `MinValue`.
class DateTime {
 public:
  // The calendar's first and last second, 0001-01-01 and 9999-12-31, counted from 1970.
  static constexpr int64_t kFirstUnixSecond = -62'135'596'800;
  static constexpr int64_t kLastUnixSecond = 253'402'300'799;

  static DateTime MinValue() { return {}; }
  static constexpr DateTime fromUnix(int64_t seconds) {
    DateTime time;
    time.m_since_epoch.ticks =
        clampTo(seconds, kFirstUnixSecond, kLastUnixSecond) * TimeSpan::kTicksPerSecond;
    return time;
  }
  static DateTime fromLocal(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                            int32_t minute = 0, int32_t second = 0);
  // The device's clock, in its zone. Periods are tested against `SVTime::GetNow` instead.
  static DateTime Now();

  int64_t unixSeconds() const { return m_since_epoch.ticks / TimeSpan::kTicksPerSecond; }
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  // The start of its day.
  DateTime Date() const;

  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  // 0 is Sunday.
  int32_t DayOfWeek() const;
  // Runs of y, M, d, H, m and s stand for fields, padded to their length: "yyyy/MM/dd HH:mm".
  std::string ToString(std::string_view pattern = "yyyy/MM/dd HH:mm:ss") const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + TimeSpan{-span.ticks}; }
  TimeSpan operator-(DateTime other) const {
    return {m_since_epoch.ticks - other.m_since_epoch.ticks};
  }
  auto operator<=>(const DateTime& other) const { return m_since_epoch <=> other.m_since_epoch; }
  bool operator==(const DateTime& other) const { return m_since_epoch == other.m_since_epoch; }

 private:
  std::tm calendar() const;

  TimeSpan m_since_epoch{kFirstUnixSecond * TimeSpan::kTicksPerSecond};
  bool m_is_local = false;
};
