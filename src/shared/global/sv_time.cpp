#include "shared/global/sv_time.h"

#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

namespace {

constexpr int32_t kTimeLeftTexts = 40;
enum class TimeLeftText { Days, Hours, Minutes, Seconds, Over };

}  // namespace

void SVTime::SetTime(int32_t sv_time) {
  m_server_lead = DateTime::fromUnix(sv_time) - DateTime::Now();
  Dbg::Log(fmt::format("sv_time : {} {}", sv_time, GetNow().ToString()));
}

bool SVTime::GetTimeLeft(DateTime end_dtime, DateTime& next_update_dtime,
                         std::string& time_left_string) const {
  const TimeSpan left = end_dtime - GetNow();
  const auto show = [&](TimeLeftText text, int32_t value, double seconds_to_update) {
    time_left_string = StrTable::format(StrTable::COMMON, kTimeLeftTexts, toInt(text), value);
    next_update_dtime = GetNow().AddSeconds(seconds_to_update);
  };

  if (left.Days() >= 1) {
    show(TimeLeftText::Days, left.Days(), left.Hours() * Global::HOUR);
  } else if (left.Hours() >= 1) {
    show(TimeLeftText::Hours, left.Hours(), left.Minutes() * Global::MINUTE);
  } else if (left.Minutes() >= 1) {
    show(TimeLeftText::Minutes, left.Minutes() + (left.Seconds() > 0), left.Seconds());
  } else if (left.Seconds() >= 1) {
    show(TimeLeftText::Seconds, left.Seconds(), left.TotalSeconds() - left.Seconds());
  } else {
    time_left_string =
        StrTable::format(StrTable::COMMON, kTimeLeftTexts, toInt(TimeLeftText::Over));
    return true;
  }
  return false;
}
