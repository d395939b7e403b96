#pragma once

#include "net/api/records/user.h"
#include "shared/global/date_time.h"
#include "shared/singleton/singleton.h"

// Counts a stamina gauge back up between the server's replies, on the server's clock.
class PointTimer : public OZMComponent {
 public:
  // The points and their maximum.
  Event<int32_t, int32_t> me_update_callback;
  // The minutes and seconds to the next point: about once a second, and zeros when it is full.
  Event<int32_t, int32_t> me_time_update_callback;

  void Set(int32_t now, int32_t max);
  // After `Set`: the next point comes in `next_sec`, and each further one `heal_sec` later.
  void SetTimer(int32_t next_sec, int32_t heal_sec);

  // When it will be full. Stale while it is.
  DateTime max_time() const { return m_max_time; }
  int32_t mp_heal_sec() const { return m_heal_sec; }
  int32_t mp_now() const { return m_now; }
  int32_t mp_max() const { return m_max; }
  int32_t mp_min() const { return m_min; }
  int32_t mp_sec() const { return m_sec; }
  float mp_milliseconds() const { return static_cast<float>(std::max(m_millisec, 0)) / 1000; }

 protected:
  // The points have changed.
  virtual void UpdateLocalData() {}

 private:
  bool isFull() const { return m_now >= m_max; }
  void SetTime(int32_t min, int32_t sec, int32_t millisec);
  void UpdateTime(bool next_update);
  Routine Timer();

  DateTime m_max_time;
  DateTime m_next_time;
  int32_t m_heal_sec = 0;
  int32_t m_now = 0;
  int32_t m_max = 0;
  int32_t m_min = 0;
  int32_t m_sec = 0;
  int32_t m_millisec = 0;
  RoutineHandle m_tick;
};

// The user's action points: `ServiceLocator<APTimer>::Instance()`. It writes what it has counted
// back into the user's record.
class APTimer : public PointTimer {
 public:
  void onCreate() override;

 private:
  void OnUserInfoReceiveCallback(const Ptr<proto::UserInfo>& info);
  void UpdateLocalData() override;
};

// The same for battle points.
class BPTimer : public PointTimer {
 public:
  void onCreate() override;

 private:
  void OnUserInfoReceiveCallback(const Ptr<proto::UserInfo>& info);
  void UpdateLocalData() override;
};
