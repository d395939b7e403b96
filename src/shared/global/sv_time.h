#pragma once

#include "shared/global/date_time.h"
#include "shared/singleton/singleton.h"

// The server's clock: the time that it last reported, plus what has passed on the device since.
class SVTime : public TSingleton<SVTime> {
 public:
  void SetTime(int32_t sv_time);
  // In the device's zone. Before the first `SetTime`, the device's own time.
  DateTime GetNow() const {
    return (m_sv_time + (DateTime::Now() - m_local_last_time)).ToLocalTime();
  }

  // Gives a countdown's text and the moment to ask again. True when the time is over; that moment
  // then stays as it is.
  bool GetTimeLeft(DateTime end_dtime, DateTime& next_update_dtime,
                   std::string& time_left_string) const;
  bool GetTimeLeft(int64_t appear_end, DateTime& next_update_dtime,
                   std::string& time_left_string) const {
    return GetTimeLeft(DateTime::fromUnix(appear_end).ToLocalTime(), next_update_dtime,
                       time_left_string);
  }

 private:
  // The server's time at the last `SetTime`, and the device's at that moment.
  DateTime m_sv_time;
  DateTime m_local_last_time;
};
