#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/global/date_time.h"
#include "shared/singleton/ozm_component.h"

// A countdown to the start of a timed session, and then to its end: a plate whose width follows
// the text, a title and the time left. It tells its one listener after every refresh whether the
// session runs and whether it has just started or ended.
class TeamSlPlSchedule : public OZMComponent {
 public:
  Event<bool, bool> notifyUpdateCB;

  // Replaces the listener.
  void setUpdateCB(const Callback<void(bool, bool)>& callback);
  // Once; later calls do nothing.
  virtual void initialize(int32_t online_id, int32_t start_time, int32_t end_time);
  // Ignored before `initialize`.
  void setDateTime(int32_t online_id, int32_t start_time, int32_t end_time, bool is_update);

  bool is_session() const { return m_is_session; }
  bool is_change() const { return m_is_change; }
  bool is_end() const { return m_is_end; }

  void onFrame() override;
  void onDestroyed() override;

 protected:
  virtual std::string getUntilStartStr() const;
  virtual std::string getUntilEndStr() const;
  virtual bool isShow() const { return false; }
  // Publishes whether the session runs.
  virtual void DoSetDateTime();

  bool m_is_session = false;

 private:
  void SetTimer();
  void changeBgScale();

  Ref<Sprite> m_bg;
  Ref<Label> m_title_lbl;
  Ref<Label> m_schedule_lbl;
  DateTime m_start_date_time;
  DateTime m_end_date_time;
  DateTime m_next_update_time;
  int32_t m_online_id = 0;
  int32_t m_txt_low_limit_len = 4;
  float m_low_sprite_size = 26.5f;
  bool m_is_change = false;
  bool m_is_end = false;
  bool m_is_init = false;
  COMPONENT(TeamSlPlSchedule, OZMComponent, BIND(m_bg, m_title_lbl, m_schedule_lbl));
};

// The same for the period of a team race.
class RaceSlSchedule : public TeamSlPlSchedule {
 protected:
  void DoSetDateTime() override;
  bool isShow() const override { return true; }

  COMPONENT(RaceSlSchedule, TeamSlPlSchedule);
};
