/*
 * Turns moments into calendar fields and text, and calendar fields back into moments, with the C
 * library doing the zone arithmetic. A moment is a count of ticks from 1970 and its zone is just a
 * flag beside it, so changing the flag never shifts the count. The field getters, and ToString
 * through them, go through calendar(), which picks local or universal reading by that flag and
 * works the fields out again on each call.
 */
#include "shared/global/date_time.h"

#include <ctime>

namespace {

constexpr int32_t kFirstCalendarYear = 1900;

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return {std::llround(seconds * kTicksPerSecond)}; }

DateTime DateTime::fromLocal(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                             int32_t second) {
  // mktime normalizes fields that are out of range, so day 32 of January becomes 1 February. The
  // -1 leaves it to mktime to find out whether summer time holds on that date.
  std::tm fields{.tm_sec = second,
                 .tm_min = minute,
                 .tm_hour = hour,
                 .tm_mday = day,
                 .tm_mon = month - 1,
                 .tm_year = year - kFirstCalendarYear,
                 .tm_isdst = -1};
  return fromUnix(std::mktime(&fields)).ToLocalTime();
}

DateTime DateTime::Now() { return fromUnix(0).AddSeconds(Time::unixNow()).ToLocalTime(); }

DateTime DateTime::ToLocalTime() const {
  DateTime time = *this;
  time.m_is_local = true;
  return time;
}

DateTime DateTime::ToUniversalTime() const {
  DateTime time = *this;
  time.m_is_local = false;
  return time;
}

DateTime DateTime::Date() const {
  std::tm fields = calendar();
  // Midnight can have another offset from universal time than this moment, on a day when the
  // clocks change, so mktime works it out afresh.
  if (m_is_local) return fromLocal(Year(), Month(), Day());
  fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
  return fromUnix(timegm(&fields));
}

DateTime DateTime::operator+(TimeSpan span) const {
  DateTime time = *this;
  time.m_since_epoch.ticks += span.ticks;
  return time;
}

std::tm DateTime::calendar() const {
  // unixSeconds() truncates towards zero, which before 1970 would round a fraction up into the
  // next second. At -5,000,000 ticks it gives 0; the negative remainder takes off one more, and
  // the fields read 23:59:59 on 31 December 1969.
  const bool before_whole_second = m_since_epoch.ticks % TimeSpan::kTicksPerSecond < 0;
  const std::time_t seconds = unixSeconds() - before_whole_second;
  std::tm fields{};
  m_is_local ? localtime_r(&seconds, &fields) : gmtime_r(&seconds, &fields);
  return fields;
}

int32_t DateTime::Year() const { return calendar().tm_year + kFirstCalendarYear; }
int32_t DateTime::Month() const { return calendar().tm_mon + 1; }
int32_t DateTime::Day() const { return calendar().tm_mday; }
int32_t DateTime::Hour() const { return calendar().tm_hour; }
int32_t DateTime::Minute() const { return calendar().tm_min; }
int32_t DateTime::Second() const { return calendar().tm_sec; }
int32_t DateTime::DayOfWeek() const { return calendar().tm_wday; }

std::string DateTime::ToString(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    // When the rest of the pattern is a single repeated character the search returns npos, and the
    // minimum turns that into the length of the rest.
    const size_t run = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
    // The run is a minimum width: month 3 is "03" for "MM" and "3" for "M", while month 12 is
    // never cut.
    const auto append = [&](int32_t field) { text += fmt::format("{:0{}}", field, run); };
    switch (pattern[0]) {
      case 'y': append(run <= 2 ? Year() % 100 : Year()); break;
      case 'M': append(Month()); break;
      case 'd': append(Day()); break;
      case 'H': append(Hour()); break;
      case 'm': append(Minute()); break;
      case 's': append(Second()); break;
      default: text += pattern.substr(0, run);
    }
    pattern.remove_prefix(run);
  }
  return text;
}
