#include "shared/global/sv_time.h"

#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

namespace {

constexpr int32_t kTimeLeftTexts = 40;
enum class TimeLeftText { Days, Hours, Minutes, Seconds, Over };

}  // namespace

void SVTime::SetTime(int32_t sv_time) {
  m_sv_time = DateTime::fromUnix(sv_time).ToLocalTime();
  m_local_last_time = DateTime::Now();
  Dbg::Log(fmt::format("sv_time : {}{}", sv_time, m_sv_time.ToString()));
}

bool SVTime::GetTimeLeft(DateTime end_dtime, DateTime& next_update_dtime,
                         std::string& time_left_string) const {
  const TimeSpan left = end_dtime - GetNow();
  // The next change is once what lies below the unit shown has passed: all of it, so that a
  // smaller unit at 0 does not ask again at once, frame after frame.
  const auto show = [&](TimeLeftText text, int32_t value, int32_t whole_units, int32_t unit) {
    time_left_string = StrTable::format(StrTable::COMMON, kTimeLeftTexts, toInt(text), value);
    next_update_dtime = GetNow().AddSeconds(left.TotalSeconds() - double(whole_units) * unit);
  };

  if (left.Days() >= 1) {
    show(TimeLeftText::Days, left.Days(), left.Days(), Global::DAY);
  } else if (left.Hours() >= 1) {
    show(TimeLeftText::Hours, left.Hours(), left.Hours(), Global::HOUR);
  } else if (left.Minutes() >= 1) {
    show(TimeLeftText::Minutes, left.Minutes() + (left.Seconds() > 0), left.Minutes(),
         Global::MINUTE);
  } else if (left.Seconds() >= 1) {
    show(TimeLeftText::Seconds, left.Seconds(), left.Seconds(), Global::SECOND);
  } else {
    time_left_string =
        StrTable::format(StrTable::COMMON, kTimeLeftTexts, toInt(TimeLeftText::Over));
    return true;
  }
  return false;
}
