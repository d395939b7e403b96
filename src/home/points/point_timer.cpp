/*
 * Counts points up between server replies and tracks the time to the next one. APTimer and BPTimer
 * pass each user record to Set and then to SetTimer, in that order, because SetTimer depends on
 * the new count and maximum. A routine then calls UpdateTime until the points are full, and each
 * point gained goes back into the user record through UpdateLocalData.
 */
#include "home/points/point_timer.h"

#include "app/session/game_mgr.h"
#include "shared/global/sv_time.h"

namespace {

constexpr int64_t kTicksPerMillisecond = TimeSpan::kTicksPerSecond / 1000;

DateTime serverNow() { return SVTime::Instance()->GetNow(); }

}  // namespace

void PointTimer::Set(int32_t now, int32_t max) {
  m_now = now;
  m_max = max;
  // Written before the callback, so that a listener that reads the user record finds the new
  // count.
  UpdateLocalData();
  me_update_callback(m_now, m_max);
}

void PointTimer::SetTimer(int32_t next_sec, int32_t heal_sec) {
  // Stops the earlier routine, as two running at once would both add points.
  m_tick.stop();
  m_next_time = serverNow().AddSeconds(next_sec);
  m_heal_sec = heal_sec;
  if (isFull()) return SetTime(0, 0, 0);

  // The point due at m_next_time is already covered by that time, so it is not counted again. With
  // 3 of 10 points, next_sec 60 and heal_sec 300, six periods follow and the total is 60 + 1800 =
  // 1860 seconds.
  const double whole_periods = m_max - m_now - (next_sec > 0 ? 1 : 0);
  m_max_time = m_next_time.AddSeconds(whole_periods * heal_sec);
  // Passing false refreshes the time without granting a point. With next_sec 0 this moves
  // m_next_time on by one period.
  UpdateTime(false);
  m_tick = startRoutine(Timer());
}

void PointTimer::SetTime(int32_t min, int32_t sec, int32_t millisec) {
  m_min = isFull() ? 0 : min;
  m_sec = isFull() ? 0 : sec;
  m_millisec = isFull() ? 0 : millisec;
  me_time_update_callback(m_min, m_sec);
}

void PointTimer::UpdateTime(bool next_update) {
  if (m_heal_sec < 1 || isFull()) return;
  const DateTime now = serverNow();
  if (m_next_time <= now) {
    // Advances from the old due time and not from now, so a late step does not delay later points.
    // One call adds at most one point.
    m_next_time = m_next_time.AddSeconds(m_heal_sec);
    if (next_update) Set(m_now + 1, m_max);
  }
  const TimeSpan left = m_next_time - now;
  // Hours are folded into minutes: 1 h 5 min 20.25 s becomes 65, 20 and 250. If the point just
  // added filled the count, SetTime shows zeros instead.
  SetTime(left.Hours() * 60 + left.Minutes(), left.Seconds(),
          static_cast<int32_t>(left.ticks / kTicksPerMillisecond % 1000));
}

// Each step lands just after the time left has crossed a whole second.
Routine PointTimer::Timer() {
  while (!isFull()) {
    co_await waitSeconds(mp_milliseconds());
    UpdateTime(true);
  }
}

void APTimer::onCreate() {
  gameMgr().onUserInfoReceiveCallback += bind(this, &APTimer::OnUserInfoReceiveCallback);
  gameMgr().onUserInfoApReceiveCallback += bind(this, &APTimer::OnUserInfoReceiveCallback);
  // Applies a record that arrived before this timer existed. The handler ignores null, so it may
  // also be absent.
  OnUserInfoReceiveCallback(gameMgr().user_info());
}

void APTimer::OnUserInfoReceiveCallback(const Ptr<proto::UserInfo>& info) {
  if (!info) return;
  Set(info->ap, info->ap_max);
  SetTimer(info->ap_next_sec, info->ap_heal_sec);
}

void APTimer::UpdateLocalData() {
  // The session may be gone, or have no user yet; the count then stays in the timer alone.
  const Ref<GameMgr> session = GameMgr::getInstance();
  if (!session) return;
  if (const auto& user = session->user_info()) user->ap = mp_now();
}

// Works as APTimer does, on the bp fields and the BP event.
void BPTimer::onCreate() {
  gameMgr().onUserInfoReceiveCallback += bind(this, &BPTimer::OnUserInfoReceiveCallback);
  gameMgr().onUserInfoBpReceiveCallback += bind(this, &BPTimer::OnUserInfoReceiveCallback);
  OnUserInfoReceiveCallback(gameMgr().user_info());
}

void BPTimer::OnUserInfoReceiveCallback(const Ptr<proto::UserInfo>& info) {
  if (!info) return;
  Set(info->bp, info->bp_max);
  SetTimer(info->bp_next_sec, info->bp_heal_sec);
}

void BPTimer::UpdateLocalData() {
  const Ref<GameMgr> session = GameMgr::getInstance();
  if (!session) return;
  if (const auto& user = session->user_info()) user->bp = mp_now();
}
