/*
 * Counts down on the server's clock, first to a session's start or to its end if it already runs.
 * setDateTime picks the state and publishes it through DoSetDateTime, which a subclass points at
 * another manager. SetTimer redraws the plate and reports to the listener, and onFrame repeats it
 * when the next update is due. Once the target is reached the countdown rests until setDateTime
 * brings new times.
 */
#include "raid/partner_select/team_sl_pl_schedule.h"

#include "arena/pvp_mgr.h"

#include "engine/core/text.h"
#include "raid/race/team_race_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(TeamSlPlSchedule);
REGISTER_COMPONENT(RaceSlSchedule);

void TeamSlPlSchedule::setUpdateCB(const Callback<void(bool, bool)>& callback) {
  notifyUpdateCB.clear();
  notifyUpdateCB += callback;
}

void TeamSlPlSchedule::initialize(int32_t online_id, int32_t start_time, int32_t end_time) {
  if (m_is_init) return;
  const DateTime now = DateTime::Now();
  m_start_date_time = m_end_date_time = m_next_update_time = now;
  // The plate's width for one character, as the template drew it.
  const int32_t length = utf16Length(m_schedule_lbl->text());
  // An empty label gives no width per character, and dividing by its length would fail, so fixed
  // values stand in.
  if (length == 0) {
    m_txt_low_limit_len = 4;
    m_low_sprite_size = 26.5f;
  } else {
    // For example, a plate scaled to 106 over 4 characters gives 26.5 each.
    m_low_sprite_size = m_bg->object()->localScale().x / static_cast<float>(length);
    m_txt_low_limit_len = length;
  }
  // Must be set before the next call, since setDateTime returns at once without it.
  m_is_init = true;
  setDateTime(online_id, start_time, end_time, true);
  object()->setActive(isShow());
}

void TeamSlPlSchedule::setDateTime(int32_t online_id, int32_t start_time, int32_t end_time,
                                   bool is_update) {
  if (!m_is_init) return;
  m_start_date_time = DateTime::fromUnix(start_time);
  m_end_date_time = DateTime::fromUnix(end_time);
  m_online_id = online_id;
  // The end is not looked at here. A period that is already over starts as running, and SetTimer
  // turns it off when it finds the end reached.
  m_is_session = online_id != 0 && m_start_date_time <= SVTime::Instance()->GetNow();
  m_is_change = false;
  m_is_end = false;
  DoSetDateTime();
  if (is_update) SetTimer();
}

void TeamSlPlSchedule::SetTimer() {
  const DateTime target = m_is_session ? m_end_date_time : m_start_date_time;
  const bool has_target = target.unixSeconds() != 0;
  std::string time_left;
  if (SVTime::Instance()->GetTimeLeft(target, m_next_update_time, time_left)) {
    m_is_end = true;
    // A schedule without an id never runs, also once its start has passed.
    if (has_target && (m_online_id != 0 || m_is_session)) {
      m_is_session = !m_is_session;
      m_is_change = true;
    }
  }
  const bool shown = has_target && !m_is_end;
  m_bg->object()->setActive(shown);
  m_title_lbl->object()->setActive(shown);
  m_schedule_lbl->object()->setActive(shown);
  // The title is chosen after the flip above, so it belongs to the new state.
  m_title_lbl->set_text(m_is_session ? getUntilEndStr() : getUntilStartStr());
  if (m_is_end) {
    m_schedule_lbl->object()->setActive(false);
  } else {
    m_schedule_lbl->set_text(StrTable::format(StrTable::PVP, 0, 10, time_left));
  }
  changeBgScale();
  notifyUpdateCB(m_is_session, m_is_change);
}

void TeamSlPlSchedule::changeBgScale() {
  // Reads the labels' visibility and text, so it has to run after both are set. At 26.5 per
  // character, a time left of 6 characters makes the plate 159 wide; without a visible time the
  // title counts, but not below the lower limit.
  const int32_t length = m_schedule_lbl->object()->activeInHierarchy()
                             ? utf16Length(m_schedule_lbl->text())
                             : std::max(utf16Length(m_title_lbl->text()), m_txt_low_limit_len);
  Vec3 scale = m_bg->object()->localScale();
  scale.x = m_low_sprite_size * static_cast<float>(length);
  m_bg->object()->set_localScale(scale);
}

void TeamSlPlSchedule::onFrame() {
  if (!m_is_init || m_is_end) return;
  if (m_next_update_time <= SVTime::Instance()->GetNow()) SetTimer();
}

void TeamSlPlSchedule::onDestroyed() {
  notifyUpdateCB.clear();
  OZMComponent::onDestroyed();
}

std::string TeamSlPlSchedule::getUntilStartStr() const {
  return StrTable::getString(StrTable::PVP, 0, 1);
}

std::string TeamSlPlSchedule::getUntilEndStr() const {
  return StrTable::getString(StrTable::PVP, 0, 2);
}

void TeamSlPlSchedule::DoSetDateTime() {
  if (const Ref<PvPMgr> arena = PvPMgr::getInstance()) arena->mp_is_rank_btl_session = m_is_session;
}

void RaceSlSchedule::DoSetDateTime() {
  if (const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance())
    race->mp_is_race_session = m_is_session;
}
